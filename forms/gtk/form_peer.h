// The peer of a form: a top-level window whose GtkFixed holds the widgets of its controls.
#pragma once

#include <memory>
#include <vector>

#include "forms/form.h"
#include "forms/gtk/peer.h"

namespace forms::gtk {

class FormPeer final : public Peer {
 public:
  // Makes the window, and a widget for every control that is not a text buffer once the form is
  // first shown.
  FormPeer(Form& form, Scale scale);
  ~FormPeer() override;

  Form& form() const { return form_; }
  GtkWindow* window() const { return GTK_WINDOW(outer()); }

 private:
  void write(Aspect aspect, int index) override;
  void present();
  void makeControls();

  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
  static void onActiveChanged(GObject* window, GParamSpec*, gpointer self);
  static gboolean reportActivation(gpointer self);
  static gboolean onMapped(GtkWidget*, GdkEvent*, gpointer self);

  Form& form_;
  GtkWidget* fixed_;
  bool controlsMade_ = false;
  bool presentWhenMapped_ = false;
  bool reportedActive_ = false;
  SourceHandle activation_;
  std::vector<std::unique_ptr<Peer>> controls_;
};

}  // namespace forms::gtk
