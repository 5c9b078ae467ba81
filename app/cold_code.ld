/* SPDX-License-Identifier: GPL-3.0-or-later
   Copyright (C) 2026 the tandrelUI authors
   The code of the libraries that the program's start does not run (the map files' language,
   check and readers, the stick monitor) in a section of its own after the rest. The kernel maps
   a program's code 64 KiB around each page it runs; kept apart, this code comes into memory only
   when the user reaches for it. Only the libraries' own functions move: the copies of templates
   they share with the rest (in sections of their own, .text.*) stay where the start finds them.
   Added to the linker's own script. */
SECTIONS
{
  .text.cold_libraries :
  {
    *libtandrel_mapfile.a:*(.text)
    *libtandrel_monitor.a:*(.text)
  }
}
INSERT AFTER .text;
