// Installing the helper scripts the program carries into the script folder.
#pragma once

#include <string>

#include "forms/controls.h"

namespace tandrel {

// Writes the memo's lines to `path` with mode 0700 unless a file of that name exists (symbolic
// links followed). The file is created exclusively, so a dangling symbolic link is never written
// through; a file that could not be written whole is removed again. Returns an empty text on
// success or when nothing had to be done, else why the file could not be written.
std::string installscript(const std::string& path, const forms::Memo& memo);

}  // namespace tandrel
