// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/script_path.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tandrel {

namespace {

// Works on the text alone, so the folder need not exist: "/home/u/bin/./" becomes "/home/u/bin". A
// lone "/" is kept.
std::string normalFolder(std::string_view folder) {
  std::string normal = std::filesystem::path(folder).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// What execvp(3) searches when PATH is not set: the C library's standard path.
std::string standardPath() {
  const size_t size = confstr(_CS_PATH, nullptr, 0);
  if (size == 0) return "/bin:/usr/bin";
  std::string path(size, '\0');
  confstr(_CS_PATH, path.data(), size);
  // confstr counts the closing null in its size, so it is cut off here.
  path.resize(size - 1);
  return path;
}

}  // namespace

// The views point into the caller's string, which must outlive them. With "/a::/b", start goes 0,
// 3, 4, 7: the empty piece at 3 is skipped, and 7 is past the size of 6.
std::vector<std::string_view> pathEntries(std::string_view pathVariable) {
  std::vector<std::string_view> entries;
  for (size_t start = 0; start <= pathVariable.size();) {
    size_t end = pathVariable.find(':', start);
    if (end == std::string_view::npos) end = pathVariable.size();
    if (end > start) entries.push_back(pathVariable.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

bool pathNamesFolder(std::string_view pathVariable, std::string_view folder) {
  const std::string wanted = normalFolder(folder);
  for (std::string_view entry : pathEntries(pathVariable)) {
    if (normalFolder(entry) == wanted) return true;
    std::error_code error;
    // With the error code, an entry that does not exist counts as no match instead of throwing.
    if (std::filesystem::equivalent(std::string(entry), wanted, error)) return true;
  }
  return false;
}

std::string withFolderOnPath(std::string_view pathVariable, std::string_view folder) {
  std::string path = pathVariable.empty() ? standardPath() : std::string(pathVariable);
  if (pathNamesFolder(path, folder)) return path;
  // A closing ":" is reused, as a second one would leave an empty entry between.
  if (path.back() != ':') path += ':';
  return path + normalFolder(folder);
}

void addFolderToPath(const std::string& folder) {
  const char* path = std::getenv("PATH");
  // The 1 replaces an existing PATH; setenv copies the text, so the temporary may go.
  setenv("PATH", withFolderOnPath(path ? path : "", folder).c_str(), 1);
}

}  // namespace tandrel
