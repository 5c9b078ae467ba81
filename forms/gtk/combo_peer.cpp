// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The peer of the combo box: a GtkComboBoxText with an entry, completing what the user types.
#include <algorithm>
#include <string>
#include <vector>

#include "forms/gtk/list_combo_box.h"
#include "forms/gtk/peers.h"

namespace forms::gtk {

namespace {

class ComboBoxPeer final : public Peer {
 public:
  ComboBoxPeer(ComboBox& combo, Scale scale, GtkFixed* parent)
      : Peer(combo, scale, parent), combo_(combo) {
    GtkWidget* widget = combo.listPopup() ? newListComboBox(popupListsOnDemand())
                                          : gtk_combo_box_text_new_with_entry();
    setWidgets(widget, widget);
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(widget));
    gtk_widget_show(entry);
    nameWidget(entry, combo.name() + ".entry");
    connect(widget, "changed", G_CALLBACK(onChanged));
    // A box gets its list when first styled, or later on demand.
    connect(widget, "style-set", G_CALLBACK(onListSetUp), true);
    connect(widget, "notify::wrap-width", G_CALLBACK(onListSetUp));
    listed_ = !combo.listPopup() || hasPopupList(widget);
    connect(entry, "insert-text", G_CALLBACK(onInsertText));
    connect(entry, "delete-text", G_CALLBACK(onDeleteText));
    connect(entry, "changed", G_CALLBACK(onEntryChanged));
    connectDoubleClick(entry);
    connectDoubleClick(widget);
    connectKeys(entry);
    showTextFromStartOnFocusOut(entry);
    sync();
  }

 private:
  GtkComboBox* box() const { return GTK_COMBO_BOX(main()); }
  GtkEntry* entry() const { return GTK_ENTRY(gtk_bin_get_child(GTK_BIN(main()))); }

  std::vector<GtkWidget*> textWidgets() const override { return {GTK_WIDGET(entry())}; }
  std::vector<GtkWidget*> hintWidgets() const override { return {main(), GTK_WIDGET(entry())}; }
  // The entry takes the focus; a screen reader names it as the box.
  std::vector<GtkWidget*> accessibleWidgets() const override {
    return {main(), GTK_WIDGET(entry())};
  }
  std::vector<FocusStop> focusStops(int) const override { return {{main(), GTK_WIDGET(entry())}}; }

  void writeOwn(Aspect aspect, int) override {
    switch (aspect) {
      case Aspect::Items:
        writeItems();
        writeSelection();
        break;
      case Aspect::ItemIndex:
      case Aspect::Text:
        writeSelection();
        break;
      default:
        break;
    }
  }

  // A box that is on screen gets a new list only when most of its rows change; a few rows put
  // in, taken out or renamed (a joystick plugged in or pulled out) are edited in the list it has,
  // which leaves the other rows (and a menu's items for them) standing. A box waiting for its
  // list keeps the rows here until it has one.
  void writeItems() {
    std::vector<std::string> rows;
    rows.reserve(combo_.items().size());
    for (const std::string& item : combo_.items()) rows.push_back(shown(item));
    if (!listed_) {
      showRowsWaiting(main(), !rows.empty());
      rows_ = std::move(rows);
      return;
    }
    const bool sameNotes = combo_.itemNotes() == notes_;
    if (rows == rows_ && sameNotes && gtk_combo_box_get_model(box())) return;
    if (!combo_.itemNotes().empty() || !notes_.empty()) {
      writeRowsWithNotes(rows);
    } else if (!editRows(rows)) {
      GtkListStore* store = gtk_list_store_new(1, G_TYPE_STRING);
      for (const std::string& row : rows) {
        GtkTreeIter iter;
        gtk_list_store_insert_with_values(store, &iter, -1, 0, row.c_str(), -1);
      }
      gtk_combo_box_set_model(box(), GTK_TREE_MODEL(store));
      g_object_unref(store);
    }
    rows_ = std::move(rows);
  }

  // The notes stand in a second column, drawn beside the items in the pop-up list; the entry
  // shows the first column alone.
  void writeRowsWithNotes(const std::vector<std::string>& rows) {
    notes_ = combo_.itemNotes();
    GtkListStore* store = gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_STRING);
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string note = i < notes_.size() ? shown(notes_[i]) : std::string();
      GtkTreeIter iter;
      gtk_list_store_insert_with_values(store, &iter, -1, 0, rows[i].c_str(), 1, note.c_str(), -1);
    }
    if (!notesDrawn_) {
      // In the cell of the item itself, so that a screen reader reads the row as one text.
      GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(main()));
      if (cells) {
        gtk_cell_layout_set_cell_data_func(GTK_CELL_LAYOUT(main()), GTK_CELL_RENDERER(cells->data),
                                           drawWithNote, nullptr, nullptr);
        notesDrawn_ = true;
      }
      g_list_free(cells);
    }
    gtk_combo_box_set_model(box(), GTK_TREE_MODEL(store));
    g_object_unref(store);
  }

  // A row of the list: its item, and its note after it in grey.
  static void drawWithNote(GtkCellLayout*, GtkCellRenderer* cell, GtkTreeModel* model,
                           GtkTreeIter* iter, gpointer) {
    gchar* item = nullptr;
    gchar* note = nullptr;
    gtk_tree_model_get(model, iter, 0, &item, -1);
    if (gtk_tree_model_get_n_columns(model) > 1) gtk_tree_model_get(model, iter, 1, &note, -1);
    if (note && *note) {
      gchar* markup = g_markup_printf_escaped("%s   <span foreground=\"#555555\">%s</span>",
                                              item ? item : "", note);
      g_object_set(cell, "markup", markup, nullptr);
      g_free(markup);
    } else {
      g_object_set(cell, "text", item ? item : "", nullptr);
    }
    g_free(item);
    g_free(note);
  }

  // Turns the rows of the box's list into the given ones by editing the stretch between the
  // rows both have in common at the start and at the end. False, with nothing done, when there is
  // no list yet or the stretch is too long for that to be cheaper than a new list.
  bool editRows(const std::vector<std::string>& rows) {
    GtkTreeModel* model = gtk_combo_box_get_model(box());
    const size_t before = rows_.size();
    if (!model || !GTK_IS_LIST_STORE(model) ||
        gtk_tree_model_iter_n_children(model, nullptr) != static_cast<int>(before)) {
      return false;
    }
    size_t head = 0;
    while (head < before && head < rows.size() && rows_[head] == rows[head]) ++head;
    size_t tail = 0;
    while (tail < before - head && tail < rows.size() - head &&
           rows_[before - 1 - tail] == rows[rows.size() - 1 - tail]) {
      ++tail;
    }
    const size_t oldStretch = before - head - tail;
    const size_t newStretch = rows.size() - head - tail;
    if (std::max(oldStretch, newStretch) > std::max<size_t>(2, rows.size() / 4)) return false;
    GtkListStore* store = GTK_LIST_STORE(model);
    const size_t renamed = std::min(oldStretch, newStretch);
    GtkTreeIter iter;
    bool valid = gtk_tree_model_iter_nth_child(model, &iter, nullptr, static_cast<int>(head));
    for (size_t i = 0; i < renamed && valid; ++i) {
      gtk_list_store_set(store, &iter, 0, rows[head + i].c_str(), -1);
      valid = gtk_tree_model_iter_next(model, &iter);
    }
    for (size_t i = renamed; i < oldStretch && valid; ++i)
      valid = gtk_list_store_remove(store, &iter);
    for (size_t i = renamed; i < newStretch; ++i) {
      gtk_list_store_insert_with_values(store, &iter, static_cast<int>(head + i), 0,
                                        rows[head + i].c_str(), -1);
    }
    return true;
  }

  void writeSelection() {
    // Until the rows are there, the entry alone shows the selection.
    if (listed_) gtk_combo_box_set_active(box(), combo_.itemIndex());
    gtk_entry_set_text(entry(), shown(combo_.text()).c_str());
    if (combo_.hintShowsText()) writeHint();
  }

  // The user picked an item from the list. Typing also lands here, with no item active; that is
  // handled by the entry's own signal.
  static void onChanged(GtkComboBox* box, gpointer self) {
    auto* peer = static_cast<ComboBoxPeer*>(self);
    int active = gtk_combo_box_get_active(box);
    if (active < 0) return;
    peer->deliver([peer, active] { peer->combo_.userSelect(active); });
    if (peer->combo_.hintShowsText()) peer->writeHint();
  }

  // An insertion at the end of the text is typing on, which completes; one inside does not.
  static void onInsertText(GtkEditable* editable, gchar*, gint, gint* position, gpointer self) {
    auto* peer = static_cast<ComboBoxPeer*>(self);
    int end = gtk_entry_get_text_length(GTK_ENTRY(editable));
    peer->deliver([peer, atEnd = *position == end] { peer->typedAtEnd_ = atEnd; });
  }

  static void onDeleteText(GtkEditable*, gint, gint, gpointer self) {
    auto* peer = static_cast<ComboBoxPeer*>(self);
    peer->deliver([peer] { peer->typedAtEnd_ = false; });
  }

  static void onEntryChanged(GtkEditable* editable, gpointer self) {
    auto* peer = static_cast<ComboBoxPeer*>(self);
    // The combo box writes an item it has just made active into the entry; "changed" of the box
    // reports that pick. An edit by the user leaves no item active.
    if (peer->writing() || gtk_combo_box_get_active(peer->box()) >= 0) return;
    std::string typed = gtk_entry_get_text(GTK_ENTRY(editable));
    bool complete = std::exchange(peer->typedAtEnd_, false);
    // The tooltip follows the text, also when the handler fails.
    struct HintFollows {
      ComboBoxPeer* peer;
      ~HintFollows() {
        if (peer->combo_.hintShowsText()) peer->writeHint();
      }
    } follows{peer};
    peer->deliver([&] {
      if (peer->combo_.userType(typed, complete) < 0) return;
      // The entry puts its cursor behind the typed text once this handler has returned, which
      // would drop a selection made now: select the completed remainder when the entry is idle.
      peer->selectFrom_ = static_cast<int>(g_utf8_strlen(typed.c_str(), -1));
      peer->selection_.start(g_idle_add(selectRemainder, peer));
    });
  }

  // The box has just set up its list: its rows go in now, with the selection, as the program's
  // own write.
  static void onListSetUp(GtkWidget*, gpointer, gpointer self) {
    auto* peer = static_cast<ComboBoxPeer*>(self);
    if (peer->listed_ || !hasPopupList(peer->main())) return;
    peer->listed_ = true;
    peer->rows_.clear();
    peer->writeNow(Aspect::Items, -1);
  }

  static gboolean selectRemainder(gpointer self) {
    auto* peer = static_cast<ComboBoxPeer*>(self);
    peer->selection_.finished();
    gtk_editable_select_region(GTK_EDITABLE(peer->entry()), peer->selectFrom_, -1);
    return FALSE;
  }

  ComboBox& combo_;
  bool typedAtEnd_ = false;
  int selectFrom_ = 0;
  SourceHandle selection_;
  bool listed_ = false;             // whether the box has its list, and the rows in it
  std::vector<std::string> rows_;   // the texts of the rows in the box's list, or waiting for it
  std::vector<std::string> notes_;  // the notes beside the rows in the list
  bool notesDrawn_ = false;         // whether the item cell draws the notes
};

}  // namespace

std::unique_ptr<Peer> makeComboBoxPeer(ComboBox& combo, Scale scale, GtkFixed* parent) {
  return std::make_unique<ComboBoxPeer>(combo, scale, parent);
}

}  // namespace forms::gtk
