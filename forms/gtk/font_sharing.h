// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Fonts asked for so that Pango loads each of them once.
//
// Pango measures every font it opens a second time, for the font's own metrics (the line height
// each layout asks for): it lays a sample text out in a context of its own, at the font map's
// resolution, in the font's real family. Unless both are what the widgets asked for, each font a
// window uses is looked up, matched, sorted (in threads of its own) and opened twice; with the
// main window's seven fonts that was a sixth of its start before the window appeared.
#pragma once

#include <string>

namespace forms::gtk {

// Pango's own contexts measure at the screen's resolution, as the widgets' contexts do; off, at
// Pango's default of 96 dpi.
void setFontMapResolutionFromScreen(bool on);

// The family that the fonts asked for by `family` come from (an alias such as "Sans" becomes
// the family of the font it stands for), or `family` itself when sharing is off or no font is
// found for it.
std::string concreteFamily(const std::string& family);

// Both ways at once, on by default; the comparison of both ways turns it off.
void setFontSharing(bool on);

}  // namespace forms::gtk
