// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_path.h"

#include <sys/stat.h>

#include <filesystem>

namespace tandrel {

namespace {

std::string kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

}  // namespace

void refuseNonRegularMap(const std::string& path) {
  struct stat target;
  if (::stat(path.c_str(), &target) != 0 || S_ISREG(target.st_mode)) return;
  const std::string kind = kindOf(target.st_mode);
  std::string what = "it is " + kind;
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    // The user chose a name in the dialog; what it leads to tells why it is refused.
    std::error_code failed;
    const std::string resolved = std::filesystem::canonical(path, failed).string();
    what = "it leads to " + (failed ? kind : "\"" + resolved + "\", " + kind);
  }
  throw std::runtime_error("Cannot read the map \"" + path + "\": " + what +
                           ", not a map file. Nothing was changed.");
}

std::invalid_argument inMapFile(const std::invalid_argument& error, const std::string& path) {
  return std::invalid_argument(std::string(error.what()) + "\nin " + path);
}

}  // namespace tandrel
