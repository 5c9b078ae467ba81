// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/file_dialog.h"

#include <sys/stat.h>

#include "forms/application.h"

namespace forms {

namespace {

// Runs the platform's file dialog and prepares what goes in and comes out of it. execute() hands
// the dialog itself to the platform and stores the answer once withDefaultExt() has completed it.
// filterEntries() splits the filter at bars and each pattern field at semicolons; empty fields
// survive the split, which keeps descriptions and patterns paired.
std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

bool FileDialog::execute() {
  std::optional<std::string> chosen = application_.platform().runFileDialog(*this);
  if (!chosen) return false;
  fileName = withDefaultExt(*chosen);
  return true;
}

std::vector<std::pair<std::string, std::vector<std::string>>> FileDialog::filterEntries() const {
  std::vector<std::pair<std::string, std::vector<std::string>>> entries;
  if (filter.empty()) return entries;
  std::vector<std::string> parts = splitAt(filter, '|');
  // A lone pattern without a description describes itself.
  if (parts.size() % 2 == 1) parts.push_back(parts.back());
  // "Maps|*.map|*.txt" yields "Maps" with "*.map", then "*.txt" with itself.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::vector<std::string> patterns;
    for (std::string pattern : splitAt(parts[i + 1], ';')) {
      if (pattern.empty()) continue;
      if (pattern.front() == '.') pattern = "*" + pattern;
      patterns.push_back(pattern);
    }
    entries.emplace_back(parts[i], patterns);
  }
  return entries;
}

std::string FileDialog::withDefaultExt(const std::string& chosen) const {
  if (defaultExt.empty() || chosen.empty()) return chosen;
  size_t slash = chosen.rfind('/');
  std::string base = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  // Only the part after the last slash is searched, so "/a.b/plan" still gets the extension, while
  // "plan." and ".plan" do not.
  if (base.empty() || base.find('.') != std::string::npos) return chosen;
  // A save dialog skips this test: "plan" becomes "plan.map" even if "plan" exists.
  if (kind_ == Kind::Open && exists(chosen)) return chosen;
  return chosen + (defaultExt.front() == '.' ? defaultExt : "." + defaultExt);
}

}  // namespace forms
