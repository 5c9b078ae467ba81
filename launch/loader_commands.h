// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The command lines of the two loader buttons, as runit.sh evaluates them with bash.
#pragma once

#include <string>
#include <string_view>

namespace tandrel {

// Starts joymap's loader on the map in a terminal window of its own, in the background. xterm
// receives exactly: -T, "loadmap NAME (DIR) ", -e, loadmap, -c, PATH, where NAME is the part of
// the path after its last slash and DIR the part up to and including it. Every piece arrives as
// literal text, whatever characters the path holds.
std::string loadmapCommandLine(std::string_view mapPath);

// Sends the hang-up signal to every process of the user whose program is loadmap. Matching the
// process name exactly, not the command line, spares an editor open on loadmap.c, a pager, a
// process that merely has loadmap among its arguments, and this command line's own shell. A
// loader's terminal window closes by itself once the loader has ended.
std::string_view stopLoadersCommandLine();

}  // namespace tandrel
