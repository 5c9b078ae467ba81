// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/form_peer.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "forms/gtk/paint_group.h"
#include "forms/gtk/peers.h"
#include "forms/gtk/scaled_styles.h"
#include "forms/gtk/work_area.h"

namespace forms::gtk {

namespace {

// The position along one axis nearest to `at` that keeps [position, position + extent) inside
// [start, start + room); the start wins where the extent is larger than the room.
int inside(int at, int extent, int start, int room) {
  return std::max(start, std::min(at, start + room - extent));
}

}  // namespace

FormPeer::FormPeer(Form& form, Scale density)
    : Peer(form, density, nullptr), form_(form), density_(density.factor) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  fixed_ = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixed_);
  gtk_widget_show(fixed_);
  setWidgets(window, window);
  connect(window, "delete-event", G_CALLBACK(onDelete));
  // Its X window destroyed by another program (xkill -frame, a crashed window manager's
  // clean-up): closed as by the user, not left running without a window.
  connect(window, "destroy-event", G_CALLBACK(onDestroyedOutside));
  connect(window, "notify::is-active", G_CALLBACK(onActiveChanged));
  connect(window, "map-event", G_CALLBACK(onMapped));
  // Every move of the focus by Tab, Shift+Tab or Ctrl+Tab is asked of the window first.
  connect(window, "focus", G_CALLBACK(onFocus));
  // F6 and Shift+F6 move between the window's regions, before any widget sees the key.
  connect(window, "key-press-event", G_CALLBACK(onRegionKey));
  connect(window, "set-focus", G_CALLBACK(onSetFocus));
  // The form's own keys are those that no widget took.
  connectKeys(window, true);
  // A window that starts hidden gets its widgets when it is first shown: the help and licence
  // windows may never be opened, and their texts and pictures are the costliest widgets.
  if (form.visible()) makeControls();
  sync();
  // A form made visible before it had a window is shown as show() would.
  if (form.visible()) present();
}

void FormPeer::makeControls() {
  if (controlsMade_) return;
  controlsMade_ = true;
  // The controls take the window's scale, which the screen decides.
  fit();
  const std::map<int, PaintOrigin> origins = paintOrigins();
  std::map<int, GtkFixed*> groups;
  try {
    for (const auto& control : form_.controls()) {
      if (control->isBuffer()) continue;
      GtkFixed* parent = GTK_FIXED(fixed_);
      // A group's window is made with its first control: it stacks where that control would,
      // above the windows of the controls before it and below those after.
      if (const auto origin = origins.find(control->paintGroup()); origin != origins.end()) {
        GtkFixed*& group = groups[origin->first];
        if (!group) group = makePaintGroup(GTK_FIXED(fixed_), origin->second, scale_);
        parent = group;
      }
      controls_.push_back(makePeer(*control, scale_, parent));
    }
  } catch (...) {
    controls_.clear();
    throw;
  }
  // Now that every label has its widget.
  for (const auto& peer : controls_) peer->writeLabelling();
}

// The top left corner of each paint group's controls.
std::map<int, PaintOrigin> FormPeer::paintOrigins() const {
  std::map<int, PaintOrigin> origins;
  if (!ownWindowsForWindowlessControls()) return {};
  for (const auto& control : form_.controls()) {
    if (control->isBuffer() || control->paintGroup() < 0) continue;
    const Bounds& b = control->bounds();
    auto at = origins.try_emplace(control->paintGroup(), PaintOrigin{b.left, b.top}).first;
    at->second.left = std::min(at->second.left, b.left);
    at->second.top = std::min(at->second.top, b.top);
  }
  return origins;
}

// The window's scale, from its design size and the work area of the monitor at its design place.
void FormPeer::fit() {
  if (fitted_) return;
  const Bounds& design = form_.bounds();
  auto scaled = [this](int pixels) { return static_cast<int>(std::lround(pixels * density_)); };
  workArea_ = workAreaAt(gtk_window_get_screen(window()), scaled(design.left), scaled(design.top));
  frame_ = expectedFrame(window(), density_);
  scrollBar_ = scrollBarRoom();
  const WindowFit fitted = fitWindow(design, density_, workArea_, frame_, scrollBar_);
  scale_ = Scale{fitted.scale, fitted.scale / density_};
  scaleStylesOf(form_.name(), scale_.factor);
  fitted_ = true;
  place();
}

// Size and place at the window's scale; the content scrolls where it does not fit.
void FormPeer::place() {
  const Bounds& bounds = form_.bounds();
  const WindowPlacement placement =
      placeWindow(bounds, scale_.factor, workArea_, frame_, scrollBar_);
  if (placement.scrolled) useScrolledView();
  if (scroller_) {
    const GtkPolicyType policy = placement.scrolled ? GTK_POLICY_AUTOMATIC : GTK_POLICY_NEVER;
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_), policy, policy);
  }
  // The bounds give the client area, which the fixed fills.
  gtk_widget_set_size_request(fixed_, bounds.width > 0 ? placement.contentWidth : -1,
                              bounds.height > 0 ? placement.contentHeight : -1);
  if (placement.scrolled) gtk_window_resize(window(), placement.width, placement.height);
  int x = placement.x, y = placement.y;
  centreOnOwner(placement.width + frame_.left + frame_.right,
                placement.height + frame_.top + frame_.bottom, x, y);
  gtk_window_move(window(), x, y);
}

// A window that opens centred on another takes its place from where that one stands now, which
// the work area may have made other than its design place, moved no further than keeps it in
// the work area.
void FormPeer::centreOnOwner(int width, int height, int& x, int& y) const {
  const Form* owner = form_.centredOn();
  const auto* ownerPeer = owner ? dynamic_cast<const FormPeer*>(owner->peer()) : nullptr;
  if (!ownerPeer || !gtk_widget_get_mapped(ownerPeer->outer())) return;
  const Rect frame = frameOnScreen(ownerPeer->window());
  x = inside(frame.x + (frame.width - width) / 2, width, workArea_.x, workArea_.width);
  y = inside(frame.y + (frame.height - height) / 2, height, workArea_.y, workArea_.height);
}

// The fixed moves into a scrolled view; the window may then be made smaller than its content.
void FormPeer::useScrolledView() {
  if (scroller_) return;
  scroller_ = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_widget_set_name(scroller_, (form_.name() + ".scroll").c_str());
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller_), GTK_SHADOW_NONE);
  g_object_ref(fixed_);
  gtk_container_remove(GTK_CONTAINER(outer()), fixed_);
  gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(scroller_), fixed_);
  g_object_unref(fixed_);
  gtk_viewport_set_shadow_type(GTK_VIEWPORT(gtk_bin_get_child(GTK_BIN(scroller_))),
                               GTK_SHADOW_NONE);
  // Moving the focus with the keyboard scrolls the focused control into view.
  GtkScrolledWindow* view = GTK_SCROLLED_WINDOW(scroller_);
  gtk_container_set_focus_hadjustment(GTK_CONTAINER(fixed_),
                                      gtk_scrolled_window_get_hadjustment(view));
  gtk_container_set_focus_vadjustment(GTK_CONTAINER(fixed_),
                                      gtk_scrolled_window_get_vadjustment(view));
  gtk_container_add(GTK_CONTAINER(outer()), scroller_);
  gtk_widget_show_all(scroller_);
}

// The frame was foreseen before the window was mapped; a window manager that draws a larger one,
// or places the window elsewhere, may leave part of it outside the work area. It is moved back
// in once, when it first appears; later the user places it.
void FormPeer::keepFrameInWorkArea() {
  const Rect frame = frameOnScreen(window());
  const int x = inside(frame.x, frame.width, workArea_.x, workArea_.width);
  const int y = inside(frame.y, frame.height, workArea_.y, workArea_.height);
  if (x != frame.x || y != frame.y) gtk_window_move(window(), x, y);
}

FormPeer::~FormPeer() {
  controls_.clear();
  disconnectAll();
  gtk_widget_destroy(outer());
}

void FormPeer::write(Aspect aspect, int) {
  switch (aspect) {
    case Aspect::Caption:
      gtk_window_set_title(window(), shown(form_.caption()).c_str());
      writeAccessibleName();
      break;
    case Aspect::Bounds:
      // A window not shown yet is sized and placed when it is first shown.
      if (fitted_) place();
      break;
    case Aspect::Visible:
      if (form_.visible()) makeControls();
      writeVisible();
      break;
    case Aspect::Enabled:
      writeEnabled();
      break;
    case Aspect::BringToFront:
      present();
      break;
    default:
      break;
  }
}

// A window that is not mapped yet cannot take the focus; it is given it once it is on screen.
void FormPeer::present() {
  makeControls();
  presentWhenMapped_ = !gtk_widget_get_mapped(outer());
  gtk_window_present(window());
}

std::vector<Peer::FocusStop> FormPeer::stopsOf(const std::vector<Form::TabStop>& list) const {
  std::vector<FocusStop> stops;
  for (const Form::TabStop& stop : list) {
    if (const auto* peer = dynamic_cast<const Peer*>(stop.control->peer())) {
      std::vector<FocusStop> more = peer->focusStops(stop.item);
      stops.insert(stops.end(), more.begin(), more.end());
    }
  }
  return stops;
}

namespace {

bool canTakeFocus(GtkWidget* target) {
  return gtk_widget_get_can_focus(target) && gtk_widget_is_sensitive(target) &&
         gtk_widget_is_drawable(target);
}

}  // namespace

bool FormPeer::moveToRegion(bool forward) {
  const std::vector<Form::FocusRegion>& regions = form_.focusRegions();
  if (regions.empty()) return false;
  const int count = static_cast<int>(regions.size());
  GtkWidget* focus = gtk_window_get_focus(window());
  int current = forward ? -1 : count;
  for (int r = 0; r < count && focus; ++r) {
    for (const FocusStop& stop : stopsOf(regions[static_cast<size_t>(r)])) {
      if (focus == stop.area || gtk_widget_is_ancestor(focus, stop.area)) current = r;
    }
  }
  for (int step = 1; step <= count; ++step) {
    const int next = ((current + (forward ? step : -step)) % count + count) % count;
    for (const FocusStop& stop : stopsOf(regions[static_cast<size_t>(next)])) {
      if (canTakeFocus(stop.target)) {
        gtk_widget_grab_focus(stop.target);
        return true;
      }
    }
  }
  return false;
}

gboolean FormPeer::onRegionKey(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  constexpr guint kModifiers = GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK;
  if (event->keyval != GDK_KEY_F6 || (event->state & kModifiers & ~GDK_SHIFT_MASK)) return FALSE;
  return peer->moveToRegion((event->state & GDK_SHIFT_MASK) == 0);
}

bool FormPeer::moveFocus(bool forward) {
  if (form_.tabOrder().empty()) return false;
  std::vector<FocusStop> stops;
  auto addStops = [&](const Control* control, int item) {
    if (const auto* peer = dynamic_cast<const Peer*>(control->peer())) {
      std::vector<FocusStop> more = peer->focusStops(item);
      stops.insert(stops.end(), more.begin(), more.end());
    }
  };
  for (const Form::TabStop& stop : form_.tabOrder()) addStops(stop.control, stop.item);
  for (const auto& control : form_.controls()) {
    const bool listed =
        std::any_of(form_.tabOrder().begin(), form_.tabOrder().end(),
                    [&](const Form::TabStop& s) { return s.control == control.get(); });
    if (!listed) addStops(control.get(), -1);
  }
  if (stops.empty()) return false;

  const int count = static_cast<int>(stops.size());
  GtkWidget* focus = gtk_window_get_focus(window());
  auto holds = [focus](const FocusStop& stop) {
    return focus && (focus == stop.area || gtk_widget_is_ancestor(focus, stop.area));
  };
  auto at = std::find_if(stops.begin(), stops.end(), holds);
  int current = at != stops.end() ? static_cast<int>(at - stops.begin()) : (forward ? -1 : count);
  for (int step = 1; step <= count; ++step) {
    int next = ((current + (forward ? step : -step)) % count + count) % count;
    GtkWidget* target = stops[static_cast<size_t>(next)].target;
    if (canTakeFocus(target)) {
      gtk_widget_grab_focus(target);
      return true;
    }
  }
  return false;
}

// The form learns which control the focus moved into; a window that loses the focus to none
// keeps the control that had it last.
void FormPeer::onSetFocus(GtkWindow*, GtkWidget* focus, gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  if (!focus) return;
  for (const auto& control : peer->controls_) {
    GtkWidget* outer = control->outer();
    if (focus == outer || gtk_widget_is_ancestor(focus, outer)) {
      peer->form_.userFocus(&control->control());
      return;
    }
  }
}

gboolean FormPeer::onFocus(GtkWidget*, GtkDirectionType direction, gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  // The arrow keys move the focus by the widgets' places, as GTK does it.
  if (direction != GTK_DIR_TAB_FORWARD && direction != GTK_DIR_TAB_BACKWARD) return FALSE;
  return peer->moveFocus(direction == GTK_DIR_TAB_FORWARD);
}

gboolean FormPeer::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  peer->deliver([peer] { peer->form_.close(); });
  // Closing is the form's business: it hides a secondary window or ends the program.
  return TRUE;
}

gboolean FormPeer::onDestroyedOutside(GtkWidget* widget, GdkEvent*, gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  peer->deliver([peer] { peer->form_.close(); });
  // The widget stays, for the form's controls; a secondary window shown again later needs new X
  // windows, which unrealizing lets GTK make then.
  if (!peer->form_.visible() && gtk_widget_get_realized(widget)) gtk_widget_unrealize(widget);
  return TRUE;
}

// The window's active state is looked at once the pending events are handled: taking the
// focus from the pointer (no window manager) goes out and in again, which is one activation.
void FormPeer::onActiveChanged(GObject*, GParamSpec*, gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  if (!peer->activation_.active()) peer->activation_.start(g_idle_add(reportActivation, peer));
}

gboolean FormPeer::reportActivation(gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  peer->activation_.finished();
  bool active = gtk_window_is_active(peer->window());
  if (active && !peer->reportedActive_) peer->deliver([peer] { peer->form_.userActivate(); });
  peer->reportedActive_ = active;
  return FALSE;
}

gboolean FormPeer::onMapped(GtkWidget*, GdkEvent*, gpointer self) {
  auto* peer = static_cast<FormPeer*>(self);
  if (!std::exchange(peer->firstMapped_, true)) peer->keepFrameInWorkArea();
  if (std::exchange(peer->presentWhenMapped_, false)) gtk_window_present(peer->window());
  return FALSE;
}

}  // namespace forms::gtk
