// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The peer of a stick view: one drawing area in a scrolled window. A change of the readings only
// asks for a redraw, which GTK does once for all changes before the next frame; a change of what
// is listed also sizes the area anew.
#include <algorithm>
#include <string>
#include <vector>

#include "forms/gtk/cairo_calls.h"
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
    connect(area_, "style-set", G_CALLBACK(onStyleSet));
    sync();
  }
  ~StickViewPeer() override {
    if (bold_) pango_attr_list_unref(bold_);
  }

 private:
  void writeOwn(Aspect aspect, int) override {
    if (aspect == Aspect::Items) {
      resize();
      gtk_widget_queue_draw(area_);
    }
    if (aspect == Aspect::Values) invalidateChanged();
    drawn_ = view_.sticks();
  }

  // Only the bars and cells whose readings changed are drawn again: a stick that moves redraws
  // a few small rectangles a frame, not every text of the view.
  void invalidateChanged() {
    const auto& sticks = view_.sticks();
    if (sticks.size() != drawn_.size()) {
      gtk_widget_queue_draw(area_);
      return;
    }
    int top = scale_(kMargin);
    for (size_t k = 0; k < sticks.size(); ++k) {
      const StickView::Stick& now = sticks[k];
      const StickView::Stick& before = drawn_[k];
      if (now.axes.size() != before.axes.size() || now.buttons.size() != before.buttons.size()) {
        gtk_widget_queue_draw(area_);
        return;
      }
      int y = top + scale_(kLine) * (now.state.empty() ? 1 : 2);
      const int left = scale_(kMargin);
      for (size_t i = 0; i < now.axes.size(); ++i, y += scale_(kLine)) {
        if (now.axes[i].value == before.axes[i].value) continue;
        gtk_widget_queue_draw_area(area_, left + scale_(kLabelWidth), y,
                                   scale_(kBarWidth + 8 + kValueWidth), scale_(kLine));
      }
      const bool notes = anyButtonNote(now);
      for (size_t b = 0; b < now.buttons.size(); ++b) {
        if (now.buttons[b].pressed == before.buttons[b].pressed) continue;
        const int column = notes ? 0 : static_cast<int>(b) % kCellsPerLine;
        const int line = notes ? static_cast<int>(b) : static_cast<int>(b) / kCellsPerLine;
        gtk_widget_queue_draw_area(area_, left + scale_((kCellWidth + kCellGap) * column),
                                   y + scale_((kCellHeight + kCellGap) * line), scale_(kCellWidth),
                                   scale_(kCellHeight));
      }
      // As drawStick() steps down the area.
      top = y + scale_((kCellHeight + kCellGap) * buttonLines(now)) + scale_(kStickGap);
    }
  }

  // Whether a rectangle of the area is to be drawn in this expose.
  bool inClip(int x, int y, int width, int height) const {
    GdkRectangle rect{x, y, width, height};
    return gdk_region_rect_in(clip_, &rect) != GDK_OVERLAP_RECTANGLE_OUT;
  }

  void resize() {
    int height = kMargin;
    for (const StickView::Stick& stick : view_.sticks()) height += stickHeight(stick) + kStickGap;
    gtk_widget_set_size_request(area_, scale_(kContentWidth), scale_(height));
  }

  // Draws one text with its top left corner at (x, y), in screen pixels. One layout serves every
  // text: a frame of a moving stick draws a few numbers, and a layout made for each would cost
  // more than the drawing.
  void text(cairo_t* cr, const std::string& what, int x, int y, bool bold = false) {
    if (!layout_) layout_ = ObjectRef<PangoLayout>(gtk_widget_create_pango_layout(area_, nullptr));
    if (!bold_) {
      bold_ = pango_attr_list_new();
      pango_attr_list_insert(bold_, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    }
    pango_layout_set_text(layout_.get(), shown(what).c_str(), -1);
    pango_layout_set_attributes(layout_.get(), bold ? bold_ : nullptr);
    c_->moveTo(cr, x, y);
    pango_cairo_show_layout(cr, layout_.get());
  }

  void bar(cairo_t* cr, int value, int x, int y) {
    const int width = scale_(kBarWidth), height = scale_(kBarHeight);
    c_->rectangle(cr, x + 0.5, y + 0.5, width - 1, height - 1);
    c_->setSourceRgb(cr, 1, 1, 1);
    c_->fillPreserve(cr);
    c_->setSourceRgb(cr, 0.45, 0.45, 0.45);
    c_->setLineWidth(cr, 1);
    c_->stroke(cr);
    // From the middle towards the side the axis is pushed to.
    const double middle = x + width / 2.0;
    const double reach = (width / 2.0 - 1) * value / StickView::kAxisLimit;
    c_->rectangle(cr, std::min(middle, middle + reach), y + 1, std::abs(reach), height - 2);
    c_->setSourceRgb(cr, 0.20, 0.45, 0.80);
    c_->fill(cr);
  }

  void cell(cairo_t* cr, const StickView::Button& button, int x, int y) {
    const int width = scale_(kCellWidth), height = scale_(kCellHeight);
    c_->rectangle(cr, x + 0.5, y + 0.5, width - 1, height - 1);
    if (button.pressed) {
      c_->setSourceRgb(cr, 0.95, 0.70, 0.10);
    } else {
      c_->setSourceRgb(cr, 0.92, 0.92, 0.92);
    }
    c_->fillPreserve(cr);
    c_->setSourceRgb(cr, 0.45, 0.45, 0.45);
    c_->setLineWidth(cr, 1);
    c_->stroke(cr);
    c_->setSourceRgb(cr, 0, 0, 0);
    text(cr, button.label, x + scale_(4), y + scale_(2), button.pressed);
  }

  int drawStick(cairo_t* cr, const StickView::Stick& stick, int top) {
    const int left = scale_(kMargin);
    const int wide = scale_(kContentWidth) * 4;  // notes may reach past the content's width
    c_->setSourceRgb(cr, 0, 0, 0);
    if (inClip(0, top, wide, scale_(kLine))) text(cr, stick.title, left, top, true);
    top += scale_(kLine);
    if (!stick.state.empty()) {
      c_->setSourceRgb(cr, 0.70, 0.10, 0.10);
      if (inClip(0, top, wide, scale_(kLine))) text(cr, stick.state, left, top);
      top += scale_(kLine);
    }
    for (const StickView::Axis& axis : stick.axes) {
      if (!inClip(0, top, wide, scale_(kLine))) {
        top += scale_(kLine);
        continue;
      }
      c_->setSourceRgb(cr, 0, 0, 0);
      text(cr, axis.label, left, top);
      bar(cr, axis.value, left + scale_(kLabelWidth), top + scale_(kLine - kBarHeight) / 2);
      c_->setSourceRgb(cr, 0, 0, 0);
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
      if (!inClip(0, y, wide, scale_(kCellHeight))) continue;
      cell(cr, stick.buttons[b], x, y);
      if (notes && !stick.buttons[b].note.empty()) {
        c_->setSourceRgb(cr, 0, 0, 0);
        text(cr, stick.buttons[b].note, x + scale_(kCellWidth + 8), y + scale_(2));
      }
    }
    return top + scale_((kCellHeight + kCellGap) * buttonLines(stick));
  }

  // A new style may bring another font: the layout is made again for it.
  static void onStyleSet(GtkWidget*, GtkStyle*, gpointer self) {
    static_cast<StickViewPeer*>(self)->layout_.reset();
  }

  static gboolean onExpose(GtkWidget* widget, GdkEventExpose* event, gpointer self) {
    auto* peer = static_cast<StickViewPeer*>(self);
    if (!peer->c_) return FALSE;
    cairo_t* cr = gdk_cairo_create(gtk_widget_get_window(widget));
    gdk_cairo_region(cr, event->region);
    peer->c_->clip(cr);
    peer->clip_ = event->region;
    int top = peer->scale_(kMargin);
    for (const StickView::Stick& stick : peer->view_.sticks()) {
      top = peer->drawStick(cr, stick, top) + peer->scale_(kStickGap);
    }
    peer->clip_ = nullptr;
    peer->c_->destroy(cr);
    return FALSE;
  }

  StickView& view_;
  const CairoCalls* c_ = cairoCalls();  // null: the view stays empty
  GtkWidget* area_;
  // What the area shows, to find the readings that changed since.
  std::vector<StickView::Stick> drawn_;
  GdkRegion* clip_ = nullptr;  // of the expose being drawn
  ObjectRef<PangoLayout> layout_;
  PangoAttrList* bold_ = nullptr;
};

}  // namespace

std::unique_ptr<Peer> makeStickViewPeer(StickView& view, Scale scale, GtkFixed* parent) {
  return std::make_unique<StickViewPeer>(view, scale, parent);
}

}  // namespace forms::gtk
