// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The modal dialogs: the standard error dialog for an error that escapes a handler, the message
// box, and the open and save dialogs, each answered from inside its own loop.
#include <gdk/gdkkeysyms.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "forms/file_dialog.h"
#include "forms/gtk/dialogs.h"
#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::answerConfirm;
using forms::gtk::testing::answerErrorDialog;
using forms::gtk::testing::answerFileDialog;
using forms::gtk::testing::answerMessageBox;
using forms::gtk::testing::click;
using forms::gtk::testing::DialogAnswer;
using forms::gtk::testing::FileDialogView;
using forms::gtk::testing::findNamed;
using forms::gtk::testing::pressKey;
using forms::gtk::testing::pressKeyIn;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::widgetOf;

// The label GTK returns belongs to the button, so it is copied into a string that stays valid
// after the dialog is gone. The button must have a label, since a string cannot be built from
// null.
std::string buttonCaption(GtkWidget* button) { return gtk_button_get_label(GTK_BUTTON(button)); }

// Shows a form whose button always fails: clicking it raises the error the error dialog tests
// need. The other dialogs are called directly through the widgetset and use the form just as the
// active window.
class DialogsTest : public GuiTest {
 protected:
  void SetUp() override {
    widgetset().attach(form);
    ASSERT_TRUE(showAndActivate(form));
    // The edit is changed before the throw, so that a test can tell whether work done ahead of an
    // error is kept.
    form.button.onClick.connect([this](forms::Control&) {
      form.edit.setText("changed before the error");
      throw std::runtime_error("The map file cannot be written");
    });
  }

  SampleForm form{app, "sample", "Dialogs"};
};

TEST_F(DialogsTest, AnErrorInAHandlerShowsTheErrorDialogAndAfterGoOnTheNextEventIsHandled) {
  // Filled inside the dialog's callback and compared after the click returns, because the dialog's
  // widgets can be read only while it is open.
  struct Seen {
    std::string title, text, goOn, end;
    bool modal = false;
    GtkWindow* parent = nullptr;
  } seen;
  // The answer has to be in place before the click: the handler's error opens a modal dialog
  // within that click, and control comes back here only once something has answered it.
  DialogAnswer answer(forms::gtk::kErrorDialogName, [&](GtkWidget* dialog) {
    seen.title = gtk_window_get_title(GTK_WINDOW(dialog));
    gchar* text = nullptr;
    // Reading a string property yields a newly allocated copy, or null when it is unset. Hence the
    // fallback to an empty string and the g_free, which accepts null.
    g_object_get(dialog, "text", &text, nullptr);
    seen.text = text ? text : "";
    g_free(text);
    seen.modal = gtk_window_get_modal(GTK_WINDOW(dialog));
    seen.parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
    seen.goOn = buttonCaption(findNamed(dialog, forms::gtk::kErrorGoOnName));
    seen.end = buttonCaption(findNamed(dialog, forms::gtk::kErrorEndName));
    return click(findNamed(dialog, forms::gtk::kErrorGoOnName));
  });
  ASSERT_TRUE(click(widgetOf(form.button)));
  ASSERT_TRUE(answer.answered());
  EXPECT_EQ(seen.title, "Error");
  EXPECT_EQ(seen.text, "The map file cannot be written");
  EXPECT_EQ(seen.goOn, "Go on");
  EXPECT_EQ(seen.end, "End program");
  EXPECT_TRUE(seen.modal);
  // The dialog has to be transient for the form's own window, which ties it to the window where
  // the error arose.
  EXPECT_EQ(seen.parent, GTK_WINDOW(widgetOf(form)));

  EXPECT_FALSE(app.terminated());
  EXPECT_EQ(form.edit.text(), "changed before the error") << "what the handler did stays";
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(widgetOf(form.edit))), "changed before the error");
  Events events;
  // Counting starts after the error, so the single click expected below can come only from the
  // event that follows the dialog.
  countEvents(form.check, events);
  ASSERT_TRUE(click(widgetOf(form.check)));
  EXPECT_EQ(events.click, 1) << "the next event is handled as usual";

  // The same error again brings the dialog again.
  std::string text;
  auto again = answerErrorDialog(forms::ErrorAnswer::GoOn, &text);
  ASSERT_TRUE(click(widgetOf(form.button)));
  EXPECT_TRUE(again.answered());
  EXPECT_EQ(text, "The map file cannot be written");
}

TEST_F(DialogsTest, EscapeInTheErrorDialogGoesOn) {
  DialogAnswer answer(forms::gtk::kErrorDialogName,
                      [](GtkWidget* dialog) { return pressKey(dialog, GDK_Escape); });
  ASSERT_TRUE(click(widgetOf(form.button)));
  EXPECT_TRUE(answer.answered());
  EXPECT_FALSE(app.terminated());
}

TEST_F(DialogsTest, EndProgramInTheErrorDialogEndsTheProgram) {
  auto answer = answerErrorDialog(forms::ErrorAnswer::EndProgram);
  ASSERT_TRUE(click(widgetOf(form.button)));
  EXPECT_TRUE(answer.answered());
  EXPECT_TRUE(app.terminated());
  // If the request to end were not remembered, this loop would wait for events and the test would
  // hang here.
  widgetset().runLoop();  // returns at once: the program has been asked to end
}

TEST_F(DialogsTest, TheMessageBoxShowsItsTextUntilItIsConfirmed) {
  std::string text;
  auto answer = answerMessageBox(&text);
  widgetset().messageBox("Cannot create the folder");
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(text, "Cannot create the folder");
}

TEST_F(DialogsTest, AConfirmationTellsWhichButtonWasChosen) {
  // Each round presses one of the two buttons and expects confirm() to return the same value: true
  // for "Save anyway", false for "Cancel".
  for (bool proceed : {true, false}) {
    std::string text;
    auto answer = answerConfirm(proceed, &text);
    EXPECT_EQ(widgetset().confirm("The map has 2 problems", "Save anyway", "Cancel"), proceed);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(text, "The map has 2 problems");
  }
}

// A question with three answers: each button gives its answer; Escape and Return give the last,
// the one that changes nothing.
TEST_F(DialogsTest, AChoiceTellsWhichAnswerWasChosenAndEscapeOrReturnTakeTheLast) {
  // choose() returns the zero-based position in this list, so the order matters: "Start both"
  // gives 1 and "Cancel", being last, gives 2, which is also what the two keys must give below.
  const std::vector<std::string> answers = {"Stop it and start the game's", "Start both", "Cancel"};
  for (int chosen : {0, 1, 2}) {
    std::string text;
    auto answer = forms::gtk::testing::answerChoice(chosen, &text);
    EXPECT_EQ(widgetset().choose("A loader runs", answers), chosen);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(text, "A loader runs");
  }
  for (guint key : {GDK_Escape, GDK_Return}) {
    auto answer = DialogAnswer(forms::gtk::kChoiceName,
                               [key](GtkWidget* dialog) { return pressKey(dialog, key); });
    EXPECT_EQ(widgetset().choose("A loader runs", answers), 2);
    EXPECT_TRUE(answer.answered());
  }
}

// Going ahead despite a warning is a deliberate click: the keys that answer a dialog without
// choosing a button, Return included, cancel.
TEST_F(DialogsTest, EscapeAndReturnOnAConfirmationCancel) {
  // The keypad's Enter has a key value of its own, distinct from Return, so it needs its own
  // round. The key is added to the failure messages to tell which round failed.
  for (const guint key : {GDK_Escape, GDK_Return, GDK_KP_Enter}) {
    auto answer = DialogAnswer(forms::gtk::kConfirmName, [key](GtkWidget* dialog) {
      return pressKeyIn(GTK_WINDOW(dialog), key);
    });
    EXPECT_FALSE(widgetset().confirm("Start it?", "Start anyway", "Cancel")) << key;
    EXPECT_TRUE(answer.answered()) << key;
  }
}

// Adds a folder holding one map file, so that the file dialogs have a place to start in and an
// existing file to open or replace.
class FileDialogsTest : public DialogsTest {
 protected:
  void SetUp() override {
    // A failed assertion in the base SetUp leaves only that function. The lines below still run,
    // and googletest then skips the test body.
    DialogsTest::SetUp();
    folder = std::string(g_get_home_dir()) + "/maps";
    g_mkdir_with_parents(folder.c_str(), 0755);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a dialog lists the folder. An existing one is overwritten, which lets every test start
    // alike.
    std::ofstream(folder + "/stick.map") << "# a map\n";
  }

  // Has no trailing slash; the tests append "/" and a name.
  std::string folder;
};

TEST_F(FileDialogsTest, TheOpenDialogStartsInItsFolderWithItsFilterAndReturnsTheChosenFile) {
  forms::FileDialog dialog(app, forms::FileDialog::Kind::Open);
  dialog.initialDir = folder;
  dialog.defaultExt = ".map";
  // The text before the bar is the name shown and the text after it is the pattern, so the view
  // below lists just "joymap files".
  dialog.filter = "joymap files|*.map";
  FileDialogView view;
  auto answer = answerFileDialog(folder + "/stick.map", &view);
  ASSERT_TRUE(dialog.execute());
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(dialog.fileName, folder + "/stick.map");
  EXPECT_EQ(view.action, GTK_FILE_CHOOSER_ACTION_OPEN);
  EXPECT_EQ(view.title, "Open file");
  EXPECT_EQ(view.folder, folder);
  EXPECT_EQ(view.filterNames, std::vector<std::string>{"joymap files"});
  EXPECT_TRUE(view.localOnly);
}

TEST_F(FileDialogsTest, TheSaveDialogProposesTheLastNameAndDoesNotAskBeforeReplacing) {
  forms::FileDialog dialog(app, forms::FileDialog::Kind::Save);
  dialog.initialDir = folder;
  dialog.defaultExt = ".map";
  // Without a bar the whole text serves as the filter's name.
  dialog.filter = ".map";
  // The directory differs from initialDir on purpose: only "last.map" is taken from it, and the
  // dialog proposes that name inside the folder.
  dialog.fileName = "/elsewhere/last.map";
  FileDialogView view;
  auto answer = answerFileDialog(folder + "/new", &view);
  ASSERT_TRUE(dialog.execute());
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(dialog.fileName, folder + "/new.map") << "the default extension is added";
  EXPECT_EQ(view.action, GTK_FILE_CHOOSER_ACTION_SAVE);
  EXPECT_EQ(view.title, "Save file");
  EXPECT_EQ(view.fileName, folder + "/last.map");
  EXPECT_EQ(view.filterNames, std::vector<std::string>{".map"});
  EXPECT_FALSE(view.overwriteConfirmation);

  // Replacing an existing file needs no confirmation.
  auto replace = answerFileDialog(folder + "/stick.map");
  // The same dialog object runs again. "stick.map" already has an extension, so the name comes
  // back unchanged instead of as "stick.map.map".
  ASSERT_TRUE(dialog.execute());
  EXPECT_TRUE(replace.answered());
  EXPECT_EQ(dialog.fileName, folder + "/stick.map");
}

// On a fresh account ~/.local/share does not exist; GTK's list of recent files goes there, and
// a save must not end in GTK's warning that it could not store it (the log handler fails the test
// on any warning).
TEST_F(FileDialogsTest, ASaveOnAFreshAccountStoresTheRecentFilesWithoutAWarning) {
  const std::string data = g_get_user_data_dir();
  // A sibling name keeps the rename within one parent directory, so the data moves aside and back
  // without being copied.
  const std::string kept = data + ".kept";
  ASSERT_EQ(std::rename(data.c_str(), kept.c_str()), 0);
  forms::FileDialog dialog(app, forms::FileDialog::Kind::Save);
  dialog.initialDir = folder;
  auto answer = answerFileDialog(folder + "/fresh.map");
  ASSERT_TRUE(dialog.execute());
  EXPECT_TRUE(answer.answered());
  // GTK writes the list a moment after the change.
  const gint64 until = g_get_monotonic_time() + 1'500'000;
  const std::string recent = data + "/recently-used.xbel";
  // GTK's delayed write runs from the main loop, so events must be handled while waiting. The wait
  // ends when the file appears or after 1.5 seconds, pausing 10 ms per turn to spare the
  // processor.
  while (!g_file_test(recent.c_str(), G_FILE_TEST_EXISTS) && g_get_monotonic_time() < until) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(10'000);
  }
  EXPECT_TRUE(g_file_test(recent.c_str(), G_FILE_TEST_EXISTS));
  struct stat info {};
  ASSERT_EQ(stat(data.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions. The directory was created anew
  // during the save and must be open to its owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The new directory has to go first, because a rename onto a directory that is not empty fails.
  // Later tests in this process then find the old data again.
  std::filesystem::remove_all(data);
  ASSERT_EQ(std::rename(kept.c_str(), data.c_str()), 0);
}

TEST_F(FileDialogsTest, CancellingKeepsTheLastName) {
  forms::FileDialog dialog(app, forms::FileDialog::Kind::Open);
  dialog.initialDir = folder;
  dialog.fileName = "before";
  // No path stands for cancelling: execute() returns false and fileName keeps the value set above.
  auto answer = answerFileDialog(std::nullopt);
  EXPECT_FALSE(dialog.execute());
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(dialog.fileName, "before");
}

}  // namespace
}  // namespace tandrel::gui
