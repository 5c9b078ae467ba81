// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/memo_scroll_bars.h"

namespace forms::gtk {

namespace {

// What the decision needs to know of a memo, in screen pixels.
struct MemoMeasures {
  long lines = 0;      // lines of the text, an empty last one included
  int lineHeight = 0;  // the font's ascent plus descent, rounded down
  int height = 0;      // the memo's whole height, frame included
  bool wrapsWords = false;
  bool wordsFit = false;  // every word is narrower than the text's width beside a vertical bar
};

struct ScrollBarPolicies {
  GtkPolicyType horizontal = GTK_POLICY_AUTOMATIC;
  GtkPolicyType vertical = GTK_POLICY_AUTOMATIC;
};

// No ASCII glyph of a text font is wider than twice the font's line height: a word of ASCII
// characters fewer than the width holds at that is not measured. Other words always are (some
// ligatures and symbols are several ems wide).
constexpr int kGlyphWidthInLineHeights = 2;
constexpr int kWidthToSpare = 4;

int lineHeightOf(GtkWidget* view) {
  PangoContext* context = gtk_widget_get_pango_context(view);
  PangoFontMetrics* metrics = pango_context_get_metrics(
      context, gtk_widget_get_style(view)->font_desc, pango_context_get_language(context));
  const int height = PANGO_PIXELS_FLOOR(pango_font_metrics_get_ascent(metrics) +
                                        pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  return height;
}

// The width a line of the view gets beside a vertical bar: the memo's less its frame, the bar,
// the margins and the cursor's pixel, and a few pixels more, so that a word that only just fits
// is left to the scrolled window.
int textWidthOf(GtkScrolledWindow* scroll, GtkTextView* view, int width) {
  GtkRequisition bar{};
  gtk_widget_size_request(gtk_scrolled_window_get_vscrollbar(scroll), &bar);
  gint spacing = 0;
  gtk_widget_style_get(GTK_WIDGET(scroll), "scrollbar-spacing", &spacing, nullptr);
  return width - 2 * gtk_widget_get_style(GTK_WIDGET(scroll))->xthickness - bar.width - spacing -
         gtk_text_view_get_left_margin(view) - gtk_text_view_get_right_margin(view) -
         2 * static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(view))) - 1 -
         kWidthToSpare;
}

class WordMeasure {
 public:
  WordMeasure(GtkWidget* view, int textWidth, int lineHeight)
      : view_(view),
        textWidth_(textWidth),
        longestUnmeasured_(textWidth / (kGlyphWidthInLineHeights * lineHeight)) {}
  ~WordMeasure() {
    if (layout_) g_object_unref(layout_);
  }
  WordMeasure(const WordMeasure&) = delete;
  WordMeasure& operator=(const WordMeasure&) = delete;

  bool fits(std::string_view word, bool ascii) {
    if (ascii && static_cast<long>(word.size()) <= longestUnmeasured_) return true;
    if (!layout_) layout_ = gtk_widget_create_pango_layout(view_, nullptr);
    pango_layout_set_text(layout_, word.data(), static_cast<int>(word.size()));
    int width = 0;
    pango_layout_get_pixel_size(layout_, &width, nullptr);
    return width <= textWidth_;
  }

 private:
  GtkWidget* view_;
  int textWidth_;
  long longestUnmeasured_;
  PangoLayout* layout_ = nullptr;
};

bool isBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Counts the lines, and measures the words too long to be sure of until one does not fit.
void measureText(std::string_view text, WordMeasure& words, MemoMeasures& m) {
  m.lines = 1;
  m.wordsFit = true;
  size_t start = 0;
  bool ascii = true;
  for (size_t i = 0; i <= text.size(); ++i) {
    const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : '\n';
    if (!isBlank(c)) {
      if (c >= 0x80) ascii = false;
      continue;
    }
    if (c == '\n' && i < text.size()) ++m.lines;
    if (i > start && m.wordsFit) m.wordsFit = words.fits(text.substr(start, i - start), ascii);
    start = i + 1;
    ascii = true;
  }
}

ScrollBarPolicies foreseenPolicies(const MemoMeasures& m) {
  if (m.lineHeight <= 0 || m.height <= 0) return {};
  // Wrapped or not, every line is at least one line height high.
  const bool tooHigh = m.lines * m.lineHeight > m.height;
  // Wrapping words breaks a line only between words: a word wider than the line sticks out.
  if (tooHigh && m.wrapsWords && m.wordsFit) return {GTK_POLICY_NEVER, GTK_POLICY_ALWAYS};
  return {};
}

}  // namespace

void foreseeScrollBars(GtkScrolledWindow* scroll, GtkTextView* view, std::string_view text) {
  MemoMeasures m;
  int width = -1;
  gtk_widget_get_size_request(GTK_WIDGET(scroll), &width, &m.height);
  m.wrapsWords = gtk_text_view_get_wrap_mode(view) == GTK_WRAP_WORD;
  if (width > 0 && m.height > 0 && m.wrapsWords) {
    m.lineHeight = lineHeightOf(GTK_WIDGET(view));
    if (m.lineHeight > 0) {
      WordMeasure words(GTK_WIDGET(view), textWidthOf(scroll, view, width), m.lineHeight);
      measureText(text, words, m);
    }
  }
  const ScrollBarPolicies wanted = foreseenPolicies(m);
  GtkPolicyType horizontal = GTK_POLICY_AUTOMATIC, vertical = GTK_POLICY_AUTOMATIC;
  gtk_scrolled_window_get_policy(scroll, &horizontal, &vertical);
  if (horizontal != wanted.horizontal || vertical != wanted.vertical) {
    gtk_scrolled_window_set_policy(scroll, wanted.horizontal, wanted.vertical);
  }
}

}  // namespace forms::gtk
