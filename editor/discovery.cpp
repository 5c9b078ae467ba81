// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "editor/discovery.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/stickfield.h"
#include "forms/shown_text.h"
#include "runtime/runner.h"

namespace tandrel {

namespace {

// What the lists get when the lister finds no joystick.
constexpr const char* kPlaceholderId = "empty:vendor=0x0000 product=0x000";
constexpr const char* kPlaceholderName = "Choose stick";

// The 36 stick boxes: the axes' first, then the buttons'.
std::vector<forms::ComboBox*> stickBoxes(const EditorTables& t) {
  std::vector<forms::ComboBox*> boxes(t.axdis_tab.begin(), t.axdis_tab.end());
  boxes.insert(boxes.end(), t.bu_tab.begin(), t.bu_tab.end());
  return boxes;
}

// The joystick a stick box has selected, by its index and its id in the old lists.
struct Choice {
  int index;
  std::string id;
};

std::optional<Choice> choiceOf(const forms::ComboBox& box, const std::vector<std::string>& ids) {
  const int index = box.itemIndex();
  if (index < 0 || index >= static_cast<int>(ids.size())) return std::nullopt;
  return Choice{index, ids[static_cast<size_t>(index)]};
}

// Where that joystick is in the new lists: at the same place if it still has that id there,
// else the first with that id; -1 once it is gone.
int placeOf(const Choice& choice, const std::vector<std::string>& ids) {
  if (choice.index < static_cast<int>(ids.size()) &&
      ids[static_cast<size_t>(choice.index)] == choice.id) {
    return choice.index;
  }
  for (size_t j = 0; j < ids.size(); ++j) {
    if (ids[j] == choice.id) return static_cast<int>(j);
  }
  return -1;
}

// The lister asks jscal for each stick's axis and button codes; without it the sticks still come,
// with empty codes, and nothing else would tell the user why.
constexpr const char* kJscalMissing =
    "jscal was not found on PATH: the joysticks are listed, but their axis and button codes stay "
    "empty until the joystick package is installed (apt install joystick).";

}  // namespace

Discovery::Discovery(const Controls& controls, const EditorTables& tables,
                     forms::Application& application)
    : c_(controls), t_(tables), application_(application) {}

void Discovery::getsticks(bool byActivation) {
  forms::Memo& tmpmemo = c_.tmpmemo;
  forms::ComboBox& joysticks = c_.joysticks;
  forms::ComboBox& tmpcombo = c_.tmpcombo;
  forms::ComboBox& tmpnames = c_.tmpnames;
  tmpmemo.clear();
  try {
    runscript("joyls.sh", "", tmpmemo);
  } catch (const std::runtime_error& error) {
    // Closing the error dialog makes the window active again, which runs discovery again: an
    // activation that fails as the discovery before it did says nothing, or the dialog would
    // come back for ever (as when $HOME/bin is not on PATH). A double click always reports.
    const bool repeated = byActivation && lastError_ == error.what();
    lastError_ = error.what();
    if (repeated) return;
    throw;
  }
  lastError_.clear();
  // A device name that is not UTF-8 is listed, shown and written into maps with U+FFFD.
  joysticks.assignItems(forms::showable(tmpmemo.lines()));
  if (joysticks.itemCount() == 0) {
    // Nothing attached: the boxes keep what they show, and the selector offers the placeholder,
    // once however often this runs.
    const auto& ids = tmpcombo.items();
    if (std::find(ids.begin(), ids.end(), kPlaceholderId) == ids.end()) {
      tmpcombo.addItem(kPlaceholderId);
      tmpnames.addItem(kPlaceholderName);
    }
    return;
  }

  // Rebuilding the lists empties every stick box; the joystick each had chosen is chosen again
  // afterwards, so that activating the window does not undo the user's work.
  const std::vector<forms::ComboBox*> boxes = stickBoxes(t_);
  std::vector<std::optional<Choice>> choices;
  for (const forms::ComboBox* box : boxes) choices.push_back(choiceOf(*box, tmpcombo.items()));

  // Each list is built whole and handed over at once: every change of a shown list costs its
  // widget a rebuild.
  c_.jsdisp.setLines(joysticks.items());
  std::vector<std::string> ids;
  std::vector<std::string> names;
  for (const std::string& line : joysticks.items()) {
    ids.push_back(stickfield(line, "vendor", ":"));
    names.push_back(stickname(line));
  }
  // The selector holds ids, which are alike for sticks of one maker: each shows its name beside.
  tmpcombo.replaceItems(std::move(ids), names);
  tmpnames.replaceItems(std::move(names));
  for (forms::ComboBox* box : boxes) box->replaceItems(tmpnames.items());

  for (size_t b = 0; b < boxes.size(); ++b) {
    if (choices[b]) boxes[b]->setItemIndex(placeOf(*choices[b], tmpcombo.items()));
  }

  if (!jscalNoteShown_ && !findOnPath("jscal")) {
    // Set first: closing the box activates the window again, which runs discovery again.
    jscalNoteShown_ = true;
    application_.messageBox(kJscalMissing);
  }
}

void Discovery::setdefaultstick() {
  const int j = c_.tmpcombo.itemIndex();
  if (j < 0) return;  // the user is typing, not choosing
  for (forms::ComboBox* box : stickBoxes(t_)) box->setItemIndex(j);
}

}  // namespace tandrel
