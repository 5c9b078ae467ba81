// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the fuzz targets share: the entry point that libFuzzer (or the replay program) calls, and
// an invariant check that ends the run with the broken condition and the input's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace tandrel::fuzz {

[[noreturn]] inline void broken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  std::abort();
}

inline std::string_view bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tandrel::fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? void() : ::tandrel::fuzz::broken(#condition, __FILE__, __LINE__))
