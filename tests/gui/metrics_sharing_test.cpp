// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Font metrics kept once for all widgets: every kept answer is the one Pango gives for the same
// question, a question that differs in anything Pango's answer depends on gets an answer of its
// own, and GTK's own calls (a text entry's size request) are answered from what is kept.
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "forms/gtk/metrics_sharing.h"
#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

struct Figures {
  int ascent, descent, height, charWidth, digitWidth, underlinePosition, underlineThickness,
      strikethroughPosition, strikethroughThickness;
  bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << "ascent " << f.ascent << " descent " << f.descent << " height " << f.height
             << " char " << f.charWidth << " digit " << f.digitWidth << " underline "
             << f.underlinePosition << "/" << f.underlineThickness << " strikethrough "
             << f.strikethroughPosition << "/" << f.strikethroughThickness;
}

Figures ask(PangoContext* context, const char* font, const char* language) {
  PangoFontDescription* description = pango_font_description_from_string(font);
  PangoFontMetrics* m = pango_context_get_metrics(
      context, description, language ? pango_language_from_string(language) : nullptr);
  pango_font_description_free(description);
  Figures f{pango_font_metrics_get_ascent(m),
            pango_font_metrics_get_descent(m),
            pango_font_metrics_get_height(m),
            pango_font_metrics_get_approximate_char_width(m),
            pango_font_metrics_get_approximate_digit_width(m),
            pango_font_metrics_get_underline_position(m),
            pango_font_metrics_get_underline_thickness(m),
            pango_font_metrics_get_strikethrough_position(m),
            pango_font_metrics_get_strikethrough_thickness(m)};
  pango_font_metrics_unref(m);
  return f;
}

struct Sharing {
  explicit Sharing(bool on) { forms::gtk::setMetricsSharing(on); }
  ~Sharing() { forms::gtk::setMetricsSharing(true); }
};

// The contexts the questions are asked in: a widget's, and the same at twice its resolution.
struct Contexts {
  PangoContext* screen = gdk_pango_context_get();
  PangoContext* dense = gdk_pango_context_get();
  Contexts() {
    pango_cairo_context_set_resolution(dense, 2 * pango_cairo_context_get_resolution(screen));
  }
  ~Contexts() {
    g_object_unref(screen);
    g_object_unref(dense);
  }
};

struct Question {
  const char* font;
  const char* language;  // null: the context's
};
const std::vector<Question> kQuestions = {
    {"Sans 10", nullptr},   {"Sans 10", "en"},           {"Sans Bold 10", nullptr},
    {"Sans 20px", nullptr}, {"Monospace 12", nullptr},   {"Serif Italic 9", "de"},
    {"Sans 10", "ja"},      {"DejaVu Sans 10", nullptr}, {"Sans 10", nullptr},
};

TEST_F(GuiTest, KeptFontMetricsAreThoseThatPangoGivesForEveryQuestion) {
  std::vector<Figures> pangos, kept;
  {
    Sharing off(false);
    Contexts contexts;
    for (const Question& q : kQuestions) {
      pangos.push_back(ask(contexts.screen, q.font, q.language));
      pangos.push_back(ask(contexts.dense, q.font, q.language));
    }
  }
  const long sharedBefore = forms::gtk::sharedMetricsAnswers();
  Contexts contexts;
  // Twice over: the second round is answered from what the first kept.
  for (int round = 0; round < 2; ++round) {
    kept.clear();
    for (const Question& q : kQuestions) {
      kept.push_back(ask(contexts.screen, q.font, q.language));
      kept.push_back(ask(contexts.dense, q.font, q.language));
    }
    ASSERT_EQ(kept.size(), pangos.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      const Question& q = kQuestions[i / 2];
      EXPECT_EQ(kept[i], pangos[i]) << "round " << round << ": " << q.font << " in "
                                    << (q.language ? q.language : "the context's language")
                                    << (i % 2 ? " at twice the resolution" : "");
    }
  }
  // The repeated question of the first round, and all eighteen of the second.
  EXPECT_GE(forms::gtk::sharedMetricsAnswers() - sharedBefore, 19);
  // A twice-as-dense screen is not answered with the other's figures.
  EXPECT_NE(kept[0].height, kept[1].height);
}

TEST_F(GuiTest, TextEntriesGetTheirFontMetricsFromWhatIsKept) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  for (int i = 0; i < 3; ++i) gtk_box_pack_start(GTK_BOX(box), gtk_entry_new(), FALSE, FALSE, 0);
  const long before = forms::gtk::sharedMetricsAnswers();
  gtk_widget_show_all(window);
  forms::gtk::testing::pumpEvents();
  // Each entry asks when its size is requested; all but the first are answered from the first.
  EXPECT_GE(forms::gtk::sharedMetricsAnswers() - before, 2);
  gtk_widget_destroy(window);
}

}  // namespace
}  // namespace tandrel::gui
