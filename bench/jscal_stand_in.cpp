// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The activation benchmark's jscal: "jscal -q NODE" prints the one mapping every fixture joystick
// has, in jscal's own form "jscal -u LIST NODE". The real jscal is a small compiled program, so
// this one is too: a shell script here would add one shell start per joystick to every discovery
// and make the lister look dearer than it is on a user's machine. Like jscal it opens the node
// first and fails on one it cannot open.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "-q") != 0) {
    std::fputs("jscal stand-in: only -q NODE is known\n", stderr);
    return 2;
  }
  const int fd = open(argv[2], O_RDONLY);
  if (fd < 0) {
    std::perror("jscal");
    return 1;
  }
  close(fd);
  std::printf("jscal -u 3,0,1,6,4,288,289,290,291 %s\n", argv[2]);
  return 0;
}
