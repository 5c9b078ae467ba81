// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The key-sequence translator: a key sequence in the editor's short notation becomes joymap's
// keyboard code, a row of key presses and releases ("REL name").
//
// Notation: a character stands for its own key (a capital letter for its lower-case key pressed
// with the left shift key), "[name]" for the key of that name, blanks only separate, and "#"
// starts a comment that runs to the end. A modifier is held until the next key that is not one.
#pragma once

#include <string>
#include <string_view>

namespace forms {
class Edit;
}

namespace tandrel {

// Whether a bracketed key name is a modifier: it holds "shift", "alt", "meta" or "ctrl", in
// exactly that case.
bool ismodifier(std::string_view name);

// The code for a key sequence. Modifiers still held at the end are released there, so that no
// key stays pressed in the game.
std::string translatekeys(std::string_view sequence);

// Translates the sequence into the code field, replacing its text.
void translatekeys(std::string_view sequence, forms::Edit& code);

}  // namespace tandrel
