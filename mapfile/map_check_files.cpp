// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_check_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "forms/textfile.h"
#include "mapfile/map_check.h"

namespace tandrel {

namespace {

// Each path is read into text and checked as a map, and its findings become printable lines, while
// one verdict keeps the worst seen over all the files. A file that cannot be read adds an error
// line instead, and the run goes on with the next path.
std::string_view wordOf(Severity severity) {
  switch (severity) {
    case Severity::Refused:
      return "refused";
    case Severity::Lost:
      return "lost";
    case Severity::Note:
      break;
  }
  return "note";
}

// Notes count as Clean, so a map with nothing but notes leaves the verdict at 0.
MapFileVerdict verdictOf(Severity severity) {
  switch (severity) {
    case Severity::Refused:
      return MapFileVerdict::Refused;
    case Severity::Lost:
      return MapFileVerdict::Lost;
    case Severity::Note:
      break;
  }
  return MapFileVerdict::Clean;
}

// The map's text, or why there is none.
std::string readMap(const std::string& path, std::string& error) {
  // An empty file also gives empty text, so the caller tells failure by `error`, not by the
  // result.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = std::strerror(errno);
  } else if (S_ISDIR(st.st_mode)) {
    error = "it is a folder";
  } else {
    try {
      return forms::readTextFile(path);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  return {};
}

}  // namespace

MapFilesReport checkMapFiles(const std::vector<std::string>& paths) {
  MapFilesReport report;
  MapCheckContext context;
  context.fileExists = [](const std::string& path) {
    struct stat st;
    // A folder of that name counts as not there; a link counts as what it points to.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  };
  // std::max relies on the enumerators rising with seriousness: Refused (2) followed by Lost (1)
  // stays Refused.
  const auto worsen = [&](MapFileVerdict v) { report.verdict = std::max(report.verdict, v); };
  for (const std::string& path : paths) {
    std::string error;
    const std::string text = readMap(path, error);
    if (!error.empty()) {
      report.errors.push_back(path + ": cannot be read: " + error);
      worsen(MapFileVerdict::Unreadable);
      continue;
    }
    std::vector<MapFinding> findings = checkMap(text, context);
    // checkMap puts the most serious first; the stable sort keeps that order among findings of one
    // line.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const MapFinding& a, const MapFinding& b) { return a.line < b.line; });
    for (MapFinding& f : findings) {
      worsen(verdictOf(f.severity));
      const int line = f.line;
      // The number already stands in the FILE:LINE prefix, so it is cleared before describeFinding
      // words the rest.
      f.line = 0;
      report.findings.push_back(path + ":" + std::to_string(line) + ": " +
                                std::string(wordOf(f.severity)) + ": " + describeFinding(f));
    }
  }
  return report;
}

}  // namespace tandrel
