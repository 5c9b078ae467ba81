// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Texts are kept as plain tables: the windows copy them into their memos line by line, so a
// line's closing blanks and the empty lines between paragraphs survive exactly as written here.
#include "ui/help_texts.h"

namespace tandrel {

namespace {

// One literal per memo line, never split, so each line can be found as it appears on screen.
// clang-format off
constexpr std::string_view kHelpManual[] = {
    "",
    "Joymap combines your hardware joysticks into a single virtual joystick.",
    "",
    "TandrelUI is a helper program : ",
    "it creates a map file, which you can then activate / load (by clicking on \"Start loadmap -c\" )",
    "which creates the virtual joystick for use in a game :",
    "",
    "what can TandrelUI configure : ",
    "you can combine axes / buttons from 2 or more joysticks (e.g, joystick and pedals )",
    "you can assign keystrokes to buttons as if you type something on a keyboard (dont make them too long.. )",
    "you can disable buttons and axes",
    "you can invert the working of axes ( go up-down instead of down-up; some games need this, throttle being a frequent case )",
    "you can have a shift button, that , while pressed, can make all other buttons do something else you specified",
    "",
    "walk through:",
    "most items have a hint: hover the mouse over it, and a hint will show if available.",
    "",
    "axis 1-18 : choose which stick controls the axis. leave blank if not required.",
    "you can change the \"type\" nr for an axis : e.g. axis 2 (Z) sometimes needs to be type nr 5 ( e.g, some logitech sticks) : do not change unless you need it.",
    "",
    "invert axis 1-18 : this will cause axis output to be inverted: e.g, from up-down to down-up. Throttle is a good example where this might be needed.",
    "",
    "buttons 1-18 and shifted buttons 1-18 :",
    "",
    "Shift button : this is the button, if specified, that while pressed will activate the shifted buttons you can specify.",
    "Not Shifted / Shifted : allows to change the buttons action: button or keystroke(s) output",
    "btn or kbd : if selected, you can assign keystroke(s) to a button / shift button. otherwise, the button will work for the game",
    "norm btns / shifted btns : you MUST select these, or the button / shifted button will be dead.",
    "A button can be unshifted dead, but shifted functioning and vice versa !!",
    "",
    "double click on Desired key sequence field to translate it into joymap code",
    "alternatively, click on \"Translate all Buttons\" to generate code for unshifted or shifted buttons",
    "",
    "",
    "rungame and gamelist:",
    "",
    "In gamelist you can specify which game should have which map loaded : double click on the gamelist box to save it.",
    "specify game and map separated by a pipe sign, like this :",
    "<name of executable filename> | <name of map file>",
    "example :  ( flightgear, a linux flight simulation game ):",
    "",
    "fgfs  --launcher| -s ~/joymapx/fgfsv1.map",
    "",
    "You can have scripts launching wine games :  must be executable, and in your path (or specify the full path )",
    "a script called CFS3  (MS's combat flight simulator version 3 )",
    "______________script content : ______________________________________________________",
    "#!/usr/bin/bash  # MUST have this, or it will not work !!!",
    "# below the lnk file from wine: your linux will automatically pick wine, the right bottle etc.",
    "~/.cxoffice//MS-CFS3/desktopdata/cxmenu/Desktop.C^5E3A_users_Public_Desktop/Combat+Flight+Simulator+3.lnk",
    "______________________________________________________________________",
    "your entry in gamelist would be this : (example)",
    "CFS3 | ~/joymapx/cfs3v1.map",
    "",
    "",
    "in run game, you will see your entries. select one, double click it to load the map and then start your game.",
    "",
    "Load stick selection loads the stick config from a map file , but NOT the buttons ",
    "Load map key seq. loads the buttons config from a map file, but NOT the sticks. ",
    "it is separate so you can reuse your button configs with other sticks and vice versa......",
    "",
    "Save map...",
    "",
    "Start Loadmap -c : loads the map file you choose. does NOT have to be the one in the editor..",
    "Stop loadmap : stops ALL active loadmap programs, and thus removes the virtual stick ",
    "",
    "Reset tandrelUI  : clear all definitions.",
};

// The GNU GPL v3 text is appended after these lines from the shipped COPYING file.
constexpr std::string_view kLicenceIntro[] = {
    "tandrelUI is a configurator for map files, to be used with joymap, a software for combining joysticks into a virtual, single joystick.",
    "",
    "joymap is a separate program: it merges several physical joysticks, such as a flight stick and a set of rudder pedals, into one virtual joystick, and can make joystick buttons type keys.",
    "Its loader, loadmap, reads the map files that tandrelUI writes; joymap has to be installed on its own before a map can be started.",
    "",
    "tandrelUI was written by the tandrelUI developers. It is free software, released under the GNU General Public License, version 3, whose full text follows.",
    "",
};
// clang-format on

}  // namespace

// Returns a view of the table itself: nothing is copied, and the span takes its length from the
// array, so a line added to or removed from the table needs no count changed elsewhere. The table
// and its literals live as long as the program, so the result can be kept without an owner, but
// its entries are read-only. The Tstickpic constructor turns them into strings of its own before
// handing them to the memo. Each entry must end with a comma: without one the compiler joins two
// neighbouring literals, and two lines of the manual silently become one.
std::span<const std::string_view> helpManualLines() { return kHelpManual; }

// Works like helpManualLines(), as a view of a constant table that stays valid for the whole run.
// Here the order matters beyond the table: the Tgplv3 constructor copies these entries first and
// then appends the lines split from the GPL text, so the closing sentence, which says that the
// full text follows, is true only while that order holds. With the seven entries here, the first
// licence line lands at index 7 of the memo's list. A paragraph is one entry however long it is,
// and nothing on the way to the memo splits it.
std::span<const std::string_view> licenceIntroLines() { return kLicenceIntro; }

}  // namespace tandrel
