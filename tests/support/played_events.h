// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The events of a key string as joymap plays them, for comparing two key strings: "+name" for a
// press and "-name" for a release, with every run of releases in one order, since the order in
// which keys already pressed are let go changes no key a game sees as held.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace tandrel::testing {

inline std::vector<std::string> playedEvents(const std::string& code) {
  std::vector<std::string> events;
  std::istringstream words(code);
  std::string word;
  bool release = false;
  while (words >> word) {
    if (word == "REL") {
      release = true;
      continue;
    }
    events.push_back((release ? "-" : "+") + word);
    release = false;
  }
  for (auto run = events.begin(); run != events.end();) {
    auto end = std::find_if(run, events.end(), [](const std::string& e) { return e[0] == '+'; });
    std::sort(run, end);
    run = end == events.end() ? end : end + 1;
  }
  return events;
}

}  // namespace tandrel::testing
