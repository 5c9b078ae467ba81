#include "forms/gtk/form_peer.h"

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
      gtk_window_set_title(window(), shown(form_.caption()).c_str());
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
