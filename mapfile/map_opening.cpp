// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Which reader takes a map, and the reading of maps this program did not write: what the editor
// can show goes into the rows and banks as the extractor's answers would put it, the rest is kept
// and told.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "forms/application.h"
#include "forms/shown_text.h"
#include "forms/textfile.h"
#include "mapfile/map_caption.h"
#include "mapfile/map_language.h"
#include "mapfile/map_origin.h"
#include "mapfile/map_readers.h"

namespace tandrel {

namespace {

// At most this many lines are named in the message; the rest are counted.
constexpr size_t kLinesTold = 20;

std::optional<std::string> mapText(const std::string& path) {
  try {
    return forms::readTextFile(path);
  } catch (const std::runtime_error&) {
    // What cannot be read goes to the extractor, whose answers are then empty, as before.
    return std::nullopt;
  }
}

// The editor's lines of a saved map in a file of their own, for the extractor: it picks words
// by their position and would take kept lines for the editor's. Removed with the object.
class EditorLinesCopy {
 public:
  explicit EditorLinesCopy(std::string_view text) {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir && *dir ? dir : "/tmp") + "/tandrelui-map-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("Cannot make a temporary copy of the map in " + name);
    path_ = name;
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n <= 0) {
        ::close(fd);
        ::unlink(path_.c_str());
        throw std::runtime_error("Cannot write the temporary copy of the map " + path_);
      }
      done += static_cast<size_t>(n);
    }
    ::close(fd);
  }
  ~EditorLinesCopy() { ::unlink(path_.c_str()); }
  EditorLinesCopy(const EditorLinesCopy&) = delete;
  EditorLinesCopy& operator=(const EditorLinesCopy&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

bool comesWith(MapPart line, MapPart part) { return line == part || line == MapPart::WholeMap; }

}  // namespace

void MapReaders::openMap(const std::string& path, MapPart part) {
  const bool sticks = part == MapPart::Axes;
  const std::optional<std::string> text = mapText(path);
  if (!text) {
    sticks ? extractSticks(path, path) : extractButtons(path, path);
    return;
  }
  const joymap::ParsedMap parsed = joymap::parseMap(*text);
  if (!writtenByThisProgram(parsed)) {
    const ImportedMap map =
        importMap(parsed, [this](const std::string& id) { return findstick(id); });
    sticks ? importSticks(map, path) : importButtons(map, path);
    return;
  }
  // A map saved with kept lines: the extractor reads the editor's lines alone, the kept ones
  // come back as they stand. Without such lines, the part read keeps nothing.
  const std::optional<KeptSection> section = keptSectionOf(*text, parsed);
  std::vector<UnshownLine> kept;
  bool read = false;
  if (section) {
    const EditorLinesCopy copy(std::string_view(*text).substr(0, section->editorBytes));
    read = sticks ? extractSticks(copy.path(), path) : extractButtons(copy.path(), path);
    for (const KeptLine& line : section->lines) kept.push_back({line, {}});
  } else {
    read = sticks ? extractSticks(path, path) : extractButtons(path, path);
  }
  if (sticks && !read) {
    // No axis line of the editor's: the axes are as an import of the kept lines alone leaves
    // them, or, without kept axis lines either, nothing changes.
    ImportedMap none;
    for (const UnshownLine& line : kept) none.hasAxisLines |= line.kept.part == MapPart::Axes;
    none.unshown = std::move(kept);
    importSticks(none, path);
    return;
  }
  // A button load has reset the buttons in any case.
  keep(path, part, kept);
}

void MapReaders::importSticks(const ImportedMap& map, const std::string& path) {
  // As with the extractor, a map without axis lines changes nothing.
  if (!map.hasAxisLines) return;
  editor_.reseteditor(1);
  forms::CheckGroup& inverted = editor_.controls().Invertax;
  for (int n = 0; n < kRows; ++n) {
    const std::optional<ImportedAxis>& axis = map.axes[static_cast<size_t>(n)];
    t_.axdis_tab[n]->setItemIndex(axis ? axis->stick : -1);
    t_.dz_tab[n]->setText(std::to_string(axis ? axis->deadzone : 0));
    inverted.setChecked(n, axis && axis->inverted);
    t_.src_tab[n]->setItemIndex(axis ? axis->source : n);
  }
  c_.window.setCaption(mapCaption(path, " (sticks)"));
  keep(path, MapPart::Axes, map.unshown);
}

void MapReaders::importButtons(const ImportedMap& map, const std::string& path) {
  const Editor::Controls& layers = editor_.controls();
  editor_.reseteditor(2);
  forms::CheckGroup* active[] = {&layers.normbtns, &layers.shftbtns};
  // Each layer through the rows into its bank, the shifted one first so that the unshifted one
  // is left on show.
  for (int layer : {1, 0}) {
    for (int n = 0; n < kRows; ++n) {
      const auto& button = map.layers[static_cast<size_t>(layer)][static_cast<size_t>(n)];
      t_.keybut_tab[n]->setChecked(button && button->keyboard);
      t_.kbdinp_tab[n]->setText(button ? button->keys : "");
      active[layer]->setChecked(n, button.has_value());
    }
    editor_.savebank(layer);
  }
  for (int n = 0; n < kRows; ++n)
    t_.bu_tab[n]->setItemIndex(map.buttonSticks[static_cast<size_t>(n)]);
  if (map.shiftButton >= 0) layers.shiftbtn.setItemIndex(map.shiftButton);
  layers.shftyn.setCaption("Not shifted");
  layers.shftyn.setTextColour(forms::kBlue);
  layers.shftbtns.setTextColour(forms::kBlue);
  showLoadedCodes();
  if (map.hasButtonLines) c_.window.setCaption(mapCaption(path));
  keep(path, MapPart::Buttons, map.unshown);
}

void MapReaders::keep(const std::string& path, MapPart part,
                      const std::vector<UnshownLine>& lines) {
  std::vector<KeptLine> kept;
  std::vector<std::string> told;
  for (const UnshownLine& line : lines) {
    if (!comesWith(line.kept.part, part)) continue;
    kept.push_back(line.kept);
    if (line.kept.comment) continue;
    std::string entry = "line " + std::to_string(line.kept.line) + ": " +
                        forms::showable(forms::withVisibleControls(line.kept.text));
    if (!line.why.empty()) entry += "\n    (" + line.why + ")";
    told.push_back(std::move(entry));
  }
  kept_.replace(path, part, kept);
  if (told.empty()) return;
  std::string text =
      "The editor cannot show " +
      (told.size() == 1 ? std::string("one line") : std::to_string(told.size()) + " lines") +
      " of " + path +
      ". They are kept and written back unchanged, after the editor's own lines, "
      "when you save the map.\n";
  for (size_t i = 0; i < told.size() && i < kLinesTold; ++i) text += "\n" + told[i];
  if (told.size() > kLinesTold) {
    text += "\n… and " + std::to_string(told.size() - kLinesTold) + " more";
  }
  c_.window.application().messageBox(text);
}

}  // namespace tandrel
