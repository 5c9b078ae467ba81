// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "monitor/stick_monitor.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <utility>

#include "forms/application.h"
#include "mapfile/map_check.h"
#include "monitor/map_preview.h"
#include "runtime/running_loaders.h"

namespace tandrel {

namespace {

constexpr int kFlashMilliseconds = 700;       // a row filled by a pick
constexpr int kHighlightMilliseconds = 1000;  // a row that uses the control moved
constexpr int kUnlightTick = 100;
constexpr int kLoaderCheckMilliseconds = 500;
// How long a loader just asked for may take to appear: the terminal window starts it.
constexpr int kLoaderAwaitChecks = 20;
constexpr int kSourceItems = 24;  // a source box offers 0 to 23, then "none"

constexpr forms::Colour kLitColour = forms::Colour::rgb(0xd0, 0x40, 0x00);

const char* const kHeldByLoader =
    "joymap's loader holds the sticks: while it runs, no input reaches their nodes, so nothing "
    "moves here. \"Stop loadmap\" gives them back.";
const char* const kHeldState = "held by joymap's loader";

std::string baseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

constexpr int kFirstButtonCode = 288;  // BTN_JOYSTICK: a map's button source 0

// The device name of a stick line, without its quotes: it is quoted and may hold colons.
std::string deviceName(const std::string& line) {
  const size_t close = line.size() > 1 && line[0] == '"' ? line.find("\":", 1) : std::string::npos;
  if (close != std::string::npos) return line.substr(1, close - 1);
  return line.substr(0, line.find(':'));
}

// The source a row's source box has chosen; -1 for none.
int chosenSource(const forms::ComboBox& source) {
  const int index = source.itemIndex();
  return index >= 0 && index < kSourceItems ? index : -1;
}

}  // namespace

struct StickMonitor::Node {
  std::string path;
  int stick = -1;  // its place in the joystick list; -1 when the list has no line for it
  std::string name;
  std::string error;            // why it shows no input, or empty
  std::optional<StickIds> ids;  // as the map names it
  std::unique_ptr<StickNode> device;
  std::vector<int> axisSources, buttonSources;
  std::vector<int> values, rest;
  std::vector<bool> pressed;
  bool dirty = false;
  // Its watch waits for the frame's end, which reads what came meanwhile at once.
  bool paused = false;
  bool fresh = false;  // records came in the last read
};

struct StickMonitor::Lit {
  forms::Label* label;
  forms::Colour colour;
  forms::Font font;
  gint64 until;
};

StickMonitor::StickMonitor(const Controls& controls, const Editor& editor)
    : c_(controls), e_(editor) {}

StickMonitor::~StickMonitor() {
  close();
  if (loaderCheck_) g_source_remove(loaderCheck_);
}

std::string StickMonitor::stickName(const Node& node) const {
  return baseName(node.path) + (node.name.empty() ? "" : " \"" + node.name + "\"");
}

void StickMonitor::open() {
  if (open_) return;
  open_ = true;
  lines_ = e_.joysticks.items();
  nodes_.clear();
  const std::vector<std::string> paths = joystickNodes();
  std::vector<forms::StickView::Stick> shown;
  for (size_t k = 0; k < paths.size(); ++k) {
    Node node;
    node.path = paths[k];
    std::string listedName;
    std::vector<int> listedAxes, listedButtons;
    if (k < lines_.size()) {
      node.stick = static_cast<int>(k);
      listedName = deviceName(lines_[k]);
      node.ids = stickIdsOf(lines_[k]);
      if (const std::optional<StickCodes> codes = stickCodesOf(lines_[k])) {
        listedAxes = codes->axes;
        for (int code : codes->buttons) listedButtons.push_back(code - kFirstButtonCode);
      }
    }
    node.device = StickNode::open(node.path, node.error);
    const StickNode::Facts facts = node.device ? node.device->facts() : StickNode::Facts{};
    // A joystick device tells its own map; a node that is none (a FIFO) goes by the list.
    node.name = facts.known && !facts.name.empty() ? facts.name : listedName;
    node.axisSources = facts.known ? facts.axisSources : listedAxes;
    node.buttonSources = facts.known ? facts.buttonSources : listedButtons;
    node.values.assign(node.axisSources.size(), 0);
    node.rest.assign(node.axisSources.size(), 0);
    node.pressed.assign(node.buttonSources.size(), false);

    forms::StickView::Stick stick;
    stick.title = stickName(node);
    if (node.stick < 0) stick.title += " (not in the joystick list: refresh it)";
    stick.state = node.error;
    for (int source : node.axisSources)
      stick.axes.push_back({.label = "src " + std::to_string(source), .value = 0, .note = {}});
    // Buttons are numbered as the help pictures number them: button n is source n - 1, which
    // the row Bn passes on.
    for (int source : node.buttonSources)
      stick.buttons.push_back({.label = std::to_string(source + 1), .pressed = false, .note = {}});
    shown.push_back(std::move(stick));
    nodes_.push_back(std::move(node));
  }
  c_.sticks.setSticks(std::move(shown));
  c_.status.setCaption(paths.empty() ? "No joystick node was found: is a joystick plugged in?"
                                     : "Move a control of a stick to see which it is.");
  for (size_t k = 0; k < nodes_.size(); ++k) {
    if (!nodes_[k].device) continue;
    nodes_[k].device->watch([this, k](const std::vector<JsEvent>& events) { onEvents(k, events); },
                            [this, k](const std::string& why) { onEnd(k, why); });
  }
  if (loaderAwaited_ || held_) checkLoader();
  // Opened again while the loader still holds the sticks: the new rows say so too.
  if (held_) showHeld();
  writeNotes();
  // Every change of the editor's contents brings the notes up to date; a light of a row is a
  // change of its looks only.
  e_.window.setWatcher([this](const forms::Control&, forms::Aspect aspect) {
    using forms::Aspect;
    if (aspect == Aspect::Text || aspect == Aspect::Lines || aspect == Aspect::Items ||
        aspect == Aspect::ItemIndex || aspect == Aspect::Checked || aspect == Aspect::ItemChecked) {
      scheduleNotes();
    }
  });
}

void StickMonitor::close() {
  if (!open_) return;
  open_ = false;
  e_.window.setWatcher(nullptr);
  if (notes_) g_source_remove(std::exchange(notes_, 0));
  nodes_.clear();
  if (flush_) g_source_remove(std::exchange(flush_, 0));
  if (loaderCheck_) g_source_remove(std::exchange(loaderCheck_, 0));
  for (const Lit& lit : lit_) {
    lit.label->setTextColour(lit.colour);
    lit.label->setFont(lit.font);
  }
  lit_.clear();
  if (unlight_) g_source_remove(std::exchange(unlight_, 0));
}

void StickMonitor::sticksListed() {
  if (!open_ || e_.joysticks.items() == lines_) return;
  close();
  open();
}

void StickMonitor::onEvents(size_t k, const std::vector<JsEvent>& events) {
  e_.window.application().dispatchFromLoop([&] {
    Node& node = nodes_[k];
    for (const JsEvent& event : events) {
      const size_t i = event.number;
      if (event.button) {
        if (i >= node.pressed.size()) continue;
        node.pressed[i] = event.value != 0;
        if (!event.init && event.value != 0) moved(k, true, event.number);
      } else {
        if (i >= node.values.size()) continue;
        node.values[i] = event.value;
        // The state a node reports when opened is where each axis rests.
        if (event.init) {
          node.rest[i] = event.value;
        } else if (std::abs(event.value - node.rest[i]) > kMoveTravel) {
          node.rest[i] = event.value;
          moved(k, false, event.number);
        }
      }
      node.dirty = true;
    }
    node.fresh = !events.empty();
    if (flushing_) return;
    scheduleFlush();
    // Whatever comes before the frame ends is read then, in one go: a stick that sends a
    // thousand records a second wakes the window once a frame, not a thousand times.
    if (node.device && !node.paused) {
      node.device->pause();
      node.paused = true;
    }
  });
}

void StickMonitor::onEnd(size_t k, const std::string& why) {
  e_.window.application().dispatchFromLoop([&] {
    nodes_[k].error = why;
    if (!held_) c_.sticks.setState(static_cast<int>(k), why);
  });
}

void StickMonitor::moved(size_t k, bool button, int number) {
  const Node& node = nodes_[k];
  if (c_.pick.checked()) {
    pick(node, button, number);
  } else {
    lightUsers(k, button, number);
  }
}

void StickMonitor::pick(const Node& node, bool button, int number) {
  const forms::Control* focused = e_.window.focusedControl();
  const AxisRow* axis = nullptr;
  const ButtonRow* buttonRow = nullptr;
  int row = -1;
  for (size_t n = 0; n < e_.axes.size(); ++n) {
    const AxisRow& r = e_.axes[n];
    if (focused == &r.stick || focused == &r.source || focused == &r.deadzone) {
      axis = &r;
      row = static_cast<int>(n);
    }
  }
  for (size_t n = 0; n < e_.buttons.size(); ++n) {
    const ButtonRow& r = e_.buttons[n];
    if (focused == &r.stick || focused == &r.keyboard || focused == &r.sequence ||
        focused == &r.code) {
      buttonRow = &r;
      row = static_cast<int>(n);
    }
  }
  const std::string what = button ? "button " + std::to_string(number + 1) : "an axis";
  if (!axis && !buttonRow) {
    c_.status.setCaption("You moved " + what + " of " + stickName(node) +
                         ".\nTo pick it, first put the focus in an axis or button row of the "
                         "main window.");
    return;
  }
  if (button != (buttonRow != nullptr)) {
    c_.status.setCaption(button ? "An axis row has the focus: move an axis to fill it."
                                : "A button row has the focus: press a button to fill it.");
    return;
  }
  if (node.stick < 0) {
    c_.status.setCaption(stickName(node) +
                         " is not in the joystick list yet.\nRefresh the list (F5 in the main "
                         "window), then move it again.");
    return;
  }
  forms::ComboBox& stickBox = axis ? axis->stick : buttonRow->stick;
  if (node.stick >= stickBox.itemCount()) {
    c_.status.setCaption("The stick boxes do not list " + stickName(node) +
                         " yet: refresh the joystick list (F5 in the main window).");
    return;
  }
  if (axis) {
    const int source = node.axisSources[static_cast<size_t>(number)];
    if (source < 0 || source >= kSourceItems) {
      c_.status.setCaption("That axis is source " + std::to_string(source) +
                           ", which a source box does not offer (0 to 23).");
      return;
    }
    axis->stick.userSelect(node.stick);
    axis->source.userSelect(source);
    light(axis->label, kFlashMilliseconds);
    c_.status.setCaption("Axis " + std::to_string(row) + " now takes src " +
                         std::to_string(source) + " of " + stickName(node) + ".");
  } else {
    const int source = node.buttonSources[static_cast<size_t>(number)];
    buttonRow->stick.userSelect(node.stick);
    light(buttonRow->label, kFlashMilliseconds);
    std::string said =
        "B" + std::to_string(row + 1) + " now takes its button from " + stickName(node) + ".";
    // A button row passes on the stick's button of its own number.
    if (source != row) {
      said += "\nIt passes on that stick's button " + std::to_string(row + 1) + "; the one you " +
              "pressed is button " + std::to_string(source + 1) + ", row B" +
              std::to_string(source + 1) + ".";
    }
    c_.status.setCaption(said);
  }
  restAll();
}

void StickMonitor::lightUsers(size_t k, bool button, int number) {
  const Node& node = nodes_[k];
  // The answer in words as well as in the rows' light: the status line is text a screen reader
  // reads, and the lit rows may stand in a window out of sight.
  if (notes_) {
    // The editor changed since the notes were written: they follow it first.
    g_source_remove(notes_);
    notes_ = 0;
    writeNotes();
  }
  const auto index = static_cast<size_t>(number);
  const forms::StickView::Stick& shown = c_.sticks.sticks().at(k);
  const std::string& note = button ? shown.buttons.at(index).note : shown.axes.at(index).note;
  c_.status.setCaption((button
                            ? "You pressed button " + std::to_string(node.buttonSources[index] + 1)
                            : "You moved src " + std::to_string(node.axisSources[index])) +
                       " of " + stickName(node) + (note.empty() ? "." : ":\n" + note + "."));
  if (node.stick < 0) return;
  if (button) {
    const int source = node.buttonSources[static_cast<size_t>(number)];
    if (source < 0 || source >= static_cast<int>(e_.buttons.size())) return;
    const ButtonRow& row = e_.buttons[static_cast<size_t>(source)];
    if (row.stick.itemIndex() == node.stick) light(row.label, kHighlightMilliseconds);
    return;
  }
  const int source = node.axisSources[static_cast<size_t>(number)];
  for (const AxisRow& row : e_.axes) {
    if (row.stick.itemIndex() == node.stick && chosenSource(row.source) == source) {
      light(row.label, kHighlightMilliseconds);
    }
  }
}

// After a pick every axis rests where it is now, so the next pick needs a move of its own.
void StickMonitor::restAll() {
  for (Node& node : nodes_) node.rest = node.values;
}

void StickMonitor::light(forms::Label& label, int milliseconds) {
  const gint64 until = g_get_monotonic_time() + gint64{milliseconds} * 1000;
  auto lit =
      std::find_if(lit_.begin(), lit_.end(), [&](const Lit& l) { return l.label == &label; });
  if (lit != lit_.end()) {
    lit->until = std::max(lit->until, until);
  } else {
    lit_.push_back({&label, label.textColour(), label.font(), until});
    label.setTextColour(kLitColour);
    forms::Font bold = label.font();
    bold.bold = true;
    label.setFont(bold);
  }
  if (!unlight_) unlight_ = g_timeout_add(kUnlightTick, onUnlight, this);
}

gboolean StickMonitor::onUnlight(gpointer self) {
  auto* monitor = static_cast<StickMonitor*>(self);
  const gint64 now = g_get_monotonic_time();
  monitor->e_.window.application().dispatchFromLoop([&] {
    auto& lit = monitor->lit_;
    for (const Lit& l : lit) {
      if (l.until > now) continue;
      l.label->setTextColour(l.colour);
      l.label->setFont(l.font);
    }
    lit.erase(
        std::remove_if(lit.begin(), lit.end(), [now](const Lit& l) { return l.until <= now; }),
        lit.end());
  });
  if (!monitor->lit_.empty()) return TRUE;
  monitor->unlight_ = 0;
  return FALSE;
}

// Readings reach the view at most once a frame: the first at once, those that follow within
// the frame together at its end.
void StickMonitor::scheduleFlush() {
  if (flush_) return;
  const gint64 since = (g_get_monotonic_time() - lastFlush_) / 1000;
  if (since >= kFrameMilliseconds) {
    // Before GTK's redraw, which runs at a lower priority.
    flush_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, onFlush, this, nullptr);
  } else {
    flush_ = g_timeout_add(static_cast<guint>(kFrameMilliseconds - since), onFlush, this);
  }
}

gboolean StickMonitor::onFlush(gpointer self) {
  auto* monitor = static_cast<StickMonitor*>(self);
  monitor->flush_ = 0;
  monitor->e_.window.application().dispatchFromLoop([monitor] { monitor->flush(); });
  return FALSE;
}

void StickMonitor::flush() {
  lastFlush_ = g_get_monotonic_time();
  flushing_ = true;
  // A node that still sends is read again at the next frame's end; one that has gone quiet is
  // watched again, and the next record it sends is drawn at once.
  bool streaming = false;
  for (Node& node : nodes_) {
    if (!node.paused) continue;
    node.fresh = false;
    const bool goesOn = node.device && node.device->readNow();
    if (goesOn && node.fresh) {
      streaming = true;
      continue;
    }
    node.paused = false;
    if (goesOn) node.device->resume();
  }
  flushing_ = false;
  if (streaming && !flush_) {
    flush_ = g_timeout_add(static_cast<guint>(kFrameMilliseconds), onFlush, this);
  }
  for (size_t k = 0; k < nodes_.size(); ++k) {
    Node& node = nodes_[k];
    if (!node.dirty) continue;
    node.dirty = false;
    const int stick = static_cast<int>(k);
    for (size_t i = 0; i < node.values.size(); ++i) {
      c_.sticks.setAxisValue(stick, static_cast<int>(i), node.values[i]);
    }
    for (size_t j = 0; j < node.pressed.size(); ++j) {
      c_.sticks.setPressed(stick, static_cast<int>(j), node.pressed[j]);
    }
  }
}

void StickMonitor::loaderStarted() {
  loadersBefore_ = runningLoaders();
  loaderAwaited_ = true;
  loaderChecks_ = 0;
  if (open_) checkLoader();
}

// Whether a loader started from the window runs is looked at twice a second while the monitor is
// open and one is awaited or holds the sticks: the loader runs in a terminal window of its own,
// which tells nobody when it ends.
void StickMonitor::checkLoader() {
  std::vector<pid_t> started = runningLoaders();
  std::erase_if(started, [this](pid_t pid) {
    return std::find(loadersBefore_.begin(), loadersBefore_.end(), pid) != loadersBefore_.end();
  });
  const bool runs = !started.empty();
  if (runs != held_) {
    held_ = runs;
    if (!runs) loaderAwaited_ = false;
    showHeld();
  } else if (!runs && ++loaderChecks_ > kLoaderAwaitChecks) {
    loaderAwaited_ = false;
  }
  const bool again = open_ && (held_ || loaderAwaited_);
  if (again && !loaderCheck_) {
    loaderCheck_ = g_timeout_add(kLoaderCheckMilliseconds, onLoaderCheck, this);
  } else if (!again && loaderCheck_) {
    g_source_remove(std::exchange(loaderCheck_, 0));
  }
}

gboolean StickMonitor::onLoaderCheck(gpointer self) {
  auto* monitor = static_cast<StickMonitor*>(self);
  const guint source = monitor->loaderCheck_;
  monitor->e_.window.application().dispatchFromLoop([monitor] { monitor->checkLoader(); });
  // checkLoader() removed this source itself when it is no longer wanted.
  return monitor->loaderCheck_ == source && source != 0 ? TRUE : FALSE;
}

void StickMonitor::showHeld() {
  if (!open_) return;
  for (size_t k = 0; k < nodes_.size(); ++k) {
    c_.sticks.setState(static_cast<int>(k), held_ ? kHeldState : nodes_[k].error);
  }
  c_.status.setCaption(held_ ? kHeldByLoader : "The loader has stopped: move a control.");
}

// A handler that changes the editor changes many controls: the notes are written once, after it.
void StickMonitor::scheduleNotes() {
  if (!notes_ && e_.mapText) notes_ = g_idle_add(onNotes, this);
}

gboolean StickMonitor::onNotes(gpointer self) {
  auto* monitor = static_cast<StickMonitor*>(self);
  monitor->notes_ = 0;
  monitor->e_.window.application().dispatchFromLoop([monitor] { monitor->writeNotes(); });
  return FALSE;
}

void StickMonitor::writeNotes() {
  if (!e_.mapText) return;
  std::string text;
  std::string failure;
  try {
    text = e_.mapText();
  } catch (const std::exception& error) {
    // What saving would say; the notes wait until the editor can be written.
    failure = std::string("no map: ") + error.what();
  }
  const MapPreview preview(text);
  for (size_t k = 0; k < nodes_.size(); ++k) {
    const Node& node = nodes_[k];
    const int stick = static_cast<int>(k);
    for (size_t i = 0; i < node.axisSources.size(); ++i) {
      c_.sticks.setAxisNote(stick, static_cast<int>(i),
                            !failure.empty() ? failure
                            : node.ids       ? preview.axisNote(*node.ids, node.axisSources[i])
                                             : "");
    }
    for (size_t j = 0; j < node.buttonSources.size(); ++j) {
      c_.sticks.setButtonNote(stick, static_cast<int>(j),
                              !failure.empty() ? failure
                              : node.ids ? preview.buttonNote(*node.ids, node.buttonSources[j])
                                         : "");
    }
  }
}

}  // namespace tandrel
