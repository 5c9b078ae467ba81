// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The controls on screen: program changes reach the widgets without coming back as events, the
// user's clicks, typing and double clicks reach the controls, and names, hints, fonts, colours
// and pictures are shown as set.
#include <gdk/gdkkeysyms.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "forms/gtk/dialogs.h"
#include "forms/gtk/font_sharing.h"
#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::accessibleId;
using forms::gtk::testing::click;
using forms::gtk::testing::doubleClick;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::itemOf;
using forms::gtk::testing::pressKey;
using forms::gtk::testing::pumpEvents;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::typeText;
using forms::gtk::testing::widgetOf;

// Takes over a string that GLib allocated and frees it after copying. A null pointer becomes the
// empty string, so callers can compare without a check of their own.
std::string owned(gchar* text) {
  std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

std::string entryText(GtkWidget* entry) { return gtk_entry_get_text(GTK_ENTRY(entry)); }

// The last argument leaves out text hidden by tags, so the result is what the view displays, with
// lines separated by newlines.
std::string viewText(GtkWidget* view) {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  return owned(gtk_text_buffer_get_text(buffer, &start, &end, FALSE));
}

std::string labelText(GtkWidget* widget) {
  // Buttons and check buttons carry their caption in a label child.
  if (!GTK_IS_LABEL(widget)) widget = gtk_bin_get_child(GTK_BIN(widget));
  return gtk_label_get_text(GTK_LABEL(widget));
}

std::string tooltip(GtkWidget* widget) { return owned(gtk_widget_get_tooltip_text(widget)); }

// Each test gets a form of its own, attached and then shown before the body runs, so changes made
// by one test never reach the next.
class ControlsTest : public GuiTest {
 protected:
  void SetUp() override {
    widgetset().attach(form);
    ASSERT_TRUE(showAndActivate(form));
  }

  SampleForm form{app, "sample", "Controls under test"};
};

TEST_F(ControlsTest, ARealClickOnAButtonRunsItsClickHandler) {
  Events events;
  countEvents(form.button, events);
  ASSERT_TRUE(click(widgetOf(form.button)));
  EXPECT_EQ(events.click, 1);
}

// The cases run on one form in the order listed, and each finds what the earlier ones left. The
// check box is not among the counted controls, because setting it from the program does run its
// handlers, as a later test expects.
TEST_F(ControlsTest, ProgramChangesShowInTheWidgetsWithoutComingBackAsEvents) {
  std::vector<forms::Control*> controls{&form.edit,  &form.memo,  &form.combo,
                                        &form.group, &form.label, &form.button};
  // Sized before the counters are connected: the handlers write into these elements later, so the
  // vector must not grow and move them.
  std::vector<Events> events(controls.size());
  for (size_t i = 0; i < controls.size(); ++i) countEvents(*controls[i], events[i]);

  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> shown;
  };
  const std::vector<Case> cases = {
      {"edit text", [&] { form.edit.setText("typed by the program"); },
       [&] { return entryText(widgetOf(form.edit)) == "typed by the program"; }},
      {"memo lines",
       [&] {
         // The empty middle line must survive as two newlines in a row, and no newline follows the
         // last line.
         form.memo.setLines({"one", "", "three"});
       },
       [&] { return viewText(widgetOf(form.memo)) == "one\n\nthree"; }},
      {"combo index", [&] { form.combo.setItemIndex(1); },
       [&] {
         // The active row and the entry's text are separate state in GTK, so a box can have one
         // right and the other wrong; both are checked.
         return gtk_combo_box_get_active(GTK_COMBO_BOX(widgetOf(form.combo))) == 1 &&
                entryText(entryOf(form.combo)) == "apricot";
       }},
      {"combo free text", [&] { form.combo.setText("no such fruit"); },
       [&] {
         // Text that matches no item leaves no row active, which GTK reports as -1, while the
         // entry still shows the text.
         return gtk_combo_box_get_active(GTK_COMBO_BOX(widgetOf(form.combo))) == -1 &&
                entryText(entryOf(form.combo)) == "no such fruit";
       }},
      {"combo items",
       [&] {
         form.combo.assignItems({"x", "y"});
       },
       [&] {
         // The model is fetched after the change, since assigning items may give the box a new
         // one.
         GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(widgetOf(form.combo)));
         return gtk_tree_model_iter_n_children(model, nullptr) == 2;
       }},
      {"combo cleared", [&] { form.combo.clear(); },
       [&] {
         GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(widgetOf(form.combo)));
         return gtk_tree_model_iter_n_children(model, nullptr) == 0 &&
                entryText(entryOf(form.combo)).empty();
       }},
      {"group item", [&] { form.group.setChecked(4, true); },
       [&] { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(itemOf(form.group, 4))); }},
      {"label caption", [&] { form.label.setCaption("New caption"); },
       [&] { return labelText(widgetOf(form.label)) == "New caption"; }},
      {"button caption", [&] { form.button.setCaption("Go"); },
       [&] { return labelText(widgetOf(form.button)) == "Go"; }},
      {"group caption", [&] { form.group.setCaption("Renamed"); },
       [&] {
         // A frame shows its caption in a separate label widget, not in its child, which is why
         // labelText is given that widget instead of the frame.
         return labelText(gtk_frame_get_label_widget(GTK_FRAME(widgetOf(form.group)))) == "Renamed";
       }},
      {"disabled", [&] { form.edit.setEnabled(false); },
       [&] { return !gtk_widget_is_sensitive(widgetOf(form.edit)); }},
      {"read-only memo", [&] { form.memo.setReadOnly(true); },
       [&] { return !gtk_text_view_get_editable(GTK_TEXT_VIEW(widgetOf(form.memo))); }},
  };
  for (const Case& c : cases) {
    c.change();
    // Pending events are handled before looking, so an event sent back late by the widget is also
    // counted by the check after the loop.
    pumpEvents();
    EXPECT_TRUE(c.shown()) << c.what;
  }
  for (size_t i = 0; i < controls.size(); ++i) {
    // Checked once after all the cases: a single change or click that came back from any of them
    // makes the sum nonzero.
    EXPECT_EQ(events[i].change + events[i].click, 0) << controls[i]->name();
  }
}

// The items of the menu a box pops up.
size_t menuItemCount(forms::ComboBox& combo) {
  // GTK owns the list of attached menus, so it is not freed here, unlike the list of children,
  // which is a copy. A box without a menu has a null list and counts as zero items.
  GList* menus = gtk_menu_get_for_attach_widget(widgetOf(combo));
  if (!menus) return 0;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menus->data));
  const size_t count = g_list_length(children);
  g_list_free(children);
  return count;
}

// A box that pops up a list and one that pops up a menu keep their rows in the same list store.
class ComboRowsTest : public GuiTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The kind of pop-up is chosen before the form is attached, so the box's widget is made with it
  // from the start.
  void SetUp() override {
    form.combo.setListPopup(GetParam());
    widgetset().attach(form);
    ASSERT_TRUE(showAndActivate(form));
  }

  SampleForm form{app, "sample", "Combo rows under test"};
};

INSTANTIATE_TEST_SUITE_P(Popups, ComboRowsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Names the two runs after the pop-up they use: true gives a list,
                           // false a menu.
                           return info.param ? "List" : "Menu";
                         });

// A few rows changed are edited in the box's list, many get a new list; either way the box shows
// exactly the items, in order, with the selection the control has.
TEST_P(ComboRowsTest, FollowEveryChangeOfTheItems) {
  // One counter serves the whole table, because neither assigning items nor selecting one from the
  // program may raise an event at any step.
  Events events;
  countEvents(form.combo, events);
  using Rows = std::vector<std::string>;
  struct Case {
    const char* what;
    Rows items;
    int selected;
    bool sameList;  // edited in place rather than replaced
  };
  // Each case starts from the rows the previous one left, so the order matters to sameList. The
  // second takes only "d" out of eight rows and keeps the model; "all different" shares no row
  // with the nine before it and gets a new one. Emptying the box also replaces the model, but
  // adding one row to the empty box does not.
  const std::vector<Case> cases = {
      {"many rows", {"a", "b", "c", "d", "e", "f", "g", "h"}, 3, false},
      {"one taken out in the middle", {"a", "b", "c", "e", "f", "g", "h"}, 3, true},
      {"one put in at the start", {"0", "a", "b", "c", "e", "f", "g", "h"}, 0, true},
      {"one renamed", {"0", "a", "b", "C", "e", "f", "g", "h"}, 3, true},
      {"two added at the end", {"0", "a", "b", "C", "e", "f", "g", "h", "i", "j"}, 9, true},
      {"the last taken out", {"0", "a", "b", "C", "e", "f", "g", "h", "i"}, 8, true},
      {"all different", {"p", "q", "r", "s", "t", "u", "v", "w", "x"}, 1, false},
      {"repeated rows", {"p", "p", "q", "q", "r", "r", "s", "t", "u"}, 2, false},
      {"one of the repeated taken out", {"p", "q", "q", "r", "r", "s", "t", "u"}, 1, true},
      {"the same again", {"p", "q", "q", "r", "r", "s", "t", "u"}, 4, true},
      {"none", {}, -1, false},
      {"one", {"only"}, 0, true},
  };
  for (const Case& c : cases) {
    // Kept only to compare addresses after the change; it is not dereferenced, as the box may have
    // dropped this model by then.
    GtkTreeModel* before = gtk_combo_box_get_model(GTK_COMBO_BOX(widgetOf(form.combo)));
    form.combo.assignItems(c.items);
    form.combo.setItemIndex(c.selected);
    pumpEvents();
    EXPECT_EQ(modelItems(widgetOf(form.combo)), c.items) << c.what;
    // Only the menu form builds an item for each row, so the count has a meaning for that
    // parameter alone.
    if (!GetParam()) {
      EXPECT_EQ(menuItemCount(form.combo), c.items.size()) << c.what;
    }
    EXPECT_EQ(gtk_combo_box_get_model(GTK_COMBO_BOX(widgetOf(form.combo))) == before, c.sameList)
        << c.what;
    // Repeated rows make the text ambiguous, so the index is checked as well: in the "repeated
    // rows" case, index 2 is the first "q" and index 3 the second.
    EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widgetOf(form.combo))), c.selected) << c.what;
    // The empty case selects -1, and testing for that first keeps the expression from indexing
    // into an empty vector.
    EXPECT_EQ(entryText(entryOf(form.combo)), c.selected < 0 ? "" : c.items[c.selected]) << c.what;
  }
  EXPECT_EQ(events.change + events.click, 0);
}

// Has the signature of the "changed" signal; the user data points to the int that counts the
// emissions.
void countChanges(GtkEditable*, gpointer count) { ++*static_cast<int*>(count); }

// A handler that sets a control again and again has its widget written once, with the final
// state, when it ends; a dialog it opens already shows over what it has done so far.
TEST_F(ControlsTest, AHandlersChangesReachTheWidgetsOnceAtItsEndOrBeforeItsDialog) {
  GtkWidget* entry = widgetOf(form.edit);
  // Counts GTK's own signal on the entry, not the control's change event, so it shows how often
  // the widget itself was written.
  int writes = 0;
  g_signal_connect(entry, "changed", G_CALLBACK(countChanges), &writes);
  std::string shownInDialog;
  // Each control is set to passing values before its final one, so a widget written too early or
  // too often would show up in the checks below.
  form.button.onClick.connect([&](forms::Control&) {
    for (const char* text : {"first", "second", "third"}) form.edit.setText(text);
    form.combo.setItemIndex(1);
    form.combo.setItemIndex(2);
    form.check.setChecked(true);
    form.check.setChecked(false);
    form.check.setChecked(true);
    form.edit.setText("last");
    form.application().confirm("Go on?", "Go on", "Cancel");
  });
  // Must be in place before the click, because the handler opens the dialog while the click is
  // still being handled. The entry is read while the dialog is up, before Escape answers it.
  forms::gtk::testing::DialogAnswer answer(forms::gtk::kConfirmName, [&](GtkWidget* dialog) {
    shownInDialog = entryText(entry);
    return pressKey(dialog, GDK_Escape);
  });
  ASSERT_TRUE(click(widgetOf(form.button)));
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(shownInDialog, "last");
  // Four texts were set but the entry was written once, before the dialog opened. The end of the
  // handler had nothing new for it and did not write it again.
  EXPECT_EQ(writes, 1);
  // The index went from 1 to 2 within the handler, and only the last value counts, for the text as
  // well as for the active row.
  EXPECT_EQ(entryText(entryOf(form.combo)), form.combo.items()[2]);
  EXPECT_EQ(gtk_combo_box_get_active(GTK_COMBO_BOX(widgetOf(form.combo))), 2);
  EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widgetOf(form.check))));
  // The counter is a local variable while the entry lives on with the fixture's form, so the
  // handler must be disconnected before the variable goes out of scope.
  g_signal_handlers_disconnect_by_func(entry, reinterpret_cast<gpointer>(countChanges), &writes);
}

// Here a change made by the program does raise events, one change and one click, unlike for the
// controls in the table above.
TEST_F(ControlsTest, ACheckBoxSetByTheProgramRunsItsHandlersOnceAndShowsTheTick) {
  Events events;
  countEvents(form.check, events);
  form.check.setChecked(true);
  pumpEvents();
  EXPECT_TRUE(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(widgetOf(form.check))));
  EXPECT_EQ(events.change, 1);
  EXPECT_EQ(events.click, 1);
  form.check.setChecked(true);
  pumpEvents();
  EXPECT_EQ(events.change, 1) << "setting the state it has runs nothing";
}

// The totals run on over both clicks, so 2 and 2 at the end mean exactly one of each for ticking
// and one of each for unticking.
TEST_F(ControlsTest, AUserToggleRunsChangeAndClickOnce) {
  Events events;
  countEvents(form.check, events);
  ASSERT_TRUE(click(widgetOf(form.check)));
  EXPECT_TRUE(form.check.checked());
  EXPECT_EQ(events.change, 1);
  EXPECT_EQ(events.click, 1);
  ASSERT_TRUE(click(widgetOf(form.check)));
  EXPECT_FALSE(form.check.checked());
  EXPECT_EQ(events.change, 2);
  EXPECT_EQ(events.click, 2);
}

TEST_F(ControlsTest, UserEditsReachTheControls) {
  Events editEvents, memoEvents, comboEvents;
  countEvents(form.edit, editEvents);
  countEvents(form.memo, memoEvents);
  countEvents(form.combo, comboEvents);

  // The field starts with "edit" and the key is added at its end; one character makes one change
  // event.
  ASSERT_TRUE(typeText(widgetOf(form.edit), "!"));
  EXPECT_EQ(form.edit.text(), "edit!");
  EXPECT_EQ(editEvents.change, 1);

  gtk_test_text_set(widgetOf(form.memo), "typed\ninto the memo\n");
  pumpEvents();
  // The text ends in a newline, so a third, empty line follows the two that were typed.
  EXPECT_EQ(form.memo.lines(), (std::vector<std::string>{"typed", "into the memo", ""}));
  // Replacing a buffer's text may delete and insert as separate changes, so only a lower limit is
  // checked.
  EXPECT_GE(memoEvents.change, 1);

  // What the list does when the user picks its third item.
  gtk_combo_box_set_active(GTK_COMBO_BOX(widgetOf(form.combo)), 2);
  pumpEvents();
  EXPECT_EQ(form.combo.itemIndex(), 2);
  EXPECT_EQ(form.combo.text(), "banana");
  EXPECT_EQ(comboEvents.change, 1);

  // The group's state is read from the control after each click, so both the tick and its removal
  // must have come through from the widget.
  ASSERT_TRUE(click(itemOf(form.group, 4)));
  EXPECT_TRUE(form.group.checked(4));
  ASSERT_TRUE(click(itemOf(form.group, 4)));
  EXPECT_FALSE(form.group.checked(4));
}

TEST_F(ControlsTest, ADigitsOnlyFieldTakesDigitsAloneAndCanBeEmptied) {
  GtkWidget* digits = widgetOf(form.digits);
  // The field starts with "0". Of the four keys only "1" and "2" are taken, which gives "012"; a
  // refused key does not stop the ones after it.
  ASSERT_TRUE(typeText(digits, "1a2-"));
  EXPECT_EQ(entryText(digits), "012");
  EXPECT_EQ(form.digits.text(), "012");
  // Pasted text arrives in one piece and is turned away whole.
  gint position = 3;
  // The length is in bytes and the position is where to insert, here the end of "012". The digit
  // in "4x" would be accepted on its own.
  gtk_editable_insert_text(GTK_EDITABLE(digits), "4x", 2, &position);
  pumpEvents();
  EXPECT_EQ(form.digits.text(), "012");
  // One key for each of the three digits; the field may then stay empty and does not fall back to
  // "0".
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pressKey(digits, GDK_BackSpace));
  EXPECT_EQ(form.digits.text(), "");

  ASSERT_TRUE(typeText(widgetOf(form.edit), "a1"));
  EXPECT_EQ(form.edit.text(), "edita1") << "an ordinary field takes anything";
}

TEST_F(ControlsTest, ADoubleClickReachesTheDoubleClickHandler) {
  struct Case {
    // The control whose handler is counted and the widget that is clicked are listed apart,
    // because a combo box is clicked on its inner entry while the event belongs to the box.
    forms::Control& control;
    GtkWidget* target;
  };
  const std::vector<Case> cases = {
      {form.edit, widgetOf(form.edit)},
      {form.memo, widgetOf(form.memo)},
      {form.combo, entryOf(form.combo)},
  };
  for (const Case& c : cases) {
    Events events;
    countEvents(c.control, events);
    ASSERT_TRUE(click(c.target));
    // Tested between the clicks to show that one click alone does not run the handler. The second
    // must still fall within GTK's double-click time, so nothing slow belongs between them.
    EXPECT_EQ(events.doubleClick, 0) << c.control.name() << " after one click";
    pumpEvents();
    ASSERT_TRUE(click(c.target));
    EXPECT_EQ(events.doubleClick, 1) << c.control.name();
  }
}

TEST_F(ControlsTest, TypingInAComboCompletesToTheFirstMatchingItem) {
  GtkWidget* entry = entryOf(form.combo);
  form.combo.setText("");
  // Gives the start and end of the selection as character offsets, the end being one past the last
  // selected character.
  auto selection = [entry] {
    gint start = -1, end = -1;
    gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), &start, &end);
    return std::pair{start, end};
  };

  ASSERT_TRUE(typeText(entry, "ap"));
  // Both "apple" and "apricot" begin with "ap"; the earlier item wins.
  EXPECT_EQ(entryText(entry), "apple");
  EXPECT_EQ(form.combo.text(), "apple");
  EXPECT_EQ(form.combo.itemIndex(), 0);
  // Two characters were typed and "apple" has five, so the selection runs from 2 to 5.
  EXPECT_EQ(selection(), (std::pair{2, 5})) << "the completed remainder is selected";

  // Typing over the selection goes on from what was typed.
  ASSERT_TRUE(typeText(entry, "r"));
  // The "r" replaces the selected "ple", leaving "apr", which only "apricot" continues. Its
  // selection then runs from 3 to 7.
  EXPECT_EQ(entryText(entry), "apricot");
  EXPECT_EQ(form.combo.itemIndex(), 1);
  EXPECT_EQ(selection(), (std::pair{3, 7}));

  // Deleting the remainder keeps what is left, without completing it again.
  ASSERT_TRUE(pressKey(entry, GDK_BackSpace));
  // Backspace removes the selected "icot". Although "apr" still begins "apricot", no item is
  // selected now, because the text is not a whole item.
  EXPECT_EQ(entryText(entry), "apr");
  EXPECT_EQ(form.combo.text(), "apr");
  EXPECT_EQ(form.combo.itemIndex(), -1);

  ASSERT_TRUE(typeText(entry, "x"));
  // No item begins with "aprx", so the text stays as free text with index -1.
  EXPECT_EQ(form.combo.text(), "aprx");
  EXPECT_EQ(form.combo.itemIndex(), -1);

  // Case does not matter; the item's own spelling is shown.
  gtk_entry_set_text(GTK_ENTRY(entry), "");
  ASSERT_TRUE(typeText(entry, "B"));
  // The typed capital is replaced too: the entry shows the item as the list spells it, not
  // "Banana".
  EXPECT_EQ(form.combo.text(), "banana");
  EXPECT_EQ(form.combo.itemIndex(), 2);
}

TEST_F(ControlsTest, TypingInsideAComboEntryDoesNotCompleteAndChoosingAnItemDoes) {
  GtkWidget* entry = entryOf(form.combo);
  Events events;
  countEvents(form.combo, events);
  // Set by the program, so it adds nothing to the change count checked below.
  form.combo.setText("pr");

  // Typed at the start of the text, "a" makes "apr", which would complete to "apricot" if it
  // were typed at the end; inside the text it stays as typed.
  ASSERT_TRUE(typeText(entry, ""));
  // Puts the cursor in front of "pr", so that the next key is inserted at the start and not at the
  // end.
  gtk_editable_set_position(GTK_EDITABLE(entry), 0);
  ASSERT_TRUE(typeText(entry, "a"));
  EXPECT_EQ(entryText(entry), "apr");
  EXPECT_EQ(form.combo.text(), "apr");
  EXPECT_EQ(form.combo.itemIndex(), -1);
  // The single key typed is the only change so far.
  EXPECT_EQ(events.change, 1);

  // Choosing an item from the list shows it whole and selects it, with one change event.
  gtk_combo_box_set_active(GTK_COMBO_BOX(widgetOf(form.combo)), 1);
  pumpEvents();
  EXPECT_EQ(entryText(entry), "apricot");
  EXPECT_EQ(form.combo.text(), "apricot");
  EXPECT_EQ(form.combo.itemIndex(), 1);
  // Picking a row alters both the active row and the entry's text, yet it adds only one event to
  // the one from typing.
  EXPECT_EQ(events.change, 2);

  // Typing on at the end of a chosen item goes on from the item's text.
  gtk_editable_set_position(GTK_EDITABLE(entry), -1);
  // Position -1 means the end of the text, so the key removes the final "t". The rest is not
  // completed back to "apricot", and the item is no longer selected.
  ASSERT_TRUE(pressKey(entry, GDK_BackSpace));
  EXPECT_EQ(form.combo.text(), "aprico");
  EXPECT_EQ(form.combo.itemIndex(), -1);
}

TEST_F(ControlsTest, EveryWidgetBearsItsControlsNameAsNameAndAccessibleIdAndItsHint) {
  struct Case {
    GtkWidget* widget;
    std::string name;
    std::string hint;
  };
  // A control made of several widgets gives its parts names derived from its own: ".scroll" for
  // the memo's scrolled window, ".entry" for the combo's entry and the index for a group's item.
  // The memo's hint is on its scrolled window too, while the group's items do not take over the
  // group's hint.
  const std::vector<Case> cases = {
      {widgetOf(form), "sample", ""},
      {widgetOf(form.label), "label1", ""},
      {widgetOf(form.button), "button1", "Presses the button"},
      {widgetOf(form.edit), "edit1", ""},
      {widgetOf(form.memo), "memo1", "Line one\nLine two"},
      {gtk_widget_get_parent(widgetOf(form.memo)), "memo1.scroll", "Line one\nLine two"},
      {widgetOf(form.combo), "combo1", ""},
      {entryOf(form.combo), "combo1.entry", ""},
      {widgetOf(form.group), "group1", "Six items"},
      {itemOf(form.group, 3), "group1.3", ""},
      {widgetOf(form.hidden), "hidden1", ""},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.widget, nullptr) << c.name;
    EXPECT_EQ(accessibleId(c.widget), c.name);
    EXPECT_EQ(gtk_widget_get_name(c.widget), c.name);
    // A widget without a hint has a null tooltip, which the helper turns into the empty string
    // used in the table.
    EXPECT_EQ(tooltip(c.widget), c.hint) << c.name;
  }
  form.button.setHint("");
  // Asks GTK directly, because the helper would hide the difference between no tooltip and an
  // empty one. Clearing the hint must remove the tooltip altogether.
  EXPECT_EQ(gtk_widget_get_tooltip_text(widgetOf(form.button)), nullptr);
  EXPECT_FALSE(gtk_widget_get_has_tooltip(widgetOf(form.button)));
  form.edit.setHint("now with a hint");
  EXPECT_EQ(tooltip(widgetOf(form.edit)), "now with a hint");
}

TEST_F(ControlsTest, FontsAndTextColoursReachTheWidgetsThatDrawTheText) {
  GtkWidget* label = widgetOf(form.label);
  // The size is in pixels: Pango holds it as an absolute size in units of 1/PANGO_SCALE, so 20 is
  // stored as 20 * PANGO_SCALE.
  form.label.setFont({"DejaVu Serif", 20, true});
  const PangoFontDescription* font = gtk_widget_get_style(label)->font_desc;
  EXPECT_STREQ(pango_font_description_get_family(font), "DejaVu Serif");
  EXPECT_TRUE(pango_font_description_get_size_is_absolute(font));
  EXPECT_EQ(pango_font_description_get_size(font), 20 * PANGO_SCALE);
  EXPECT_EQ(pango_font_description_get_weight(font), PANGO_WEIGHT_BOLD);

  // A bold font alone keeps the theme's family (named by the family its alias stands for) and
  // size.
  form.check.setFont({"", 0, true});
  // The caption is drawn by the label inside the check button, so fonts and colours are looked up
  // in that child's style.
  GtkWidget* checkLabel = gtk_bin_get_child(GTK_BIN(widgetOf(form.check)));
  const PangoFontDescription* themed = gtk_widget_get_default_style()->font_desc;
  font = gtk_widget_get_style(checkLabel)->font_desc;
  EXPECT_EQ(pango_font_description_get_weight(font), PANGO_WEIGHT_BOLD);
  // An empty family and a size of 0 mean "as in the theme". The theme may name an alias, so the
  // expected value goes through concreteFamily first.
  EXPECT_EQ(pango_font_description_get_family(font),
            forms::gtk::concreteFamily(pango_font_description_get_family(themed)));
  EXPECT_EQ(pango_font_description_get_size(font), pango_font_description_get_size(themed));

  // A check box's label is drawn prelit under the pointer and active while pressed.
  form.check.setTextColour(forms::kBlue);
  for (GtkStateType state : {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE}) {
    const GdkColor& blue = gtk_widget_get_style(checkLabel)->fg[state];
    // GDK colour channels have 16 bits, so full blue is 0xffff and not 0xff.
    EXPECT_EQ(std::tuple(blue.red, blue.green, blue.blue), std::tuple(0, 0, 0xffff)) << state;
  }
  form.check.setTextColour(forms::kDefaultColour);
  for (GtkStateType state : {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE}) {
    // The default colour takes the override away instead of copying the theme's colour into it.
    // The flag must therefore be clear in each state that was coloured before.
    EXPECT_FALSE(gtk_widget_get_modifier_style(checkLabel)->color_flags[state] & GTK_RC_FG)
        << state;
  }
  const GdkColor& themeFg = gtk_widget_get_default_style()->fg[GTK_STATE_NORMAL];
  const GdkColor& back = gtk_widget_get_style(checkLabel)->fg[GTK_STATE_NORMAL];
  EXPECT_EQ(std::tuple(back.red, back.green, back.blue),
            std::tuple(themeFg.red, themeFg.green, themeFg.blue));

  form.edit.setTextColour(forms::kRed);
  // An entry draws its contents in the style's text colour, not in the foreground colour that
  // labels use.
  const GdkColor& red = gtk_widget_get_style(widgetOf(form.edit))->text[GTK_STATE_NORMAL];
  EXPECT_EQ(std::tuple(red.red, red.green, red.blue), std::tuple(0xffff, 0, 0));
}

TEST_F(ControlsTest, LabelsAndCheckBoxesAreNeverNarrowerThanTheirCaption) {
  auto width = [](const forms::Control& control) {
    // The new size is assigned when GTK lays the form out, so pending events are handled before
    // the allocation is read.
    forms::gtk::testing::pumpEvents();
    GtkAllocation allocation;
    gtk_widget_get_allocation(widgetOf(control), &allocation);
    return allocation.width;
  };
  auto textWidth = [](GtkWidget* label) {
    // Measures the laid-out text alone, without padding or the tick box, as the least width the
    // widget needs.
    PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
    int pixels = 0;
    pango_layout_get_pixel_size(layout, &pixels, nullptr);
    return pixels;
  };
  EXPECT_EQ(width(form.check), 170) << "a design width wider than the caption stays";
  form.check.setBounds({220, 110, 30, 24});
  form.check.setCaption("A caption much wider than thirty pixels");
  GtkWidget* checkLabel = gtk_bin_get_child(GTK_BIN(widgetOf(form.check)));
  // Strictly greater, because the tick box takes room beside the text. The plain label below may
  // be exactly as wide as its text.
  EXPECT_GT(width(form.check), textWidth(checkLabel));

  form.label.setBounds({8, 8, 20, 0});
  EXPECT_GE(width(form.label), textWidth(widgetOf(form.label)));
  // The bounds still ask for 20 pixels, so the label has to grow for the new font without being
  // given new bounds.
  form.label.setFont({"", 30, true});
  EXPECT_GE(width(form.label), textWidth(widgetOf(form.label))) << "a larger font widens it";
}

TEST_F(ControlsTest, CheckGroupItemsFillTheColumnsLeftToRight) {
  auto area = [&](int item) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(itemOf(form.group, item), &allocation);
    return allocation;
  };
  // There are three columns: items 0, 1 and 2 share the first row, and item 3 starts the second
  // row below item 0.
  EXPECT_GT(area(1).x, area(0).x);
  EXPECT_EQ(area(1).y, area(0).y);
  EXPECT_GT(area(2).x, area(1).x);
  EXPECT_EQ(area(3).x, area(0).x);
  EXPECT_GT(area(3).y, area(0).y);
  // The six items have the indexes 0 to 5, so 6 is the first without a widget.
  EXPECT_EQ(itemOf(form.group, 6), nullptr);

  // Replacing the items also removes the surplus widgets, so index 2, which existed before, now
  // has none.
  form.group.setItems({"one", "two"});
  pumpEvents();
  EXPECT_EQ(labelText(itemOf(form.group, 1)), "two");
  EXPECT_EQ(itemOf(form.group, 2), nullptr);
}

// A picture of 200 x 100 pixels as JPEG data.
std::string samplePicture() {
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 200, 100);
  gdk_pixbuf_fill(picture, 0x3366ccff);
  gchar* data = nullptr;
  gsize size = 0;
  gdk_pixbuf_save_to_buffer(picture, &data, &size, "jpeg", nullptr, nullptr);
  // Built with an explicit size, since JPEG data is binary and may contain zero bytes that would
  // end a C string early.
  std::string jpeg(data, size);
  g_free(data);
  g_object_unref(picture);
  return jpeg;
}

TEST_F(GuiTest, AnImageShowsItsPictureScaledProportionallyIntoItsBounds) {
  const std::string jpeg = samplePicture();
  forms::Form form(app, "pictures");
  forms::Image& image = form.add<forms::Image>("picture1");
  image.setJpeg(jpeg);
  image.setBounds({0, 0, 100, 100});
  form.setBounds({0, 0, 320, 200});
  widgetset().attach(form);
  form.show();  // a hidden window gets its widgets when first shown
  auto shownSize = [&] {
    GdkPixbuf* shown = gtk_image_get_pixbuf(GTK_IMAGE(widgetOf(image)));
    return std::pair{gdk_pixbuf_get_width(shown), gdk_pixbuf_get_height(shown)};
  };
  // The smaller of the two ratios sets the scale: 100/200 = 0.5 against 100/100 = 1 gives 100 x 50
  // and leaves the rest of the height free.
  EXPECT_EQ(shownSize(), (std::pair{100, 50}));
  image.setBounds({0, 0, 300, 60});
  // Now the height is the limit: 300/200 = 1.5 against 60/100 = 0.6 gives 120 x 60.
  EXPECT_EQ(shownSize(), (std::pair{120, 60}));
  // Moved, or given bounds that come to the same size, it keeps the picture it shows.
  GdkPixbuf* shown = gtk_image_get_pixbuf(GTK_IMAGE(widgetOf(image)));
  image.setBounds({20, 10, 300, 60});
  // The width is the limit here, 120/200 = 0.6 against 90/100 = 0.9, and the result is 120 x 60
  // once more.
  image.setBounds({20, 10, 120, 90});
  // Compares pointers, not sizes: the same pixbuf object shows that the picture was not scaled
  // anew.
  EXPECT_EQ(gtk_image_get_pixbuf(GTK_IMAGE(widgetOf(image))), shown);
}

TEST_F(GuiTest, APictureThatIsNoJpegIsReportedWithTheControlsName) {
  forms::Form form(app, "pictures");
  forms::Image& image = form.add<forms::Image>("broken1");
  // Neither this call nor attaching the form may throw, as both stand outside the expectation; the
  // error comes when showing the form makes the widgets.
  image.setJpeg("this is no picture");
  widgetset().attach(form);
  EXPECT_THROW(
      {
        try {
          form.show();  // a hidden window gets its widgets when first shown
        } catch (const std::runtime_error& e) {
          // The inner handler is there to look at the message, which EXPECT_THROW alone cannot do.
          // It throws the exception on so that the outer check still sees it.
          EXPECT_NE(std::string(e.what()).find("broken1"), std::string::npos) << e.what();
          throw;
        }
      },
      std::runtime_error);
  // After the failure the control has no widget, so no half-made image is left attached to it.
  EXPECT_EQ(widgetOf(image), nullptr);
}

}  // namespace
}  // namespace tandrel::gui
