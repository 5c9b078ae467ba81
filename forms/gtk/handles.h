// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Owners of GLib resources: an object reference, a signal connection, a main-loop source. Each
// gives its resource back when it goes, so a peer that dies leaves nothing wired to it.
#pragma once

#include <glib-object.h>

#include <utility>

namespace forms::gtk {

// One full reference to a GObject.
template <typename T>
class ObjectRef {
 public:
  ObjectRef() = default;
  // Takes over a full reference the caller owns.
  explicit ObjectRef(T* object) : object_(object) {}
  // Takes a reference of its own; a floating reference (a new widget) is sunk into it.
  static ObjectRef share(T* object) {
    g_object_ref_sink(object);
    return ObjectRef(object);
  }
  ~ObjectRef() { reset(); }
  ObjectRef(ObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ObjectRef& operator=(ObjectRef&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ObjectRef(const ObjectRef&) = delete;
  ObjectRef& operator=(const ObjectRef&) = delete;

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void reset() {
    if (object_) g_object_unref(std::exchange(object_, nullptr));
  }

 private:
  T* object_ = nullptr;
};

// A handler connected to a signal of an instance; disconnected when this goes. The instance must
// outlive the connection (the peers keep a reference to their widgets).
class SignalConnection {
 public:
  SignalConnection(gpointer instance, const char* signal, GCallback callback, gpointer data,
                   bool after = false)
      : instance_(instance),
        id_(g_signal_connect_data(instance, signal, callback, data, nullptr,
                                  after ? G_CONNECT_AFTER : GConnectFlags(0))) {}
  ~SignalConnection() {
    if (id_ != 0) g_signal_handler_disconnect(instance_, id_);
  }
  SignalConnection(SignalConnection&& other) noexcept
      : instance_(other.instance_), id_(std::exchange(other.id_, 0)) {}
  SignalConnection& operator=(SignalConnection&&) = delete;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;

 private:
  gpointer instance_;
  gulong id_;
};

// An idle or timeout source. Its callback must call finished() before it returns FALSE, since
// GLib then removes the source itself.
class SourceHandle {
 public:
  SourceHandle() = default;
  ~SourceHandle() { cancel(); }
  SourceHandle(const SourceHandle&) = delete;
  SourceHandle& operator=(const SourceHandle&) = delete;

  void start(guint id) {
    cancel();
    id_ = id;
  }
  bool active() const { return id_ != 0; }
  void finished() { id_ = 0; }
  void cancel() {
    if (id_ != 0) g_source_remove(std::exchange(id_, 0));
  }

 private:
  guint id_ = 0;
};

}  // namespace forms::gtk
