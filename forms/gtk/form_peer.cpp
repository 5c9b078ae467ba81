#include "forms/gtk/form_peer.h"

#include <algorithm>

#include "forms/gtk/peers.h"

namespace forms::gtk {

FormPeer::FormPeer(Form& form, Scale scale) : Peer(form, scale, nullptr), form_(form) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  fixed_ = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixed_);
  gtk_widget_show(fixed_);
  setWidgets(window, window);
  connect(window, "delete-event", G_CALLBACK(onDelete));
  connect(window, "notify::is-active", G_CALLBACK(onActiveChanged));
  connect(window, "map-event", G_CALLBACK(onMapped));
  // Every move of the focus by Tab, Shift+Tab or Ctrl+Tab is asked of the window first.
  connect(window, "focus", G_CALLBACK(onFocus));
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
  try {
    for (const auto& control : form_.controls()) {
      if (!control->isBuffer()) controls_.push_back(makePeer(*control, scale_, GTK_FIXED(fixed_)));
    }
  } catch (...) {
    controls_.clear();
    throw;
  }
  // Now that every label has its widget.
  for (const auto& peer : controls_) peer->writeLabelling();
}

FormPeer::~FormPeer() {
  controls_.clear();
  disconnectAll();
  gtk_widget_destroy(outer());
}

void FormPeer::write(Aspect aspect, int) {
  const Bounds& bounds = form_.bounds();
  switch (aspect) {
    case Aspect::Caption:
      gtk_window_set_title(window(), form_.caption().c_str());
      writeAccessibleName();
      break;
    case Aspect::Bounds:
      // The bounds give the client area, which the fixed fills.
      gtk_widget_set_size_request(fixed_, bounds.width > 0 ? scale_(bounds.width) : -1,
                                  bounds.height > 0 ? scale_(bounds.height) : -1);
      gtk_window_move(window(), scale_(bounds.left), scale_(bounds.top));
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
    if (gtk_widget_get_can_focus(target) && gtk_widget_is_sensitive(target) &&
        gtk_widget_is_drawable(target)) {
      gtk_widget_grab_focus(target);
      return true;
    }
  }
  return false;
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
  if (std::exchange(peer->presentWhenMapped_, false)) gtk_window_present(peer->window());
  return FALSE;
}

}  // namespace forms::gtk
