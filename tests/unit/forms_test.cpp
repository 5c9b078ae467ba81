// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The forms library without a display: the check box rule, the dispatch point, combo boxes, file
// dialogs and the text file helpers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <tuple>

#include "forms/controls.h"
#include "forms/file_dialog.h"
#include "forms/form.h"
#include "forms/headless.h"
#include "forms/shown_text.h"
#include "forms/textfile.h"
#include "support/program_fixture.h"

namespace forms {
namespace {

// Members are built in declaration order and destroyed in reverse: the platform has to come before
// the application that refers to it, and the application before the form. Each test gets a fresh
// set, so nothing carries over from one to the next.
class Forms : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  Application application{platform};
  Form form{application, "form"};
  // Handlers append here, so comparing the whole vector checks the order of the calls as well as
  // their number.
  std::vector<std::string> trace;

  // One control of each kind the user edits, with items to choose from.
  std::tuple<Edit&, Memo&, ComboBox&, CheckBox&, CheckGroup&> everyKindOfEdit() {
    // These two are bound to names first because they need items before the tuple is built. The
    // other three are added inside the braces, which evaluate left to right, so the form receives
    // combo, group, edit, memo, check. The tuple holds references, and the form must outlive it.
    auto& combo = form.add<ComboBox>("combo");
    auto& group = form.add<CheckGroup>("group");
    combo.assignItems({"a", "b"});
    group.setItems({"x", "y"});
    return {form.add<Edit>("edit"), form.add<Memo>("memo"), combo, form.add<CheckBox>("check"),
            group};
  }
};

TEST_F(Forms, CheckBoxRunsChangeThenClickOnlyOnARealChange) {
  auto& box = form.add<CheckBox>("box");
  box.onChange.connect([&](Control&) { trace.push_back("change"); });
  box.onClick.connect([&](Control&) { trace.push_back("click"); });
  // The box starts unchecked, so this asks for the state it already has and no handler may run.
  box.setChecked(false);
  EXPECT_TRUE(trace.empty());
  box.setChecked(true);
  box.setChecked(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"change", "click"}));
  // A toggle by the user is a real change too: true goes back to false and adds one more pair,
  // which makes 2 + 2 = 4 entries.
  box.userToggle();
  EXPECT_FALSE(box.checked());
  EXPECT_EQ(trace.size(), 4u);
}

TEST_F(Forms, AnErrorEndsTheOutermostHandlerAndReachesTheErrorDialog) {
  auto& box = form.add<CheckBox>("box");
  auto& button = form.add<Button>("button");
  // This handler runs nested inside the button's click handler below. The error must pass through
  // setChecked and end the click as well; if it were caught at the inner level, "after" would be
  // traced.
  box.onChange.connect([](Control&) { throw std::runtime_error("inner failure"); });
  button.onClick.connect([&](Control&) {
    trace.push_back("before");
    box.setChecked(true);  // its handler fails: this handler ends here
    trace.push_back("after");
  });
  button.userClick();
  EXPECT_EQ(trace, (std::vector<std::string>{"before"}));
  // One entry, although two handlers were under way: the error is shown once, at the outermost
  // event.
  EXPECT_EQ(platform.errors, (std::vector<std::string>{"inner failure"}));
  EXPECT_TRUE(box.checked());  // what the handler changed stays
  EXPECT_FALSE(application.terminated());

  // Going on: the next event is handled as usual.
  box.onChange.connect([&](Control&) { trace.push_back("change"); });
  // The box is still checked from the failed click, so this is a real change. The test relies on
  // the second connect taking the place of the throwing handler.
  box.setChecked(false);
  EXPECT_EQ(trace.back(), "change");

  platform.errorAnswer = ErrorAnswer::EndProgram;
  button.onClick.connect([](Control&) { throw std::runtime_error("fatal"); });
  button.userClick();
  EXPECT_TRUE(application.terminated());
  // Once the application is terminated, run returns without entering the platform's event loop, so
  // the loop count stays at 0.
  application.run();
  EXPECT_EQ(platform.loopRuns, 0);
}

TEST_F(Forms, KeyEventsRunThroughTheDispatchPointAndOnlyTheWiredKeyIsTaken) {
  auto& edit = form.add<Edit>("edit");
  // The flag is part of the key: Return is wired without it, so Return with the flag set is a
  // different key and is not taken below.
  edit.onKey({"Return"}).connect([&](Control& sender) { trace.push_back(sender.name()); });
  edit.onKey({"s", true}).connect([](Control&) { throw std::runtime_error("save failed"); });
  EXPECT_TRUE(edit.userKey({"Return"}));
  EXPECT_FALSE(edit.userKey({"Return", true}));
  EXPECT_FALSE(edit.userKey({"F5"}));
  // The lookup for F5 must not leave an entry behind, as a map's operator[] would, or the key
  // would count as wired from then on.
  EXPECT_FALSE(edit.handlesKey({"F5"})) << "asking for a key wires nothing";
  // The handler throws, yet the key counts as taken: the error goes to the error dialog and does
  // not reach the caller of userKey.
  EXPECT_TRUE(edit.userKey({"s", true}));
  EXPECT_EQ(trace, (std::vector<std::string>{"edit"}));
  EXPECT_EQ(platform.errors, (std::vector<std::string>{"save failed"}));
}

TEST_F(Forms, TheAccessibleNameIsTheGivenNameElseTheCaptionElseTheNamingLabel) {
  auto& label = form.add<Label>("label");
  auto& heading = form.add<Label>("heading");
  auto& edit = form.add<Edit>("edit");
  auto& button = form.add<Button>("button");
  // A caption of blanks only counts as no name, which lets the search move on to the next label in
  // the list.
  label.setCaption("  ");
  heading.setCaption("Select default stick : ");
  EXPECT_EQ(edit.accessibleName(), "");
  edit.setLabelledBy({&label, &heading});  // a blank label names nothing
  // The blanks and the colon at the end of the heading's caption are cut off, so "Select default
  // stick : " is read as "Select default stick".
  EXPECT_EQ(edit.accessibleName(), "Select default stick");
  edit.setAccessibleName("default stick");
  EXPECT_EQ(edit.accessibleName(), "default stick");
  button.setCaption("Start loadmap -c ");
  // The button has a caption of its own, and that wins over the label; only its trailing blank is
  // dropped.
  button.setLabelledBy({&heading});
  EXPECT_EQ(button.accessibleName(), "Start loadmap -c");
  form.setCaption("Window");
  EXPECT_EQ(form.accessibleName(), "Window");
}

TEST_F(Forms, ComboBoxSelectionTextAndCompletion) {
  auto& combo = form.add<ComboBox>("combo");
  combo.assignItems({"\"Flight Stick\":", "\"Rudder Pedals\":", "src"});
  combo.setItemIndex(1);
  EXPECT_EQ(combo.text(), "\"Rudder Pedals\":");
  // With three items the valid indexes are -1 to 2. Both 3 and -2 are ignored and not clamped, so
  // item 1 stays selected.
  combo.setItemIndex(3);  // no such item: nothing changes
  combo.setItemIndex(-2);
  EXPECT_EQ(combo.itemIndex(), 1);
  combo.setItemIndex(-1);
  EXPECT_EQ(combo.text(), "");
  // Text set by the program that equals an item selects that item, without any option being set.
  combo.setText("src");
  EXPECT_EQ(combo.itemIndex(), 2);

  int changes = 0;
  combo.onChange.connect([&](Control&) { ++changes; });
  combo.setItemIndex(0);  // the program's change fires nothing
  EXPECT_EQ(changes, 0);
  // Completion compares the start of the item without regard to case: "ru after the quote finds
  // "Rudder Pedals". An empty text would be the start of every item, so it is made to complete to
  // nothing.
  EXPECT_EQ(combo.completionFor("\"ru"), 1);
  EXPECT_EQ(combo.completionFor("x"), -1);
  EXPECT_EQ(combo.completionFor(""), -1);
  EXPECT_EQ(combo.userType("\"r"), -1);  // no completion without the option
  EXPECT_EQ(combo.itemIndex(), -1);
  combo.setAutoComplete(true);
  EXPECT_EQ(combo.userType("\"r"), 1);
  EXPECT_EQ(combo.itemIndex(), 1);
  EXPECT_EQ(combo.text(), "\"Rudder Pedals\":");
  combo.userSelect(2);
  // Three user actions have fired the change handler: the typing without completion, the typing
  // with it, and the selection. The two setItemIndex calls of the program are not counted.
  EXPECT_EQ(changes, 3);

  combo.clear();
  EXPECT_EQ(combo.itemCount(), 0);
  EXPECT_EQ(combo.text(), "");
  EXPECT_EQ(combo.itemIndex(), -1);
}

// Records what a widget would be asked to write.
class AspectRecorder : public ControlPeer {
 public:
  std::vector<Aspect> writes;
  // The second argument is left unnamed, so the tests compare only which aspects are written and
  // in what order.
  void update(Aspect aspect, int) override { writes.push_back(aspect); }
};

// A write that leaves a control as it was asks nothing of its widget; one that changes only the
// selection does not hand the list over again.
TEST_F(Forms, OnlyRealChangesReachTheWidget) {
  auto& combo = form.add<ComboBox>("combo");
  auto& memo = form.add<Memo>("memo");
  auto& group = form.add<CheckGroup>("group");
  const std::vector<std::string> items{"a", "b"};
  combo.assignItems(items);
  memo.setLines({"one", "two"});
  group.setItems({"x", "y"});
  // The recorders are attached after the controls are filled, so the first contents do not count
  // as writes.
  AspectRecorder comboWrites, memoWrites, groupWrites;
  combo.attachPeer(&comboWrites);
  memo.attachPeer(&memoWrites);
  group.attachPeer(&groupWrites);
  using Writes = std::vector<Aspect>;
  // The cases run in order on one combo box, and each starts from the state the one before it
  // left. "The same selection by its text" writes nothing only because item 1, "b", was selected
  // two steps earlier; moving a case changes what the others expect.
  const struct {
    const char* what;
    std::function<void()> change;
    Writes expected;
  } cases[] = {
      {"the same items", [&] { combo.assignItems(items); }, {}},
      {"the same items, emptied text", [&] { combo.replaceItems(items); }, {}},
      {"a selection", [&] { combo.setItemIndex(1); }, {Aspect::ItemIndex}},
      {"the same selection", [&] { combo.setItemIndex(1); }, {}},
      {"the same selection by its text", [&] { combo.setText("b"); }, {}},
      {"the same items, the selection dropped",
       [&] { combo.assignItems(items); },
       {Aspect::ItemIndex}},
      {"a free text", [&] { combo.setText("free"); }, {Aspect::ItemIndex}},
      {"the same items, the text emptied", [&] { combo.replaceItems(items); }, {Aspect::ItemIndex}},
      {"other items", [&] { combo.replaceItems({"a"}); }, {Aspect::Items}},
      {"emptied", [&] { combo.clear(); }, {Aspect::Items}},
      {"emptied again", [&] { combo.clear(); }, {}},
  };
  for (const auto& c : cases) {
    // Only the combo box's recorder is cleared for each case; the memo and the group are not
    // touched in this loop.
    comboWrites.writes.clear();
    c.change();
    EXPECT_EQ(comboWrites.writes, c.expected) << c.what;
  }
  EXPECT_EQ(combo.itemCount(), 0);
  EXPECT_EQ(combo.text(), "");

  memo.setLines({"one", "two"});
  EXPECT_TRUE(memoWrites.writes.empty());
  memo.setText("one\nthree");
  EXPECT_EQ(memoWrites.writes, Writes{Aspect::Lines});

  group.setItems({"x", "y"});
  EXPECT_TRUE(groupWrites.writes.empty());
  group.setChecked(1, true);
  // The item list is equal to the old one, but item 1 is ticked. Setting the items also resets the
  // ticks, so this is a real change and the list is written again.
  group.setItems({"x", "y"});  // unticks
  EXPECT_FALSE(group.checked(1));
  EXPECT_EQ(groupWrites.writes, (Writes{Aspect::ItemChecked, Aspect::Items}));
  // The recorders are locals and go away at the end of the test, while the controls live on in the
  // fixture's form. Detaching them keeps the controls from holding dangling pointers. The list
  // type is spelled out because pointers to three different classes give no common type to deduce.
  for (Control* control : std::initializer_list<Control*>{&combo, &memo, &group}) {
    control->attachPeer(nullptr);
  }
}

TEST_F(Forms, EditsAndCheckGroups) {
  auto& edit = form.add<Edit>("edit");
  edit.setDigitsOnly(true);
  EXPECT_TRUE(edit.accepts("0123"));
  // An empty text has to pass, or the user could not clear the field before typing a new number.
  EXPECT_TRUE(edit.accepts(""));
  EXPECT_FALSE(edit.accepts("1a"));
  EXPECT_FALSE(edit.accepts("-1"));

  auto& group = form.add<CheckGroup>("group");
  group.setItems({"a", "b"});
  group.setChecked(1, true);
  // There are only items 0 and 1. Ticking index 5 is ignored, and asking for it gives false
  // instead of failing.
  group.setChecked(5, true);
  EXPECT_TRUE(group.checked(1));
  EXPECT_FALSE(group.checked(0));
  EXPECT_FALSE(group.checked(5));
}

// Typed text selects the item it equals only in a box that asks for it; the tooltip of a box
// that shows its text follows the text.
TEST_F(Forms, TypedTextEqualToAnItemSelectsItWhereTheBoxSaysSo) {
  auto& plain = form.add<ComboBox>("plain");
  auto& selecting = form.add<ComboBox>("selecting");
  for (ComboBox* box : {&plain, &selecting}) box->assignItems({"0", "1", "10", "none"});
  selecting.setSelectsTypedItem(true);
  struct Case {
    const char* typed;
    int selected;
  } cases[] = {{"1", 1}, {"10", 2}, {"none", 3}, {"None", -1}, {"1 ", -1}, {"", -1}, {"7", -1}};
  // The box keeps its state between cases, so "None" right after "none" also shows that a text
  // without a match drops the earlier selection. The comparison is exact: case counts, "1 " is not
  // trimmed, and "1" does not settle for "10".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(plain.userType(c.typed), -1);
    EXPECT_EQ(plain.itemIndex(), -1);
    // The return value names the item that was completed, not the one selected. It stays -1 even
    // where itemIndex moves to 1, 2 or 3.
    EXPECT_EQ(selecting.userType(c.typed), -1);  // selected, not completed
    EXPECT_EQ(selecting.itemIndex(), c.selected);
    EXPECT_EQ(selecting.text(), c.typed);
  }

  selecting.setHint("the hint");
  EXPECT_EQ(selecting.shownHint(), "the hint");
  selecting.setHintShowsText(true);
  selecting.userSelect(2);
  // Item 2 is "10", and it goes on a line of its own below the hint. With an empty hint there is
  // no leading line feed, as the next check shows.
  EXPECT_EQ(selecting.shownHint(), "the hint\n10");
  selecting.setHint("");
  EXPECT_EQ(selecting.shownHint(), "10");
  // The tooltip follows the selected item, so "zz" leaves it empty although the box now holds that
  // text.
  selecting.userType("zz");  // no item: nothing held to name
  EXPECT_EQ(selecting.shownHint(), "");
  selecting.setItemIndex(-1);
  EXPECT_EQ(selecting.shownHint(), "");
}

// The notes beside the items come and go with the items, in one change of the widget.
TEST_F(Forms, ItemNotesComeWithTheirItems) {
  auto& box = form.add<ComboBox>("box");
  AspectRecorder recorder;
  box.attachPeer(&recorder);
  box.replaceItems({"id a", "id b"}, {"name a", "name b"});
  EXPECT_EQ(box.itemNotes(), (std::vector<std::string>{"name a", "name b"}));
  box.replaceItems({"id a", "id b"}, {"name a", "name b"});
  box.replaceItems({"id a", "id b"}, {"name a", "other"});
  box.assignItems({"plain"});
  EXPECT_TRUE(box.itemNotes().empty());
  box.attachPeer(nullptr);
  // Four calls give three writes. The second call repeats both items and notes and writes nothing;
  // the third differs in one note only, and that is enough to write the list again.
  EXPECT_EQ(recorder.writes, (std::vector<Aspect>{Aspect::Items, Aspect::Items, Aspect::Items}));
}

// Every kind of user edit is reported once, before the control's own change; the program's
// changes are not.
TEST_F(Forms, UserEditsAreReportedAndProgramChangesAreNot) {
  auto [edit, memo, combo, check, group] = everyKindOfEdit();
  // The form's signal covers all its controls, so one handler sees the edits of the five kinds and
  // tells them apart by name.
  form.onUserEdit.connect([&](Control& c) { trace.push_back("edit " + c.name()); });
  edit.onChange.connect([&](Control&) { trace.push_back("change edit"); });

  edit.setText("program");
  memo.setLines({"program"});
  combo.setItemIndex(1);
  check.setChecked(true);
  group.setChecked(0, true);
  EXPECT_TRUE(trace.empty());

  edit.userSetText("typed");
  edit.userSetText("typed");  // no change
  memo.userSetText("typed");
  combo.userSelect(0);
  combo.userType("b");
  check.userToggle();
  group.userSetChecked(1, true);
  group.userSetChecked(1, true);  // no change
  // "edit edit" stands before "change edit": the form hears of the edit before the control's own
  // handler runs. The two repeated edits leave no entry, so eight calls give six reports.
  EXPECT_EQ(trace, (std::vector<std::string>{"edit edit", "change edit", "edit memo", "edit combo",
                                             "edit combo", "edit check", "edit group"}));
  EXPECT_TRUE(group.checked(1));
}

// What follows the window's contents hears of the user's edits as of the program's changes, with
// the aspect that changed.
TEST_F(Forms, TheWatcherHearsEveryEditOfTheUserAsOfTheProgram) {
  auto [edit, memo, combo, check, group] = everyKindOfEdit();
  std::vector<std::pair<std::string, Aspect>> heard;
  form.setWatcher([&](const Control& c, Aspect a) { heard.emplace_back(c.name(), a); });
  const auto heardOnly = [&](const std::string& name, Aspect aspect) {
    // An empty list must be refused explicitly, since all_of is true for an empty range. Several
    // equal reports pass; one report with another name or aspect does not.
    const bool only = !heard.empty() && std::all_of(heard.begin(), heard.end(), [&](const auto& h) {
      return h == std::make_pair(name, aspect);
    });
    heard.clear();
    return only;
  };
  edit.setText("program");
  EXPECT_TRUE(heardOnly("edit", Aspect::Text));
  edit.userSetText("typed");
  EXPECT_TRUE(heardOnly("edit", Aspect::Text));
  memo.userSetText("typed");
  EXPECT_TRUE(heardOnly("memo", Aspect::Lines));
  combo.userSelect(1);
  EXPECT_TRUE(heardOnly("combo", Aspect::ItemIndex));
  combo.userType("typed");
  // Typing drops the selection made just before, yet the watcher hears Text alone and no
  // ItemIndex.
  EXPECT_TRUE(heardOnly("combo", Aspect::Text));
  check.userToggle();
  EXPECT_TRUE(heardOnly("check", Aspect::Checked));
  group.userSetChecked(1, true);
  EXPECT_TRUE(heardOnly("group", Aspect::ItemChecked));
  edit.userSetText("typed");  // no change
  EXPECT_TRUE(heard.empty());
}

// "End program" in the error dialog asks once more while there is unsaved work; "Go back" goes
// on as "Go on" would.
TEST_F(Forms, EndingWithUnsavedWorkIsAskedOnceMore) {
  auto& button = form.add<Button>("button");
  button.onClick.connect([](Control&) { throw std::runtime_error("failure"); });
  bool unsaved = true;
  // The question is put when an error asks to end the program, not now. The lambda captures by
  // reference, so setting unsaved to false further down changes the answer.
  application.setUnsavedWork([&] { return unsaved; });
  platform.errorAnswer = ErrorAnswer::EndProgram;

  button.userClick();  // no answer queued: "Go back"
  ASSERT_EQ(platform.confirmations.size(), 1u);
  EXPECT_EQ(platform.confirmations[0].proceed, "End program");
  EXPECT_EQ(platform.confirmations[0].cancel, "Go back");
  EXPECT_NE(platform.confirmations[0].text.find("not saved"), std::string::npos);
  EXPECT_FALSE(application.terminated());

  platform.errorAnswer = ErrorAnswer::GoOn;
  button.userClick();
  EXPECT_EQ(platform.confirmations.size(), 1u);  // going on asks nothing

  platform.errorAnswer = ErrorAnswer::EndProgram;
  unsaved = false;
  button.userClick();
  EXPECT_EQ(platform.confirmations.size(), 1u);  // nothing to lose: it ends at once
  EXPECT_TRUE(application.terminated());

  // The first application has been terminated, so the other answer needs a new one. It shares the
  // platform, which still answers EndProgram and keeps its list of confirmations; hence 1 + 1 = 2
  // below.
  Application other{platform};
  Form otherForm{other, "other"};
  auto& fails = otherForm.add<Button>("fails");
  fails.onClick.connect([](Control&) { throw std::runtime_error("failure"); });
  other.setUnsavedWork([] { return true; });
  // One queued answer, true, stands for the proceed button. With an empty queue the same click
  // would go back, as in the first part.
  platform.confirmAnswers = {true};
  fails.userClick();
  EXPECT_EQ(platform.confirmations.size(), 2u);
  EXPECT_TRUE(other.terminated());
}

TEST_F(Forms, SecondaryFormsHideOnCloseTheMainFormEndsTheProgram) {
  // This form is made second, after the fixture's form on the same application. Closing it only
  // hides it, while closing the fixture's form terminates the application.
  Form help(application, "help");
  help.show();
  EXPECT_TRUE(help.visible());
  help.close();
  EXPECT_FALSE(help.visible());
  EXPECT_FALSE(application.terminated());
  form.close();
  EXPECT_TRUE(application.terminated());
}

TEST_F(Forms, FileDialogAddsTheDefaultExtensionAndParsesItsFilter) {
  tandrel::testing::TempDir tmp;
  FileDialog open(application, FileDialog::Kind::Open);
  open.defaultExt = ".map";
  open.filter = "joymap files|*.map";
  FileDialog save(application, FileDialog::Kind::Save);
  save.defaultExt = ".map";
  // A filter without a bar serves as both label and pattern: ".map" is shown as it stands and
  // matches "*.map".
  save.filter = ".map";

  EXPECT_EQ(save.withDefaultExt("/d/name"), "/d/name.map");
  EXPECT_EQ(save.withDefaultExt("/d/name.txt"), "/d/name.txt");
  // Only the last part of the path is searched for an extension; the dot in the folder "d.x" must
  // not count as one.
  EXPECT_EQ(save.withDefaultExt("/d.x/name"), "/d.x/name.map");
  const std::string existing = tmp.path() + "/plain";
  tandrel::testing::writeFile(existing, "");
  // Opening keeps a name without an extension if such a file exists, or that file could not be
  // opened. Saving adds the extension even then.
  EXPECT_EQ(open.withDefaultExt(existing), existing);
  EXPECT_EQ(save.withDefaultExt(existing), existing + ".map");

  using Entries = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(open.filterEntries(), (Entries{{"joymap files", {"*.map"}}}));
  EXPECT_EQ(save.filterEntries(), (Entries{{".map", {"*.map"}}}));

  // The answers are used in order. The empty one is a cancelled dialog: execute returns false and
  // leaves fileName alone. The second lacks an extension and comes back as "/d/new.map".
  platform.fileAnswers = {std::nullopt, "/d/new"};
  save.fileName = "/d/old.map";
  EXPECT_FALSE(save.execute());
  EXPECT_EQ(save.fileName, "/d/old.map");
  EXPECT_TRUE(save.execute());
  EXPECT_EQ(save.fileName, "/d/new.map");
}

TEST(TextFile, SplitsLinesAtEveryLineEnd) {
  using Lines = std::vector<std::string>;
  const std::pair<const char*, Lines> cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\rc\n", {"a", "b", "c"}},
      {"\n\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  // CR LF counts as one line end, and a lone CR or LF as one each. In "a\r\r\nb" the first CR ends
  // "a" and the CR LF ends an empty line. A line end at the very end opens no further line, so
  // "a\n" is one line.
  for (const auto& [text, lines] : cases) EXPECT_EQ(splitLines(text), lines) << text;
  // Every line gets a line feed, the last one too, so splitting the result gives the same three
  // lines back.
  EXPECT_EQ(joinLines({"a", "", "b"}), "a\n\nb\n");
}

TEST(TextFile, AtomicWriteKeepsModeFollowsLinksAndReportsFailures) {
  namespace fs = std::filesystem;
  tandrel::testing::TempDir tmp;
  const std::string target = tmp.path() + "/target.map";
  tandrel::testing::writeFile(target, "old\n", 0640);
  const std::string link = tmp.path() + "/link.map";
  // The link's target is relative, so it has to be resolved against the link's folder and not the
  // working directory.
  fs::create_symlink("target.map", link);

  // Replacing a file by renaming over it would turn the link into a plain file. The checks below
  // hold only if the write lands on the link's target and carries its mode over.
  writeTextFileAtomically(link, "new\n");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(tandrel::testing::readFile(target), "new\n");
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and keeps the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  fs::create_directory(tmp.path() + "/dir");
  EXPECT_THROW(writeTextFileAtomically(tmp.path() + "/dir", "x"), std::runtime_error);
  EXPECT_THROW(writeTextFileAtomically(tmp.path() + "/missing/x", "x"), std::runtime_error);
  EXPECT_THROW(readTextFile(tmp.path() + "/missing"), std::runtime_error);
  // Nothing but what the test made is left in the folder.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(tmp.path())) ++entries;
  // The three entries are target.map, link.map and dir. A temporary file left by a write,
  // including the failed one onto the folder, would make it four.
  EXPECT_EQ(entries, 3u);
}

}  // namespace
}  // namespace forms

namespace forms {
namespace {

TEST(ShownText, BytesThatAreNoUtf8BecomeReplacementCharacters) {
  // The UTF-8 form of U+FFFD, the Unicode replacement character.
  const std::string fffd = "\xef\xbf\xbd";
  // Each bad byte is replaced on its own, not each bad sequence: a character cut after two bytes
  // gives two marks, a surrogate's three bytes give three. The NUL case passes its length because
  // a string built from a plain literal would end at the NUL.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae"},
      {"caf\xe9", "caf" + fffd},                   // Latin-1
      {"\xe9t\xe9", fffd + "t" + fffd},            // at both ends
      {"a\xe2\x82", "a" + fffd + fffd},            // a character cut short
      {"\xc0\xaf", fffd + fffd},                   // an overlong slash
      {"\xed\xa0\x80", fffd + fffd + fffd},        // a UTF-16 surrogate
      {std::string("a\0b", 3), "a" + fffd + "b"},  // a NUL ends a C string
      {"\xff\xfe", fffd + fffd},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(showable(text), shown) << text;
    // The quick test must agree with the conversion: it is true exactly when showable leaves the
    // text unchanged. The next check adds that converting once is enough.
    EXPECT_EQ(isShowable(text), text == shown) << text;
    EXPECT_TRUE(isShowable(showable(text))) << text;
  }
  EXPECT_EQ(showable(std::vector<std::string>{"ok", "\xe9"}),
            (std::vector<std::string>{"ok", fffd}));
}

TEST(ShownText, ControlBytesAreWrittenOutAndLineFeedsStay) {
  // NUL, tab and CR get their short escapes, other control bytes \x and two hex digits, so byte
  // 0x1b becomes \x1b. A backslash already in the text is not doubled, so the result cannot be
  // turned back into the original without doubt. Bytes of UTF-8 characters are kept.
  const std::pair<std::string, std::string> cases[] = {
      {"\"abc\" is an invalid integer\nin /x.map", "\"abc\" is an invalid integer\nin /x.map"},
      {std::string("a\0b", 3), "a\\0b"},
      {"a\tb\r", "a\\tb\\r"},
      {"\x1b[1m\x7f\x01", "\\x1b[1m\\x7f\\x01"},
      {"caf\xc3\xa9 \\ back", "caf\xc3\xa9 \\ back"},
  };
  for (const auto& [text, visible] : cases) EXPECT_EQ(withVisibleControls(text), visible) << text;
}

}  // namespace
}  // namespace forms
