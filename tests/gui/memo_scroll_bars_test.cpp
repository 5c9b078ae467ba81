// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A memo's scroll bars are those a scrolled window that decides them itself shows for the same
// text, whether the memo decided them in advance (a text certainly too high, with no word too
// wide) or left them to the scrolled window; and the memo decides in advance exactly then.
#include <string>
#include <vector>

#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::pumpEvents;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::widgetOf;

std::vector<std::string> numbered(int count, const std::string& text = "line") {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(text + " " + std::to_string(i));
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// What the user sees of a memo's scrolling.
struct Bars {
  bool vertical = false, horizontal = false;
  int textWidth = 0, textHeight = 0;
  bool operator==(const Bars&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bars& b) {
  return out << "vertical bar " << b.vertical << ", horizontal bar " << b.horizontal << ", text "
             << b.textWidth << "x" << b.textHeight;
}

Bars barsOf(GtkWidget* scroll) {
  GtkScrolledWindow* s = GTK_SCROLLED_WINDOW(scroll);
  GtkAllocation text{};
  gtk_widget_get_allocation(gtk_bin_get_child(GTK_BIN(scroll)), &text);
  return {gtk_widget_get_visible(gtk_scrolled_window_get_vscrollbar(s)) != FALSE,
          gtk_widget_get_visible(gtk_scrolled_window_get_hscrollbar(s)) != FALSE, text.width,
          text.height};
}

bool decidedInAdvance(GtkWidget* scroll) {
  GtkPolicyType horizontal, vertical;
  gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(scroll), &horizontal, &vertical);
  return horizontal != GTK_POLICY_AUTOMATIC || vertical != GTK_POLICY_AUTOMATIC;
}

// A plain scrolled window with a text view, built as a memo is, that decides its bars itself.
class Reference {
 public:
  Reference(int width, int height, bool wrap, const std::string& text) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(window_), fixed);
    scroll_ = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll_), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll_), GTK_SHADOW_IN);
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), 3);
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), 3);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), wrap ? GTK_WRAP_WORD : GTK_WRAP_NONE);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), text.c_str(), -1);
    gtk_container_add(GTK_CONTAINER(scroll_), view);
    gtk_widget_set_size_request(scroll_, width, height);
    gtk_fixed_put(GTK_FIXED(fixed), scroll_, 0, 0);
    gtk_widget_show_all(window_);
    pumpEvents();
  }
  ~Reference() { gtk_widget_destroy(window_); }
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;
  Bars bars() const { return barsOf(scroll_); }

 private:
  GtkWidget* window_;
  GtkWidget* scroll_;
};

class MemoForm : public forms::Form {
 public:
  explicit MemoForm(forms::Application& application)
      : Form(application, "memoForm"), memo(add<forms::Memo>("memo")) {
    setCaption("Memo");
    setBounds({100, 80, 300, 200});
    memo.setBounds({8, 8, kWidth, kHeight});
  }
  static constexpr int kWidth = 200, kHeight = 80;
  forms::Memo& memo;
};

struct Case {
  const char* what;
  std::vector<std::string> lines;
  bool wrap;
  bool inAdvance;
};

TEST_F(GuiTest, MemoScrollBarsAreThoseTheScrolledWindowWouldChoose) {
  const std::string tooWide(80, 'w');
  const std::string wraps = "a line of many words that the memo wraps over several lines";
  const std::vector<Case> cases = {
      {"many short lines", numbered(12), true, true},
      {"two lines that fit", numbered(2), true, false},
      {"many lines, one word wider than the memo",
       [&] {
         auto lines = numbered(12);
         lines.push_back(tooWide);
         return lines;
       }(),
       true, false},
      {"many lines, one accented word wider than the memo",
       [&] {
         auto lines = numbered(12);
         std::string word;
         for (int i = 0; i < 60; ++i) word += "\u00e9";
         lines.push_back(word);
         return lines;
       }(),
       true, false},
      {"many lines, not wrapped", numbered(12), false, false},
      {"few lines that wrap into many", {wraps, wraps, wraps}, true, false},
      {"many lines of long words that fit", numbered(12, "abcdefghijklmnopqrstu"), true, true},
  };
  for (const Case& c : cases) {
    MemoForm form(app);
    form.memo.setWordWrap(c.wrap);
    form.memo.setLines(c.lines);
    widgetset().attach(form);
    ASSERT_TRUE(showAndActivate(form)) << c.what;
    pumpEvents();
    GtkWidget* scroll = gtk_widget_get_parent(widgetOf(form.memo));
    Reference reference(MemoForm::kWidth, MemoForm::kHeight, c.wrap, joined(c.lines));
    EXPECT_EQ(barsOf(scroll), reference.bars()) << c.what;
    EXPECT_EQ(decidedInAdvance(scroll), c.inAdvance) << c.what;
    widgetset().detach(form);
  }
}

// The decision follows the text and the memo's size: new lines from the program, text typed by
// the user, and new bounds.
TEST_F(GuiTest, MemoScrollBarsFollowTheText) {
  MemoForm form(app);
  form.memo.setLines(numbered(12));
  widgetset().attach(form);
  ASSERT_TRUE(showAndActivate(form));
  GtkWidget* scroll = gtk_widget_get_parent(widgetOf(form.memo));
  ASSERT_TRUE(decidedInAdvance(scroll));

  form.memo.setLines(numbered(2));
  pumpEvents();
  EXPECT_FALSE(decidedInAdvance(scroll));
  EXPECT_EQ(barsOf(scroll),
            Reference(MemoForm::kWidth, MemoForm::kHeight, true, joined(numbered(2))).bars());

  gtk_test_text_set(widgetOf(form.memo), joined(numbered(12)).c_str());
  pumpEvents();
  EXPECT_TRUE(decidedInAdvance(scroll));
  EXPECT_EQ(barsOf(scroll),
            Reference(MemoForm::kWidth, MemoForm::kHeight, true, joined(numbered(12))).bars());

  // Made tall enough for its twelve lines, the memo leaves the bars to the scrolled window again.
  constexpr int kTall = 400;
  form.memo.setBounds({8, 8, MemoForm::kWidth, kTall});
  pumpEvents();
  EXPECT_FALSE(decidedInAdvance(scroll));
  EXPECT_EQ(barsOf(scroll), Reference(MemoForm::kWidth, kTall, true, joined(numbered(12))).bars());
  widgetset().detach(form);
}

// The program's own write of new lines is one change to the memo, decided once: the emptied
// buffer that GTK passes through on the way is no text of the memo's, and deciding the bars for
// it would turn them automatic and back, each time queueing a new layout of the window.
TEST_F(GuiTest, AProgramWriteDecidesTheBarsForItsTextAlone) {
  MemoForm form(app);
  form.memo.setLines(numbered(12));
  widgetset().attach(form);
  ASSERT_TRUE(showAndActivate(form));
  GtkWidget* scroll = gtk_widget_get_parent(widgetOf(form.memo));
  ASSERT_TRUE(decidedInAdvance(scroll));
  int policyChanges = 0;
  const gulong watch =
      g_signal_connect_swapped(scroll, "notify::vscrollbar-policy",
                               G_CALLBACK(+[](int* count) { ++*count; }), &policyChanges);
  form.memo.setLines(numbered(14, "other"));
  pumpEvents();
  g_signal_handler_disconnect(scroll, watch);
  EXPECT_TRUE(decidedInAdvance(scroll));
  EXPECT_EQ(policyChanges, 0);
  widgetset().detach(form);
}

}  // namespace
}  // namespace tandrel::gui
