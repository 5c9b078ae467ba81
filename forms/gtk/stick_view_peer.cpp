// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The peer of a stick view: one drawing area in a scrolled window. A change of the readings only
// asks for a redraw, which GTK does once for all changes before the next frame; a change of what
// is listed also sizes the area anew.
#include <algorithm>
#include <string>

#include "forms/gtk/peers.h"
#include "forms/stick_view.h"

namespace forms::gtk {

namespace {

// Where things stand in a stick's block, in design pixels.
constexpr int kMargin = 8;
constexpr int kLine = 20;  // a title, state or axis row
constexpr int kLabelWidth = 70;
constexpr int kBarWidth = 220;
constexpr int kBarHeight = 12;
constexpr int kValueWidth = 58;
constexpr int kNoteLeft = kMargin + kLabelWidth + kBarWidth + 8 + kValueWidth + 12;
constexpr int kCellWidth = 34, kCellHeight = 20, kCellGap = 4;
constexpr int kCellsPerLine = 16;
constexpr int kStickGap = 14;
constexpr int kContentWidth = 720;

bool anyButtonNote(const StickView::Stick& stick) {
  return std::any_of(stick.buttons.begin(), stick.buttons.end(),
                     [](const StickView::Button& b) { return !b.note.empty(); });
}

// Rows of button cells: one per button when they carry notes, else kCellsPerLine to a row.
int buttonLines(const StickView::Stick& stick) {
  const int count = static_cast<int>(stick.buttons.size());
  if (anyButtonNote(stick)) return count;
  return (count + kCellsPerLine - 1) / kCellsPerLine;
}

int stickHeight(const StickView::Stick& stick) {
  int height = kLine;  // the title
  if (!stick.state.empty()) height += kLine;
  height += kLine * static_cast<int>(stick.axes.size());
  height += (kCellHeight + kCellGap) * buttonLines(stick);
  return height;
}

class StickViewPeer final : public Peer {
 public:
  StickViewPeer(StickView& view, Scale scale, GtkFixed* parent)
      : Peer(view, scale, parent), view_(view) {
    GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll), GTK_SHADOW_IN);
    area_ = gtk_drawing_area_new();
    gtk_scrolled_window_add_with_viewport(GTK_SCROLLED_WINDOW(scroll), area_);
    gtk_widget_show(area_);
    setWidgets(scroll, area_);
    connect(area_, "expose-event", G_CALLBACK(onExpose));
    sync();
  }

 private:
  void writeOwn(Aspect aspect, int) override {
    if (aspect == Aspect::Items) resize();
    if (aspect == Aspect::Items || aspect == Aspect::Values) gtk_widget_queue_draw(area_);
  }

  void resize() {
    int height = kMargin;
    for (const StickView::Stick& stick : view_.sticks()) height += stickHeight(stick) + kStickGap;
    gtk_widget_set_size_request(area_, scale_(kContentWidth), scale_(height));
  }

  // Draws one text with its top left corner at (x, y), in screen pixels.
  void text(cairo_t* cr, const std::string& what, int x, int y, bool bold = false) {
    PangoLayout* layout = gtk_widget_create_pango_layout(area_, shown(what).c_str());
    if (bold) {
      PangoAttrList* attributes = pango_attr_list_new();
      pango_attr_list_insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
      pango_layout_set_attributes(layout, attributes);
      pango_attr_list_unref(attributes);
    }
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }

  void bar(cairo_t* cr, int value, int x, int y) {
    const int width = scale_(kBarWidth), height = scale_(kBarHeight);
    cairo_rectangle(cr, x + 0.5, y + 0.5, width - 1, height - 1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // From the middle towards the side the axis is pushed to.
    const double middle = x + width / 2.0;
    const double reach = (width / 2.0 - 1) * value / StickView::kAxisLimit;
    cairo_rectangle(cr, std::min(middle, middle + reach), y + 1, std::abs(reach), height - 2);
    cairo_set_source_rgb(cr, 0.20, 0.45, 0.80);
    cairo_fill(cr);
  }

  void cell(cairo_t* cr, const StickView::Button& button, int x, int y) {
    const int width = scale_(kCellWidth), height = scale_(kCellHeight);
    cairo_rectangle(cr, x + 0.5, y + 0.5, width - 1, height - 1);
    if (button.pressed) {
      cairo_set_source_rgb(cr, 0.95, 0.70, 0.10);
    } else {
      cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    }
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, button.label, x + scale_(4), y + scale_(2), button.pressed);
  }

  int drawStick(cairo_t* cr, const StickView::Stick& stick, int top) {
    const int left = scale_(kMargin);
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, stick.title, left, top, true);
    top += scale_(kLine);
    if (!stick.state.empty()) {
      cairo_set_source_rgb(cr, 0.70, 0.10, 0.10);
      text(cr, stick.state, left, top);
      top += scale_(kLine);
    }
    for (const StickView::Axis& axis : stick.axes) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      text(cr, axis.label, left, top);
      bar(cr, axis.value, left + scale_(kLabelWidth), top + scale_(kLine - kBarHeight) / 2);
      cairo_set_source_rgb(cr, 0, 0, 0);
      text(cr, std::to_string(axis.value), left + scale_(kLabelWidth + kBarWidth + 8), top);
      if (!axis.note.empty()) text(cr, axis.note, scale_(kNoteLeft), top);
      top += scale_(kLine);
    }
    const bool notes = anyButtonNote(stick);
    for (size_t b = 0; b < stick.buttons.size(); ++b) {
      const int column = notes ? 0 : static_cast<int>(b) % kCellsPerLine;
      const int line = notes ? static_cast<int>(b) : static_cast<int>(b) / kCellsPerLine;
      const int x = left + scale_((kCellWidth + kCellGap) * column);
      const int y = top + scale_((kCellHeight + kCellGap) * line);
      cell(cr, stick.buttons[b], x, y);
      if (notes && !stick.buttons[b].note.empty()) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        text(cr, stick.buttons[b].note, x + scale_(kCellWidth + 8), y + scale_(2));
      }
    }
    return top + scale_((kCellHeight + kCellGap) * buttonLines(stick));
  }

  static gboolean onExpose(GtkWidget* widget, GdkEventExpose* event, gpointer self) {
    auto* peer = static_cast<StickViewPeer*>(self);
    cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
    gdk_cairo_region(cr, event->region);
    cairo_clip(cr);
    int top = peer->scale_(kMargin);
    for (const StickView::Stick& stick : peer->view_.sticks()) {
      top = peer->drawStick(cr, stick, top) + peer->scale_(kStickGap);
    }
    cairo_destroy(cr);
    return FALSE;
  }

  StickView& view_;
  GtkWidget* area_;
};

}  // namespace

std::unique_ptr<Peer> makeStickViewPeer(StickView& view, Scale scale, GtkFixed* parent) {
  return std::make_unique<StickViewPeer>(view, scale, parent);
}

}  // namespace forms::gtk
