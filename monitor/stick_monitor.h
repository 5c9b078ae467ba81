// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The stick monitor: while it is open, every joystick node of the list is read and its axes and
// buttons shown live. A control moved either fills the main window's focused row with it (when
// picking is on) or lights up every row that uses it. The nodes are opened only while the
// monitor is open, read-only, and closed with it.
#pragma once

#include <glib.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_rows.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/stick_view.h"
#include "monitor/stick_node.h"

namespace tandrel {

class StickMonitor {
 public:
  struct Controls {
    forms::StickView& sticks;
    forms::CheckBox& pick;  // "Set the focused row from the next control moved"
    forms::Label& status;   // what the last move did, or why nothing moves
  };
  // What of the main window the monitor reads and fills.
  struct Editor {
    forms::Form& window;  // whose focused row a pick fills, and whose changes the notes follow
    const forms::ComboBox& joysticks;  // the stick lines, one per node
    const std::vector<AxisRow>& axes;
    const std::vector<ButtonRow>& buttons;
    // The map the editor would write now, whose notes stand beside each control; it may throw
    // as the writer would. Without it the controls have no notes.
    std::function<std::string()> mapText;
  };

  StickMonitor(const Controls& controls, const Editor& editor);
  ~StickMonitor();
  StickMonitor(const StickMonitor&) = delete;
  StickMonitor& operator=(const StickMonitor&) = delete;

  // Opens every node of the list and starts reading; a second call changes nothing.
  void open();
  // Stops reading and closes every node.
  void close();
  bool isOpen() const { return open_; }
  // The joystick list was fetched again: when it changed, the nodes are opened anew.
  void sticksListed();
  // A loader was started from the main window. While a loader started since runs, joymap holds
  // the sticks and the monitor says so.
  void loaderStarted();
  bool heldByLoader() const { return held_; }

  // The least change of an axis from where it rested that counts as a move: half of one side of
  // its travel.
  static constexpr int kMoveTravel = forms::StickView::kAxisLimit / 2;
  // Redraws are at least this far apart: a stick that moves is drawn 30 times a second. The
  // first record after a quiet spell is drawn at once.
  static constexpr int kFrameMilliseconds = 33;

 private:
  struct Node;
  struct Lit;

  void onEvents(size_t node, const std::vector<JsEvent>& events);
  void onEnd(size_t node, const std::string& why);
  void moved(size_t node, bool button, int number);
  void pick(const Node& node, bool button, int number);
  void lightUsers(size_t node, bool button, int number);
  void light(forms::Label& label, int milliseconds);
  void restAll();
  void scheduleFlush();
  void flush();
  void checkLoader();
  void showHeld();
  void scheduleNotes();
  void writeNotes();
  std::string stickName(const Node& node) const;

  static gboolean onFlush(gpointer self);
  static gboolean onUnlight(gpointer self);
  static gboolean onLoaderCheck(gpointer self);
  static gboolean onNotes(gpointer self);

  Controls c_;
  Editor e_;
  bool open_ = false;
  std::vector<std::string> lines_;  // the stick lines the nodes were opened for
  std::vector<Node> nodes_;
  guint flush_ = 0;
  bool flushing_ = false;
  gint64 lastFlush_ = 0;
  std::vector<Lit> lit_;
  guint unlight_ = 0;
  // The loaders that ran before the last start from the window, and whether one started since
  // is to be watched for, or holds the sticks now.
  std::vector<pid_t> loadersBefore_;
  bool loaderAwaited_ = false;
  int loaderChecks_ = 0;
  bool held_ = false;
  guint loaderCheck_ = 0;
  guint notes_ = 0;
};

}  // namespace tandrel
