// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Peers of the check box and of the check group (a frame of check buttons in columns).
#include <algorithm>

#include "forms/gtk/peers.h"

namespace forms::gtk {

namespace {

// A check button with a label of our own, so font and colour stay on the label.
GtkWidget* newCheckButton(GtkWidget** label) {
  GtkWidget* button = gtk_check_button_new();
  *label = gtk_label_new(nullptr);
  gtk_misc_set_alignment(GTK_MISC(*label), 0.0f, 0.5f);
  gtk_container_add(GTK_CONTAINER(button), *label);
  gtk_widget_show(*label);
  return button;
}

class CheckBoxPeer final : public Peer {
 public:
  CheckBoxPeer(CheckBox& check, Scale scale, GtkFixed* parent)
      : Peer(check, scale, parent), check_(check) {
    GtkWidget* button = newCheckButton(&label_);
    setWidgets(button, button);
    connect(button, "toggled", G_CALLBACK(onToggled));
    sync();
  }

 private:
  void writeOwn(Aspect aspect, int) override {
    switch (aspect) {
      case Aspect::Caption:
        gtk_label_set_text(GTK_LABEL(label_), shown(check_.caption()).c_str());
        // The focus is drawn around the caption; without one, around the whole box.
        gtk_widget_set_visible(label_, !check_.caption().empty());
        writePlacement();
        break;
      case Aspect::Checked:
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(main()), check_.checked());
        break;
      default:
        break;
    }
  }
  std::vector<GtkWidget*> textWidgets() const override { return {label_}; }
  bool fitsItsText() const override { return true; }

  static void onToggled(GtkToggleButton* button, gpointer self) {
    auto* peer = static_cast<CheckBoxPeer*>(self);
    bool ticked = gtk_toggle_button_get_active(button);
    peer->deliver([peer, ticked] {
      if (ticked != peer->check_.checked()) peer->check_.userToggle();
    });
  }

  CheckBox& check_;
  GtkWidget* label_;
};

class CheckGroupPeer final : public Peer {
 public:
  CheckGroupPeer(CheckGroup& group, Scale scale, GtkFixed* parent)
      : Peer(group, scale, parent), group_(group) {
    GtkWidget* frame = gtk_frame_new(nullptr);
    frameLabel_ = gtk_label_new(nullptr);
    gtk_frame_set_label_widget(GTK_FRAME(frame), frameLabel_);
    gtk_widget_show(frameLabel_);
    setWidgets(frame, frame);
    sync();
  }

 private:
  struct Item {
    GtkWidget* button;
    GtkWidget* label;
  };

  void writeOwn(Aspect aspect, int index) override {
    switch (aspect) {
      case Aspect::Caption:
        gtk_label_set_text(GTK_LABEL(frameLabel_), shown(group_.caption()).c_str());
        fitTexts();
        break;
      case Aspect::Items:
        rebuildItems();
        break;
      case Aspect::ItemChecked:
        if (index >= 0 && index < static_cast<int>(items_.size())) {
          gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(items_[static_cast<size_t>(index)].button),
                                       group_.checked(index));
        }
        break;
      default:
        break;
    }
  }

  std::vector<FocusStop> focusStops(int item) const override {
    std::vector<FocusStop> stops;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (item < 0 || static_cast<size_t>(item) == i) {
        stops.push_back({items_[i].button, items_[i].button});
      }
    }
    return stops;
  }

  // GTK gives a frame's caption the frame's width less its padding and cuts off the rest. Drawn
  // smaller than the design (a window scaled down to fit a small screen), a caption's text does
  // not always shrink with its frame, so it is drawn smaller still until it fits.
  void fitTexts() override {
    const int width = scale_(group_.bounds().width);
    if (width <= 0 || !frameLabel_) return;
    // GtkFrame keeps two pixels of padding and one of spacing on each side of its caption.
    constexpr int kCaptionPadding = 6;
    const int room = width - kCaptionPadding -
                     2 * static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(main())));
    if (room <= 0) return;
    // The font the caption is to have: the one given to it, which a widget not on screen yet
    // takes only later, else the one it has.
    const PangoFontDescription* given = gtk_widget_get_modifier_style(frameLabel_)->font_desc;
    PangoFontDescription* font = pango_font_description_copy(
        given ? given
              : pango_context_get_font_description(gtk_widget_get_pango_context(frameLabel_)));
    PangoLayout* layout =
        gtk_widget_create_pango_layout(frameLabel_, gtk_label_get_text(GTK_LABEL(frameLabel_)));
    bool shrunk = false;
    // Hinting rounds a text's width: a size in proportion may still be a pixel or two too wide.
    for (int attempt = 0; attempt < 4; ++attempt) {
      pango_layout_set_font_description(layout, font);
      int textWidth = 0;
      pango_layout_get_pixel_size(layout, &textWidth, nullptr);
      if (textWidth <= room) break;
      const double size = pango_font_description_get_size(font) * 0.97 * room / textWidth;
      if (pango_font_description_get_size_is_absolute(font)) {
        pango_font_description_set_absolute_size(font, size);
      } else {
        pango_font_description_set_size(font, static_cast<gint>(size));
      }
      shrunk = true;
    }
    if (shrunk) gtk_widget_modify_font(frameLabel_, font);
    g_object_unref(layout);
    pango_font_description_free(font);
  }

  std::vector<GtkWidget*> textWidgets() const override {
    std::vector<GtkWidget*> widgets{frameLabel_};
    for (const Item& item : items_) widgets.push_back(item.label);
    return widgets;
  }

  // Items fill the columns left to right, then the next row.
  void rebuildItems() {
    itemConnections_.clear();
    items_.clear();
    if (GtkWidget* old = gtk_bin_get_child(GTK_BIN(main()))) gtk_widget_destroy(old);
    int count = group_.itemCount();
    int columns = std::max(1, group_.columns());
    int rows = std::max(1, (count + columns - 1) / columns);
    GtkWidget* table = gtk_table_new(static_cast<guint>(rows), static_cast<guint>(columns), TRUE);
    for (int i = 0; i < count; ++i) {
      Item item;
      item.button = newCheckButton(&item.label);
      gtk_label_set_text(GTK_LABEL(item.label),
                         shown(group_.items()[static_cast<size_t>(i)]).c_str());
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(item.button), group_.checked(i));
      nameWidget(item.button, control().name() + "." + std::to_string(i));
      auto column = static_cast<guint>(i % columns);
      auto row = static_cast<guint>(i / columns);
      gtk_table_attach(GTK_TABLE(table), item.button, column, column + 1, row, row + 1,
                       GtkAttachOptions(GTK_EXPAND | GTK_FILL),
                       GtkAttachOptions(GTK_EXPAND | GTK_FILL), 0, 0);
      gtk_widget_show(item.button);
      itemConnections_.emplace_back(item.button, "toggled", G_CALLBACK(onToggled), this);
      items_.push_back(item);
    }
    itemConnections_.emplace_back(table, "focus", G_CALLBACK(keepArrowsInside), this, true);
    gtk_container_add(GTK_CONTAINER(main()), table);
    gtk_widget_show(table);
    // The new labels take the group's font and colour.
    writeFont();
    writeTextColour();
  }

  // Arrow keys move between the items and stop at the group's edges. This runs only when GTK
  // found no item further that way, and would carry the focus out of the group to whatever lies
  // beyond (the stick box of the next row).
  static gboolean keepArrowsInside(GtkWidget* table, GtkDirectionType direction, gpointer) {
    const bool arrow = direction == GTK_DIR_LEFT || direction == GTK_DIR_RIGHT ||
                       direction == GTK_DIR_UP || direction == GTK_DIR_DOWN;
    return arrow && gtk_container_get_focus_child(GTK_CONTAINER(table)) != nullptr;
  }

  static void onToggled(GtkToggleButton* button, gpointer self) {
    auto* peer = static_cast<CheckGroupPeer*>(self);
    auto it = std::find_if(peer->items_.begin(), peer->items_.end(), [button](const Item& item) {
      return item.button == GTK_WIDGET(button);
    });
    if (it == peer->items_.end()) return;
    int index = static_cast<int>(it - peer->items_.begin());
    bool ticked = gtk_toggle_button_get_active(button);
    peer->deliver([peer, index, ticked] { peer->group_.userSetChecked(index, ticked); });
  }

  CheckGroup& group_;
  GtkWidget* frameLabel_ = nullptr;
  std::vector<Item> items_;
  std::vector<SignalConnection> itemConnections_;
};

}  // namespace

std::unique_ptr<Peer> makeCheckBoxPeer(CheckBox& check, Scale scale, GtkFixed* parent) {
  return std::make_unique<CheckBoxPeer>(check, scale, parent);
}

std::unique_ptr<Peer> makeCheckGroupPeer(CheckGroup& group, Scale scale, GtkFixed* parent) {
  return std::make_unique<CheckGroupPeer>(group, scale, parent);
}

}  // namespace forms::gtk
