/* SPDX-License-Identifier: GPL-3.0-or-later
   Copyright (C) 2026 the tandrelUI authors
   The code that the program's start does not run (the map files' language, check and readers,
   the stick monitor and its window, view and drawing) in a section of its own after the rest. The kernel maps
   a program's code 64 KiB around each page it runs; kept apart, this code comes into memory only
   when the user reaches for it. Only their own functions move: the copies of templates
   they share with the rest (in sections of their own, .text.*) stay where the start finds them.
   Added to the linker's own script. */
SECTIONS
{
  .text.cold_libraries :
  {
    *libtandrel_mapfile.a:*(.text)
    *libtandrel_monitor.a:*(.text)
    *libtandrel_ui.a:stick_monitor_window.cpp.o(.text)
    *libforms.a:stick_view.cpp.o(.text)
    *libforms_gtk.a:stick_view_peer.cpp.o(.text)
    *libforms_gtk.a:cairo_calls.cpp.o(.text)
  }
}
INSERT AFTER .text;
