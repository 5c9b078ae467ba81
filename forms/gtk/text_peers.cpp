// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Peers of the controls the user types into: the single-line edit and the memo.
#include "forms/gtk/memo_scroll_bars.h"
#include "forms/gtk/peers.h"

namespace forms::gtk {

namespace {

class EditPeer final : public Peer {
 public:
  EditPeer(Edit& edit, Scale scale, GtkFixed* parent) : Peer(edit, scale, parent), edit_(edit) {
    GtkWidget* entry = gtk_entry_new();
    setWidgets(entry, entry);
    connect(entry, "insert-text", G_CALLBACK(onInsertText));
    connect(entry, "changed", G_CALLBACK(onChanged));
    connectDoubleClick(entry);
    connectKeys(entry);
    showTextFromStartOnFocusOut(entry);
    sync();
  }

 private:
  void writeOwn(Aspect aspect, int) override {
    if (aspect == Aspect::Text) gtk_entry_set_text(GTK_ENTRY(main()), shown(edit_.text()).c_str());
  }

  // Runs before the entry inserts: a digits-only field turns away anything else, typed or pasted.
  static void onInsertText(GtkEditable* editable, gchar* text, gint length, gint*, gpointer self) {
    auto* peer = static_cast<EditPeer*>(self);
    bool accepted = true;
    peer->deliver([&] {
      accepted = peer->edit_.accepts(std::string_view(text, static_cast<size_t>(length)));
    });
    if (!accepted) g_signal_stop_emission_by_name(editable, "insert-text");
  }

  static void onChanged(GtkEditable* editable, gpointer self) {
    auto* peer = static_cast<EditPeer*>(self);
    std::string text = gtk_entry_get_text(GTK_ENTRY(editable));
    peer->deliver([&] { peer->edit_.userSetText(std::move(text)); });
  }

  Edit& edit_;
};

class MemoPeer final : public Peer {
 public:
  MemoPeer(Memo& memo, Scale scale, GtkFixed* parent) : Peer(memo, scale, parent), memo_(memo) {
    GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll), GTK_SHADOW_IN);
    GtkWidget* view = gtk_text_view_new();
    // A little room between the frame and the text, as an entry has.
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), 3);
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), 3);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view),
                                memo.wordWrap() ? GTK_WRAP_WORD : GTK_WRAP_NONE);
    // Without tab characters of its own, Tab moves on as in every other field.
    gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), memo.wantTabs());
    gtk_container_add(GTK_CONTAINER(scroll), view);
    gtk_widget_show(view);
    setWidgets(scroll, view);
    nameWidget(scroll, memo.name() + ".scroll");
    connect(buffer(), "changed", G_CALLBACK(onChanged));
    connect(view, "style-set", G_CALLBACK(onStyleSet));
    connectDoubleClick(view);
    connectKeys(view);
    sync();
  }

 private:
  GtkTextBuffer* buffer() const { return gtk_text_view_get_buffer(GTK_TEXT_VIEW(main())); }

  // A memo of another size may hold its text, or may not.
  void write(Aspect aspect, int index) override {
    Peer::write(aspect, index);
    if (aspect == Aspect::Bounds) foreseeBars(bufferText());
  }

  void writeOwn(Aspect aspect, int) override {
    switch (aspect) {
      case Aspect::Lines: {
        std::string text = shown(memo_.text());
        gtk_text_buffer_set_text(buffer(), text.c_str(), static_cast<gint>(text.size()));
        foreseeBars(text);
        break;
      }
      case Aspect::ReadOnly:
        gtk_text_view_set_editable(GTK_TEXT_VIEW(main()), !memo_.readOnly());
        break;
      default:
        break;
    }
  }

  std::string bufferText() const {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer(), &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer(), &start, &end, FALSE);
    std::string whole = text;
    g_free(text);
    return whole;
  }

  void foreseeBars(const std::string& text) {
    foreseeScrollBars(GTK_SCROLLED_WINDOW(outer()), GTK_TEXT_VIEW(main()), text);
  }

  // Another font changes the line height the bars were foreseen with.
  static void onStyleSet(GtkWidget*, GtkStyle*, gpointer self) {
    auto* peer = static_cast<MemoPeer*>(self);
    peer->foreseeBars(peer->bufferText());
  }

  static void onChanged(GtkTextBuffer*, gpointer self) {
    auto* peer = static_cast<MemoPeer*>(self);
    if (peer->writing()) return;
    std::string whole = peer->bufferText();
    peer->foreseeBars(whole);
    peer->deliver([&] { peer->memo_.userSetText(whole); });
  }

  Memo& memo_;
};

}  // namespace

std::unique_ptr<Peer> makeEditPeer(Edit& edit, Scale scale, GtkFixed* parent) {
  return std::make_unique<EditPeer>(edit, scale, parent);
}

std::unique_ptr<Peer> makeMemoPeer(Memo& memo, Scale scale, GtkFixed* parent) {
  return std::make_unique<MemoPeer>(memo, scale, parent);
}

}  // namespace forms::gtk
