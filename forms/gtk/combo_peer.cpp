// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The peer of the combo box: a GtkComboBoxText with an entry, completing what the user types.
#include <algorithm>
#include <string>
#include <vector>

#include "forms/gtk/peers.h"

// A combo box whose items pop up as a scrolled list. GTK 2 chooses a list over a menu by the
// style property "appears-as-list", which only a resource style sets; a type of its own lets that
// style name exactly these boxes. A menu measures every item again for each one it adds, so a
// long list takes it seconds (16,000 items: half a minute); a list opens at once.
struct FormsListComboBox {
  GtkComboBoxText parent;
};
struct FormsListComboBoxClass {
  GtkComboBoxTextClass parent;
};
G_DEFINE_TYPE(FormsListComboBox, forms_list_combo_box, GTK_TYPE_COMBO_BOX_TEXT)

void forms_list_combo_box_class_init(FormsListComboBoxClass*) {
  gtk_rc_parse_string(
      "style \"forms-list-popup\" { GtkComboBox::appears-as-list = 1 }\n"
      "class \"FormsListComboBox\" style \"forms-list-popup\"\n");
}

void forms_list_combo_box_init(FormsListComboBox*) {}

namespace forms::gtk {

namespace {

class ComboBoxPeer;

// The boxes whose rows wait for the window to be shown. They are filled together, in one pass
// of the event loop: each new list makes its box ask for a new size, and the window's layout
// runs once after the whole pass instead of once per box.
class WaitingRows {
 public:
  static WaitingRows& instance() {
    static WaitingRows waiting;
    return waiting;
  }
  void add(ComboBoxPeer* peer) {
    if (std::find(peers_.begin(), peers_.end(), peer) == peers_.end()) peers_.push_back(peer);
    if (!source_.active()) source_.start(g_idle_add_full(G_PRIORITY_LOW, fill, this, nullptr));
  }
  void remove(ComboBoxPeer* peer) {
    peers_.erase(std::remove(peers_.begin(), peers_.end(), peer), peers_.end());
    if (peers_.empty()) source_.cancel();
  }
  bool holds(const ComboBoxPeer* peer) const {
    return std::find(peers_.begin(), peers_.end(), peer) != peers_.end();
  }

 private:
  static gboolean fill(gpointer self);
  std::vector<ComboBoxPeer*> peers_;
  SourceHandle source_;
};

GtkWidget* newComboBoxWithEntry(bool listPopup) {
  if (!listPopup) return gtk_combo_box_text_new_with_entry();
  return GTK_WIDGET(g_object_new(forms_list_combo_box_get_type(), "has-entry", TRUE,
                                 "entry-text-column", 0, nullptr));
}

class ComboBoxPeer final : public Peer {
 public:
  ComboBoxPeer(ComboBox& combo, Scale scale, GtkFixed* parent)
      : Peer(combo, scale, parent), combo_(combo) {
    GtkWidget* widget = newComboBoxWithEntry(combo.listPopup());
    setWidgets(widget, widget);
    GtkWidget* entry = gtk_bin_get_child(GTK_BIN(widget));
    gtk_widget_show(entry);
    nameWidget(entry, combo.name() + ".entry");
    connect(widget, "changed", G_CALLBACK(onChanged));
    connect(entry, "insert-text", G_CALLBACK(onInsertText));
    connect(entry, "delete-text", G_CALLBACK(onDeleteText));
    connect(entry, "changed", G_CALLBACK(onEntryChanged));
    connectDoubleClick(entry);
    connectDoubleClick(widget);
    connectKeys(entry);
    sync();
  }
  ~ComboBoxPeer() override { WaitingRows::instance().remove(this); }

  // The rows that waited for the window, now that it is on screen.
  void fillWaitingRows() {
    fillingPending_ = true;
    update(Aspect::Items, -1);
    fillingPending_ = false;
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

  // A combo box measures its rows again after each row added to the list it shows, and one that
  // pops up a menu builds a menu item per row whenever it gets a new list. Measuring the rows of
  // every box of a large window costs a good part of its start-up, so a box that is not on screen
  // yet gets its rows once the window has been shown, when the event loop has nothing more urgent
  // to do. A box that is on screen gets a new list only when most of its rows change; a few rows
  // put in, taken out or renamed (a joystick plugged in or pulled out) are edited in the list it
  // has, which leaves the other rows (and a menu's items for them) standing.
  void writeItems() {
    WaitingRows& waiting = WaitingRows::instance();
    if (!gtk_widget_get_mapped(main()) && !fillingPending_) {
      waiting.add(this);
      return;
    }
    waiting.remove(this);
    std::vector<std::string> rows;
    rows.reserve(combo_.items().size());
    for (const std::string& item : combo_.items()) rows.push_back(shown(item));
    if (rows == rows_ && gtk_combo_box_get_model(box())) return;
    if (!editRows(rows)) {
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
    if (!WaitingRows::instance().holds(this)) gtk_combo_box_set_active(box(), combo_.itemIndex());
    gtk_entry_set_text(entry(), shown(combo_.text()).c_str());
  }

  // The user picked an item from the list. Typing also lands here, with no item active; that is
  // handled by the entry's own signal.
  static void onChanged(GtkComboBox* box, gpointer self) {
    auto* peer = static_cast<ComboBoxPeer*>(self);
    int active = gtk_combo_box_get_active(box);
    if (active < 0) return;
    peer->deliver([peer, active] { peer->combo_.userSelect(active); });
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
    peer->deliver([&] {
      if (peer->combo_.userType(typed, complete) < 0) return;
      // The entry puts its cursor behind the typed text once this handler has returned, which
      // would drop a selection made now: select the completed remainder when the entry is idle.
      peer->selectFrom_ = static_cast<int>(g_utf8_strlen(typed.c_str(), -1));
      peer->selection_.start(g_idle_add(selectRemainder, peer));
    });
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
  bool fillingPending_ = false;
  std::vector<std::string> rows_;  // the texts of the rows in the box's list
};

// Each box leaves the list before it is filled; one destroyed by a handler that a filling set
// off has left it already.
gboolean WaitingRows::fill(gpointer self) {
  auto* waiting = static_cast<WaitingRows*>(self);
  waiting->source_.finished();
  while (!waiting->peers_.empty()) {
    ComboBoxPeer* peer = waiting->peers_.front();
    waiting->peers_.erase(waiting->peers_.begin());
    peer->fillWaitingRows();
  }
  return FALSE;
}

}  // namespace

std::unique_ptr<Peer> makeComboBoxPeer(ComboBox& combo, Scale scale, GtkFixed* parent) {
  return std::make_unique<ComboBoxPeer>(combo, scale, parent);
}

}  // namespace forms::gtk
