// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/metrics_sharing.h"

#include <dlfcn.h>
#include <pango/pango.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <mutex>

namespace forms::gtk {

namespace {

using GetMetrics = PangoFontMetrics* (*)(PangoContext*, const PangoFontDescription*,
                                         PangoLanguage*);

GetMetrics pangosOwn() {
  static const auto own =
      reinterpret_cast<GetMetrics>(dlsym(RTLD_NEXT, "pango_context_get_metrics"));
  if (!own) g_error("Pango's pango_context_get_metrics is not found");
  return own;
}

// What Pango's answer depends on. The fontset stands for the font map, the description as the
// font map matched it, the resolution, the transformation and the font options; it is held, so
// its address names it for as long as the answer is kept. The rest is how the sample is shaped.
struct Question {
  PangoFontset* fontset = nullptr;
  const PangoFontDescription* description = nullptr;
  PangoLanguage* language = nullptr;
  bool roundPositions = true;
  PangoDirection direction = PANGO_DIRECTION_LTR;
  PangoGravity gravity = PANGO_GRAVITY_SOUTH;
  PangoGravityHint gravityHint = PANGO_GRAVITY_HINT_NATURAL;
  std::array<double, 6> matrix{1, 0, 0, 1, 0, 0};

  bool operator==(const Question& other) const {
    return fontset == other.fontset && language == other.language &&
           roundPositions == other.roundPositions && direction == other.direction &&
           gravity == other.gravity && gravityHint == other.gravityHint && matrix == other.matrix &&
           pango_font_description_equal(description, other.description);
  }
};

// What was asked, with the kept copy of the description, and Pango's answer.
struct Answer {
  Question question;
  PangoFontDescription* description = nullptr;
  PangoFontMetrics* metrics = nullptr;
};

// A window uses a handful of fonts; the oldest answers go when more than this many are kept.
constexpr size_t kKept = 32;

struct Kept {
  std::mutex mutex;
  std::deque<Answer> answers;
  std::atomic<bool> on{true};
  std::atomic<long> shared{0};

  void drop(Answer& answer) {
    g_object_unref(answer.question.fontset);
    pango_font_description_free(answer.description);
    pango_font_metrics_unref(answer.metrics);
  }
  void clear() {
    std::lock_guard lock(mutex);
    for (Answer& answer : answers) drop(answer);
    answers.clear();
  }
};

Kept& kept() {
  static Kept* instance = new Kept;  // never destroyed: widgets may still ask while exiting
  return *instance;
}

std::array<double, 6> matrixOf(PangoContext* context) {
  const PangoMatrix* m = pango_context_get_matrix(context);
  if (!m) return {1, 0, 0, 1, 0, 0};
  return {m->xx, m->xy, m->yx, m->yy, m->x0, m->y0};
}

PangoFontMetrics* sharedMetrics(PangoContext* context, const PangoFontDescription* description,
                                PangoLanguage* language) {
  GetMetrics own = pangosOwn();
  Kept& k = kept();
  if (!k.on || !PANGO_IS_CONTEXT(context)) return own(context, description, language);
  if (!description) description = pango_context_get_font_description(context);
  if (!language) language = pango_context_get_language(context);
  PangoFontset* fontset = pango_font_map_load_fontset(pango_context_get_font_map(context), context,
                                                      description, language);
  if (!fontset) return own(context, description, language);
  Question question{.fontset = fontset,
                    .description = description,
                    .language = language,
                    .roundPositions = pango_context_get_round_glyph_positions(context) != FALSE,
                    .direction = pango_context_get_base_dir(context),
                    .gravity = pango_context_get_base_gravity(context),
                    .gravityHint = pango_context_get_gravity_hint(context),
                    .matrix = matrixOf(context)};
  {
    std::lock_guard lock(k.mutex);
    const auto known = std::find_if(k.answers.begin(), k.answers.end(), [&](const Answer& answer) {
      return answer.question == question;
    });
    if (known != k.answers.end()) {
      g_object_unref(fontset);
      ++k.shared;
      return pango_font_metrics_ref(known->metrics);
    }
  }
  PangoFontMetrics* metrics = own(context, description, language);
  if (!metrics) {
    g_object_unref(fontset);
    return metrics;
  }
  PangoFontDescription* copy = pango_font_description_copy(description);
  question.description = copy;
  std::lock_guard lock(k.mutex);
  if (k.answers.size() >= kKept) {
    k.drop(k.answers.front());
    k.answers.pop_front();
  }
  k.answers.push_back({question, copy, pango_font_metrics_ref(metrics)});
  return metrics;
}

}  // namespace

void setMetricsSharing(bool on) {
  kept().on = on;
  if (!on) kept().clear();
}

long sharedMetricsAnswers() { return kept().shared; }

}  // namespace forms::gtk

// Stands in for Pango's own (see the header); GTK's calls come here once the program exports it.
extern "C" PangoFontMetrics* pango_context_get_metrics(PangoContext* context,
                                                       const PangoFontDescription* desc,
                                                       PangoLanguage* language) {
  return forms::gtk::sharedMetrics(context, desc, language);
}
