// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The peer of a form: a top-level window whose GtkFixed holds the widgets of its controls. The
// window is fitted to the work area of its screen when it is first shown: its scale is lowered
// where needed, and a window that does not fit even then shows its content in a scrolled view.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "forms/form.h"
#include "forms/gtk/paint_group.h"
#include "forms/gtk/peer.h"
#include "forms/window_fit.h"

namespace forms::gtk {

class FormPeer final : public Peer {
 public:
  // Makes the window, and a widget for every control that is not a text buffer once the form is
  // first shown. `density` is the screen's density scale, from which the window's own scale is
  // fitted.
  FormPeer(Form& form, Scale density);
  ~FormPeer() override;

  Form& form() const { return form_; }
  GtkWindow* window() const { return GTK_WINDOW(outer()); }

 private:
  void write(Aspect aspect, int index) override;
  void present();
  void makeControls();
  std::map<int, PaintOrigin> paintOrigins() const;
  void fit();
  void place();
  void centreOnOwner(int width, int height, int& x, int& y) const;
  void useScrolledView();
  void keepFrameInWorkArea();
  // Moves the focus to the next stop of the form's tab order that can take it; false when the
  // form has no tab order of its own.
  bool moveFocus(bool forward);
  // Moves the focus to the next (previous) of the form's regions; false when it has none.
  bool moveToRegion(bool forward);
  // The stops of a list of the form's tab stops, in order.
  std::vector<FocusStop> stopsOf(const std::vector<Form::TabStop>& list) const;

  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean onDestroyedOutside(GtkWidget*, GdkEvent*, gpointer self);
  static void onActiveChanged(GObject* window, GParamSpec*, gpointer self);
  static gboolean reportActivation(gpointer self);
  static gboolean onMapped(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean onFocus(GtkWidget*, GtkDirectionType direction, gpointer self);
  static gboolean onRegionKey(GtkWidget*, GdkEventKey* event, gpointer self);
  static void onSetFocus(GtkWindow*, GtkWidget* focus, gpointer self);

  Form& form_;
  GtkWidget* fixed_;
  GtkWidget* scroller_ = nullptr;  // made when the content first does not fit
  double density_;
  bool fitted_ = false;
  bool firstMapped_ = false;
  Rect workArea_;
  FrameExtents frame_;
  int scrollBar_ = 0;
  bool controlsMade_ = false;
  bool presentWhenMapped_ = false;
  bool reportedActive_ = false;
  SourceHandle activation_;
  std::vector<std::unique_ptr<Peer>> controls_;
};

}  // namespace forms::gtk
