// The map file writer: the axis rows, both button layers and the shift button as a joymap map.
#include <stdexcept>
#include <string>

#include "app/workspace.h"
#include "editor/translatekeys.h"
#include "forms/application.h"
#include "forms/textfile.h"
#include "mapfile/map_caption.h"
#include "mapfile/map_check.h"
#include "mapfile/map_lines.h"
#include "ui/tjsctl.h"

namespace tandrel {

namespace {

// Entry `position` of a device list (tmpcombo: stick ids, tmpnames: names). Discovery gives the
// stick boxes the same devices in the same order, so a box's selection is a position here.
const std::string& deviceEntry(const forms::ComboBox& list, int position) {
  if (position >= list.itemCount()) {
    throw std::out_of_range("No device " + std::to_string(position) + " in " + list.name());
  }
  return list.items()[static_cast<size_t>(position)];
}

// A button of the editor is chosen as the shift button ("none" is no button).
bool hasShiftButton(const Tjsctl& w) {
  const int shift = w.shiftbtn.itemIndex();
  return shift >= 0 && shift < kRows;
}

void addAxisLines(Tjsctl& w) {
  for (int n = 0; n < kRows; ++n) {
    const int stick = w.axdis_tab[n]->itemIndex();
    if (stick < 0) continue;
    const forms::ComboBox& source = *w.src_tab[n];
    if (source.itemIndex() < 0) {
      throw std::runtime_error("Axis " + std::to_string(n) + " has no source axis selected");
    }
    const std::string& sourceText = source.items()[static_cast<size_t>(source.itemIndex())];
    // joymap rejects a whole map that holds src=none, so such an axis is off, as one without a
    // stick is.
    if (sourceText == "none") continue;
    const AxisEntry entry{.axis = n,
                          .stickId = deviceEntry(w.tmpcombo, stick),
                          .deviceName = deviceEntry(w.tmpnames, stick),
                          .source = sourceText,
                          .deadzone = w.dz_tab[n]->text(),
                          .inverted = w.Invertax.checked(n)};
    w.damap.addLine(axisLine(entry));
    // Holding the shift button would otherwise stop every axis.
    if (hasShiftButton(w)) w.damap.addLine(axisLine(entry, Layer::Shifted));
  }
}

// The lines of the layer the rows show; the stick boxes and the shift button serve both layers.
void addButtonLines(Tjsctl& w, Layer layer, const forms::CheckGroup& active) {
  for (int n = 0; n < kRows; ++n) {
    const int stick = w.bu_tab[n]->itemIndex();
    if (!active.checked(n) || stick < 0) continue;
    // A row read back from a map has its sequence but no code until translated; written as it
    // stands it would type nothing.
    const bool keyboard = w.keybut_tab[n]->checked();
    if (keyboard && w.kbdcode_tab[n]->text().empty()) {
      w.setKeyCode(n, translatekeys(w.kbdinp_tab[n]->text()));
    }
    w.damap.addLine(buttonLine(layer, {.button = n,
                                       .stickId = deviceEntry(w.tmpcombo, stick),
                                       .deviceName = deviceEntry(w.tmpnames, stick),
                                       .keyboard = keyboard,
                                       .code = w.kbdcode_tab[n]->text(),
                                       .keySequence = w.kbdinp_tab[n]->text(),
                                       .shiftButton = w.shiftbtn.itemIndex() == n}));
  }
}

bool confirmMapSave(forms::Application& application, const std::vector<MapFinding>& findings) {
  if (findings.empty()) return true;
  std::string text = "joymap would not run this map as the editor shows it.\n\n";
  for (const std::string& line : findingsReport(findings)) text += line + "\n";
  return application.confirm(text, "Save anyway", "Cancel");
}

}  // namespace

void Tjsctl::damapDblClick(forms::Control&) {
  damap.clear();
  if (tmpcombo.itemCount() == 0) {
    damap.addLine(std::string(kNoDevicesLine));
    return;
  }
  for (std::string& line : mapHeaderLines(deviceEntry(tmpnames, 0))) damap.addLine(std::move(line));
  // The axis lines come first: a deadzone or a source that fails ends the save before any bank
  // is touched.
  addAxisLines(*this);

  // Each layer is brought into the rows in turn; the one on show is banked first so that its
  // unsaved edits are written, and comes back at the end.
  const int shown = shftyn.checked() ? 1 : 0;
  savebank(shown);
  restorebank(0);
  addButtonLines(*this, Layer::Unshifted, normbtns);
  savebank(0);  // with the codes translated for writing
  if (shiftbtn.itemIndex() >= 0) {
    restorebank(1);
    addButtonLines(*this, Layer::Shifted, shftbtns);
    savebank(1);
  }
  restorebank(shown);
}

void Tjsctl::savemapbutClick(forms::Control& sender) {
  savemap.initialDir = workspace().datadir;
  if (savemap.execute()) {
    damapDblClick(sender);
    const std::string text = forms::joinLines(damap.lines());
    // A map joymap would refuse or cut is written only when the user says so.
    if (!confirmMapSave(application(), checkMap(text))) return;
    // A failure leaves the map that was there before, whole: no half-written file.
    forms::writeTextFileAtomically(savemap.fileName, text);
  }
  // After a cancel the dialog still holds the name chosen last, or none.
  setCaption(mapCaption(savemap.fileName, " (map)"));
}

}  // namespace tandrel
