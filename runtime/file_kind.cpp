// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/file_kind.h"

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

std::string describeFileKind(const std::string& path, mode_t mode) {
  const std::string kind = kindOf(mode);
  struct stat link;
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return "it is " + kind;
  // The user chose a name; what it leads to tells why it is refused.
  std::error_code failed;
  const std::string resolved = std::filesystem::canonical(path, failed).string();
  return "it leads to " + (failed ? kind : "\"" + resolved + "\", " + kind);
}

std::optional<std::string> notARegularFile(const std::string& path) {
  struct stat target;
  if (::stat(path.c_str(), &target) != 0 || S_ISREG(target.st_mode)) return std::nullopt;
  return describeFileKind(path, target.st_mode);
}

}  // namespace tandrel
