// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Replaces one file's text the way every save of the program does, so that a test can watch the
// system calls of a save from outside: save_atomically FILE TEXT.
#include <cstdio>
#include <exception>

#include "forms/textfile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: save_atomically FILE TEXT\n");
    return 2;
  }
  try {
    forms::writeTextFileAtomically(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
