// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Plain-text helpers shared by the controls and the program: splitting text into lines the way a
// memo shows them, reading a file whole, and replacing a file atomically.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Splits at LF, CR or CRLF. A last line without a line end counts; a closing line end adds no
// empty line; an empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text);

// Joins the lines with LF after every line, the last one included.
std::string joinLines(const std::vector<std::string>& lines);

// Reads a whole file; throws std::runtime_error naming the file and the reason.
std::string readTextFile(const std::string& path);

// Replaces the file's content atomically: the text goes to a temporary file in the same folder,
// is flushed to disk and renamed over the old file, so a failure leaves the old file intact and
// no temporary file behind. A symbolic link is written through to its target, and an existing
// file keeps its permission bits (a new one gets 0666 less the umask). Throws std::runtime_error
// naming the file and the reason.
//
// With ownerUnreadableBecomesNew, an existing file whose owner may not read it gets a new file's
// permission bits instead: a file written for the user to read back must not keep a mode that
// made it unreadable.
void writeTextFileAtomically(const std::string& path, std::string_view text,
                             bool ownerUnreadableBecomesNew = false);

}  // namespace forms
