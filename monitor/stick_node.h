// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// One joystick node opened for reading: read-only and non-blocking, read through a GLib I/O
// watch of the main loop whenever it has records, and closed when the object goes.
#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monitor/js_events.h"

namespace tandrel {

// The joystick nodes, as the joystick lister finds them: the entries js* of $JOYLS_NODES, else of
// /dev/input, in the order of their names' bytes. Node k is the k-th joystick of the list.
std::vector<std::string> joystickNodes();

class StickNode {
 public:
  // What the node tells of itself; `known` is false where it cannot tell (not a joystick device).
  struct Facts {
    bool known = false;
    std::string name;
    std::vector<int> axisSources;    // the source number of js axis i, as maps use it
    std::vector<int> buttonSources;  // the source number of js button j
  };
  using OnEvents = std::function<void(const std::vector<JsEvent>&)>;
  // The node ended (unplugged, or its writer went away): why, as a sentence.
  using OnEnd = std::function<void(const std::string& why)>;

  // Opens the node; on failure returns null and sets `error` to why, as a sentence that says
  // what to do.
  static std::unique_ptr<StickNode> open(const std::string& path, std::string& error);
  ~StickNode();
  StickNode(const StickNode&) = delete;
  StickNode& operator=(const StickNode&) = delete;

  const Facts& facts() const { return facts_; }
  // Starts delivering; the callbacks run from the main loop. `onEnd` runs at most once, after
  // which the node is closed and delivers nothing more.
  void watch(OnEvents onEvents, OnEnd onEnd);
  // Stops and starts watching the node; what arrives meanwhile waits in the node. A reader that
  // shows the records once a frame reads them once a frame so, however fast they come.
  void pause();
  void resume();
  // Reads what the node holds now, without waiting, and delivers it as the watch would. Returns
  // false once the node has ended.
  bool readNow();

 private:
  StickNode(std::string path, int fd, Facts facts);
  void end(const std::string& why);
  // Reads and delivers; the node's end, or empty while it goes on.
  std::string readAvailable(GIOCondition condition);
  static gboolean onReady(GIOChannel*, GIOCondition condition, gpointer self);

  std::string path_;
  int fd_;
  Facts facts_;
  GIOChannel* channel_ = nullptr;
  guint watch_ = 0;
  JsEventCutter cutter_;
  std::vector<JsEvent> events_;
  OnEvents onEvents_;
  OnEnd onEnd_;
};

}  // namespace tandrel
