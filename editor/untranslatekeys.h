// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The key-sequence translator run backwards: joymap's keyboard code, as a map holds it, becomes
// a key sequence in the editor's notation whose translation plays the same events.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tandrel {

// The key sequence for a key string of joymap ("leftshift a REL a REL leftshift" gives "A",
// "leftctrl c REL c REL leftctrl" gives "[leftctrl]c"). Keys without a character of their own
// come back in brackets ("[f1]", "[space]", "[[]" for the bracket key).
//
// translatekeys() of the result plays the same presses and releases, except that the releases of
// the modifiers held for a key may come in another order (which changes nothing a game sees).
// Nothing when the notation cannot say it: a key that stays pressed or is released before its
// press, a modifier held over more than one key or released before a key, a key string of one
// event (joymap holds that key while the button is held, where the notation taps it) and a
// string of digits (joymap's raw key code).
std::optional<std::string> untranslatekeys(std::string_view code);

}  // namespace tandrel
