#include "ui/tjsctl.h"

#include "app/workspace.h"
#include "ui/tstickpic.h"

namespace tandrel {

namespace {

enum class On { Activate, Click, DoubleClick, Change, Key };

using Handler = void (Tjsctl::*)(forms::Control&);

// The event wiring of the main window. A name ending in '#' stands for the 18 controls of a row,
// numbered 0 to 17.
struct Wiring {
  const char* control;
  On event;
  Handler handler;
  // The key of On::Key, as X names it, and whether Ctrl goes with it.
  const char* key = nullptr;
  bool ctrl = false;
};

constexpr Wiring kWiring[] = {
    {"jsctl", On::Activate, &Tjsctl::getsticks},
    {"jsdisp", On::DoubleClick, &Tjsctl::getsticks},
    {"joysticks", On::DoubleClick, &Tjsctl::getsticks},
    {"tmpcombo", On::Change, &Tjsctl::setdefaultstick},
    {"keybut#", On::Change, &Tjsctl::keybutXChange},
    {"shftyn", On::Click, &Tjsctl::shftynChange},
    {"resettandrel", On::Click, &Tjsctl::resettandrelClick},
    {"kbdinp#", On::DoubleClick, &Tjsctl::kbdinpXchange},
    {"kbdcode#", On::Change, &Tjsctl::kbdcodeXChange},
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
    // Keys that do what a double click does.
    {"jsctl", On::Key, &Tjsctl::getsticks, "F5"},
    {"kbdinp#", On::Key, &Tjsctl::kbdinpXchange, "Return"},
    {"rungame", On::Key, &Tjsctl::rungameDblClick, "Return"},
    {"gamelist", On::Key, &Tjsctl::savegamelist, "s", true},
};

forms::Event& eventOf(forms::Control& control, const Wiring& wiring) {
  switch (wiring.event) {
    case On::Key:
      return control.onKey({wiring.key, wiring.ctrl});
    case On::Activate:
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

}  // namespace

Tjsctl::Tjsctl(forms::Application& application, const Workspace& workspace)
    : forms::Form(application, "jsctl"), workspace_(workspace) {
  Openmap.defaultExt = ".map";
  Openmap.filter = "joymap files|*.map";
  savemap.defaultExt = ".map";
  savemap.filter = ".map";
  wireEvents();
}

void Tjsctl::wireEvents() {
  for (const Wiring& w : kWiring) {
    std::string name = w.control;
    std::vector<forms::Control*> targets;
    if (name == this->name()) {
      targets.push_back(this);
    } else if (name.back() == '#') {
      name.pop_back();
      for (int n = 0; n < kRows; ++n)
        targets.push_back(&control<forms::Control>(name + std::to_string(n)));
    } else {
      targets.push_back(&control<forms::Control>(name));
    }
    for (forms::Control* target : targets) {
      eventOf(*target, w).connect([this, h = w.handler](forms::Control& sender) {
        (this->*h)(sender);
      });
    }
  }
}

void Tjsctl::setAuxiliaryWindows(Tstickpic* stickpic, Tgplv3* gplv3) {
  stickpic_ = stickpic;
  gplv3_ = gplv3;
}

}  // namespace tandrel
