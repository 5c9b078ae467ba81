// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What a path is when it is no regular file, in the words the program's refusals use: reading a
// FIFO or a device would block or never end, and a folder holds no text.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace tandrel {

// "it is a FIFO (named pipe)", or, for a link, "it leads to "/dev/zero", a character device":
// the kind of file `mode` gives, said of `path`.
std::string describeFileKind(const std::string& path, mode_t mode);

// Why the path, after following links, is no regular file; nothing for a regular file and for a
// path that is not there.
std::optional<std::string> notARegularFile(const std::string& path);

}  // namespace tandrel
