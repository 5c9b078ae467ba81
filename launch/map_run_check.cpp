// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "launch/map_run_check.h"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include "forms/application.h"
#include "forms/textfile.h"
#include "mapfile/map_check.h"

namespace tandrel {

namespace {

// Why the file is no map to read, or nothing when it is one.
std::optional<std::string> unreadable(const std::string& path) {
  if (path.empty()) return "no map file is named";
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::string(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is no regular file";
  return std::nullopt;
}

bool ask(forms::Application& application, const std::string& text) {
  return application.confirm(text, "Start anyway", "Cancel");
}

}  // namespace

bool confirmMapRuns(forms::Application& application, const std::string& mapPath,
                    const MapCheckContext& context) {
  std::string text;
  std::optional<std::string> problem = unreadable(mapPath);
  if (!problem) {
    try {
      text = forms::readTextFile(mapPath);
    } catch (const std::exception& error) {
      problem = error.what();
    }
  }
  if (problem) {
    return ask(application, "The map " + mapPath + " cannot be read: " + *problem +
                                ".\n\njoymap's loader would end at once, and its window with it.");
  }
  // Notes alone never ask; when something else does, they are listed last.
  const std::vector<MapFinding> findings = checkMap(text, context);
  if (findingsToAsk(findings).empty()) return true;
  std::string message = "joymap would not run the map " + mapPath + " as meant.\n\n";
  for (const std::string& line : findingsReport(findings)) message += line + "\n";
  return ask(application, message);
}

std::optional<std::string> mapFileOfPart(std::string_view mapPart, const std::string& homedir) {
  if (mapPart.find_first_of("$`|;&<>()\\*?[{") != std::string_view::npos) return std::nullopt;
  // Where the last word starts as written, quotes and all.
  std::optional<size_t> lastWord;
  char quote = 0;
  for (size_t i = 0; i < mapPart.size(); ++i) {
    const char c = mapPart[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == ' ' || c == '\t') {
      continue;
    } else {
      if (i == 0 || mapPart[i - 1] == ' ' || mapPart[i - 1] == '\t') lastWord = i;
      if (c == '\'' || c == '"') quote = c;
    }
  }
  if (!lastWord) return std::string();  // no word at all: the loader gets no file
  if (quote) return std::nullopt;       // a quote left open: the shell itself would fail

  const std::string word(mapPart.substr(*lastWord));
  gint count = 0;
  gchar** words = nullptr;
  if (!g_shell_parse_argv(word.c_str(), &count, &words, nullptr)) return std::nullopt;
  std::string path = count > 0 ? words[0] : "";
  g_strfreev(words);
  // The shell expands a ~ that stands unquoted at the start of the word.
  if (word == "~" || word.starts_with("~/")) path = homedir + path.substr(1);
  return path;
}

}  // namespace tandrel
