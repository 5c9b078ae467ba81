// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "editor/source_cue.h"

namespace tandrel {

namespace {

// "0 to 23, or none": the list's items, which run from the first number to the last and end
// with the word that turns the axis off.
std::string choices(const forms::ComboBox& source) {
  const auto& items = source.items();
  if (items.empty()) return "nothing: the list is empty";
  if (items.size() < 3) return items.front() + (items.size() == 2 ? " or " + items.back() : "");
  return items.front() + " to " + items[items.size() - 2] + ", or " + items.back();
}

}  // namespace

std::string sourceProblem(const forms::ComboBox& source) {
  if (source.itemIndex() >= 0) return {};
  const std::string pick = "type or pick " + choices(source);
  if (source.text().empty()) return "No source axis: " + pick + ".";
  return "\"" + source.text() + "\" is no source axis: " + pick + ".";
}

void showSourceCue(forms::ComboBox& source, const std::string& hint) {
  const std::string problem = sourceProblem(source);
  source.setTextColour(problem.empty() ? forms::kDefaultColour : forms::kRed);
  source.setHint(problem.empty() ? hint : hint + "\n" + problem);
}

std::string missingSourceMessage(const forms::ComboBox& source, int axis) {
  // The row's label names the box first, as the window shows it: "Z | 2 Throttle".
  const auto& labels = source.labelledBy();
  const std::string row = !labels.empty() && !labels.front()->shownCaption().empty()
                              ? labels.front()->shownCaption()
                              : "Axis " + std::to_string(axis);
  std::string message = "\"" + row + "\" has no source axis selected";
  const std::string problem = sourceProblem(source);
  return problem.empty() ? message : message + ". " + problem;
}

}  // namespace tandrel
