// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The metrics of a font, measured once for all the widgets that ask.
//
// Every text entry asks Pango for its font's metrics when its size is requested and again when
// it is allocated. Pango answers each call anew: it itemizes and shapes a sample text of the
// language to find the average character width, which costs as much as laying out a label. With
// a hundred entries that was a tenth of the start before the window appeared, for the same few
// answers. This file defines `pango_context_get_metrics` in the program itself, which the dynamic
// linker lets stand in for Pango's (the program exports it): the first call for a font, language
// and way of shaping goes to Pango, and later calls get the same answer back.
#pragma once

namespace forms::gtk {

// On by default; the comparison of both ways turns it off. Off, every call goes to Pango, and
// the answers kept so far are dropped.
void setMetricsSharing(bool on);

// How many calls were answered from what was kept, for tests.
long sharedMetricsAnswers();

}  // namespace forms::gtk
