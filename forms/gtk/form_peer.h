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
  // Moves the focus to the next stop of the form's tab order that can take it; false when the
  // form has no tab order of its own.
  bool moveFocus(bool forward);

  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
  static void onActiveChanged(GObject* window, GParamSpec*, gpointer self);
  static gboolean reportActivation(gpointer self);
  static gboolean onMapped(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean onFocus(GtkWidget*, GtkDirectionType direction, gpointer self);

  Form& form_;
  GtkWidget* fixed_;
  bool controlsMade_ = false;
  bool presentWhenMapped_ = false;
  bool reportedActive_ = false;
  SourceHandle activation_;
  std::vector<std::unique_ptr<Peer>> controls_;
};

}  // namespace forms::gtk
