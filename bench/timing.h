// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the benchmarks share: wall time in milliseconds and the median of a series.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tandrel::bench {

inline double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The middle value; for an even count the mean of the two middle ones.
template <typename T>
double median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? static_cast<double>(values[n / 2])
               : (static_cast<double>(values[n / 2 - 1]) + static_cast<double>(values[n / 2])) / 2;
}

// A new empty folder under /tmp whose name begins with the benchmark's; it throws when none can
// be made.
inline std::filesystem::path scratchFolder(const std::string& benchmark) {
  std::string pattern = "/tmp/" + benchmark + ".XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder " + pattern);
  return pattern;
}

}  // namespace tandrel::bench
