// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "ui/tjsctl.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "editor/source_cue.h"
#include "mapfile/map_check.h"
#include "ui/main_window_texts.h"
#include "ui/tstickmon.h"
#include "ui/tstickpic.h"

namespace tandrel {

namespace {

// Connects the main window's controls to its handlers from two constant tables, one for controls
// found by name and one for the parts of each button row. The constructor first builds the job
// classes, then wireEvents walks both tables, eventOf picks the event an entry asks for, and a
// small lambda calls the handler on the window. Changing what a control does is therefore mostly a
// matter of editing a table entry.
enum class On { Activate, Click, DoubleClick, Change, Key };

// The event wiring of the main window: the controls that stand alone, by name, and the
// controls of each button row, bound with the row's number.
template <typename Handler>
struct Wiring {
  const char* control;
  On event;
  // A pointer to member carries no default arguments, so row handlers need their own type and
  // always get the row passed.
  Handler handler;
  // The key of On::Key, as X names it, and whether Ctrl goes with it.
  const char* key = nullptr;
  bool ctrl = false;
};
using Single = Wiring<void (Tjsctl::*)(forms::Control&)>;

constexpr Single kWiring[] = {
    {"jsctl", On::Activate, &Tjsctl::getsticks},
    {"jsdisp", On::DoubleClick, &Tjsctl::getsticks},
    {"joysticks", On::DoubleClick, &Tjsctl::getsticks},
    {"tmpcombo", On::Change, &Tjsctl::setdefaultstick},
    {"shftyn", On::Click, &Tjsctl::shftynChange},
    {"resettandrel", On::Click, &Tjsctl::resettandrelClick},
    {"translate_btns", On::Click, &Tjsctl::translate_btnsClick},
    {"savemapbut", On::Click, &Tjsctl::savemapbutClick},
    {"damap", On::DoubleClick, &Tjsctl::damapDblClick},
    {"loadmapbut", On::Click, &Tjsctl::loadmapbutClick},
    {"loadsticks", On::Click, &Tjsctl::loadstickmap},
    {"loadmap", On::Click, &Tjsctl::loadmapClick},
    {"exitmap", On::Click, &Tjsctl::exitmapClick},
    {"rungame", On::DoubleClick, &Tjsctl::rungameDblClick},
    {"gamelist", On::DoubleClick, &Tjsctl::savegamelist},
    {"showUIhelp", On::Click, &Tjsctl::showhelpscreen},
    {"showlic", On::Click, &Tjsctl::showlicClick},
    {"stickmon", On::Click, &Tjsctl::showmonitor},
    // Keys that do what a double click does.
    {"jsctl", On::Key, &Tjsctl::getsticks, "F5"},
    {"jsctl", On::Key, &Tjsctl::showmonitor, "m", true},
    {"rungame", On::Key, &Tjsctl::rungameDblClick, "Return"},
    {"gamelist", On::Key, &Tjsctl::savegamelist, "s", true},
};

// The handlers of a button row's controls, bound with the row's number.
using InRow = Wiring<void (Tjsctl::*)(forms::Control&, int)>;
struct RowWiring {
  forms::Control& (*part)(const ButtonRow&);
  // The control name in here is not read when wiring; part alone picks the target.
  InRow wiring;
};

// The written return type matters: without it the lambdas would return by value and not fit the
// pointer in part.
constexpr RowWiring kRowWiring[] = {
    {[](const ButtonRow& r) -> forms::Control& { return r.keyboard; },
     {"keybut", On::Change, &Tjsctl::keybutXChange}},
    {[](const ButtonRow& r) -> forms::Control& { return r.sequence; },
     {"kbdinp", On::DoubleClick, &Tjsctl::kbdinpXchange}},
    {[](const ButtonRow& r) -> forms::Control& { return r.code; },
     {"kbdcode", On::Change, &Tjsctl::kbdcodeXChange}},
    {[](const ButtonRow& r) -> forms::Control& { return r.sequence; },
     {"kbdinp", On::Key, &Tjsctl::kbdinpXchange, "Return"}},
};

template <typename Handler>
forms::Event& eventOf(forms::Control& control, const Wiring<Handler>& wiring) {
  switch (wiring.event) {
    case On::Key:
      return control.onKey({wiring.key, wiring.ctrl});
    case On::Activate:
      // The cast is unchecked, so an Activate entry must name a form.
      return static_cast<forms::Form&>(control).onActivate;
    case On::Click:
      return control.onClick;
    case On::DoubleClick:
      return control.onDoubleClick;
    case On::Change:
      break;
  }
  return control.onChange;
}

// What joymap would make of a code field's text, and what its row's key sequence loses on the
// way there, as the field's tooltip's last line.
std::string codeProblem(const std::string& code, const std::string& keySequence) {
  const std::vector<MapFinding> findings = checkKeyCode(code, keySequence);
  return findings.empty() ? std::string() : describeFinding(findings.front());
}

// What the map checks know beyond a map's text: the codes of the joysticks in the joystick list,
// and the files an include or code line names, looked for from this program's folder, where the
// loader it starts begins too.
MapCheckContext mapCheckContext(const std::vector<std::string>& stickLines) {
  MapCheckContext context;
  for (const std::string& line : stickLines) {
    if (std::optional<StickCodes> codes = stickCodesOf(line)) context.sticks.push_back(*codes);
  }
  context.fileExists = [](const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  };
  return context;
}

}  // namespace

Tjsctl::Tjsctl(forms::Application& application, const Workspace& workspace)
    : MainWindowControls(application),
      workspace_(workspace),
      editor_({shftyn, normbtns, shftbtns, Invertax, shiftbtn}, *this, codeProblem),
      discovery_({tmpmemo, joysticks, jsdisp, tmpcombo, tmpnames}, *this, application),
      writer_({*this, damap, tmpcombo, tmpnames, savemap}, *this, editor_, kept_, workspace),
      readers_({Mapfile, *this, tmpcombo, Openmap}, *this, editor_, kept_, workspace),
      launcher_({gamelist, rungame, Openmap}, workspace, application),
      installer_({joylsscript, getmapscript, runitscript}, workspace, application) {
  wireEvents();
  const MapCheckSource checkContext = [this] { return mapCheckContext(joysticks.items()); };
  writer_.setCheckContext(checkContext);
  launcher_.setCheckContext(checkContext);
  writer_.saved = [this](const std::string& path) { mapSaved(path); };
  application.setUnsavedWork([this] { return unsavedEdits_; });
}

// The application may outlive the window: it asks no longer.
Tjsctl::~Tjsctl() { application().setUnsavedWork({}); }

void Tjsctl::wireEvents() {
  for (const Single& w : kWiring) {
    forms::Control& target = w.control == name() ? *this : control<forms::Control>(w.control);
    eventOf(target, w).connect(
        [this, h = w.handler](forms::Control& sender) { (this->*h)(sender); });
  }
  onUserEdit.connect([this](forms::Control& edited) { noteUserEdit(edited); });
  for (int n = 0; n < kRows; ++n) {
    axisRows()[static_cast<size_t>(n)].source.onChange.connect(
        [this, n](forms::Control& sender) { srcXChange(sender, n); });
  }
  for (const RowWiring& r : kRowWiring) {
    for (int n = 0; n < kRows; ++n) {
      forms::Control& target = r.part(buttonRows()[static_cast<size_t>(n)]);
      eventOf(target, r.wiring).connect([this, h = r.wiring.handler, n](forms::Control& sender) {
        (this->*h)(sender, n);
      });
    }
  }
}

void Tjsctl::srcXChange(forms::Control&, int row) {
  if (row < 0 || row >= kRows) return;
  showSourceCue(*src_tab[row], texts::sourceHint(row));
}

void Tjsctl::showSourceCues() {
  for (int n = 0; n < kRows; ++n) srcXChange(*this, n);
}

void Tjsctl::reseteditor(int mode) {
  editor_.reseteditor(mode);
  showSourceCues();
}

void Tjsctl::loadstickmap(forms::Control&) {
  // Also when reading fails half way: the boxes show what they hold.
  struct Cues {
    Tjsctl& window;
    ~Cues() { window.showSourceCues(); }
  } cues{*this};
  readers_.loadstickmap();
}

// The game launcher and the joystick memo hold no part of the mapping.
void Tjsctl::noteUserEdit(const forms::Control& control) {
  constexpr std::string_view kNotMapping[] = {"gamelist", "rungame", "jsdisp"};
  if (std::find(std::begin(kNotMapping), std::end(kNotMapping), control.name()) !=
      std::end(kNotMapping)) {
    return;
  }
  unsavedEdits_ = true;
}

void Tjsctl::mapSaved(const std::string& path) {
  unsavedEdits_ = false;
  // The data folder's maps by the short name people know them by.
  const std::string& home = workspace_.homedir;
  const bool inHome = !home.empty() && path.starts_with(home + "/");
  // Appended, not literal + string: g++ 12 at -O3 warns falsely (-Wrestrict) on that.
  std::string text = "Saved ";
  if (inHome) {
    text += '~';
    text += path.substr(home.size());
  } else {
    text += path;
  }
  application().notice(control<forms::Button>("savemapbut"), text);
}

// Stores the pointers without taking ownership; both are null until this call.
void Tjsctl::setAuxiliaryWindows(Tstickpic* stickpic, Tgplv3* gplv3) {
  stickpic_ = stickpic;
  gplv3_ = gplv3;
}

}  // namespace tandrel
