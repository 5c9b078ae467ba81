// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "app/command_line.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace tandrel {

namespace {

constexpr const char* kSummary =
    "Combines several joysticks into one virtual joystick: edits joymap map files, and starts "
    "joymap's loader and games with them.";

}  // namespace

std::optional<int> readCommandLine(int* argc, char*** argv) {
  gboolean version = FALSE;
  GOptionEntry entries[] = {
      {"version", 0, 0, G_OPTION_ARG_NONE, &version, "Show the version and exit", nullptr},
      {},
  };
  GOptionContext* context = g_option_context_new(nullptr);
  g_option_context_set_summary(context, kSummary);
  g_option_context_add_main_entries(context, entries, nullptr);
  // GTK's options are read here too; the display opens later, when the program starts. --help
  // prints to standard output and ends the program with status 0 inside the parse.
  g_option_context_add_group(context, gtk_get_option_group(FALSE));
  GError* error = nullptr;
  std::optional<int> status;
  if (!g_option_context_parse(context, argc, argv, &error)) {
    gchar* usage = g_option_context_get_help(context, TRUE, nullptr);
    std::fprintf(stderr, "%s: %s\n\n%s", g_get_prgname(), error->message, usage);
    g_free(usage);
    g_error_free(error);
    status = 2;
  } else if (version) {
    std::printf("tandrelui %s\n", TANDREL_VERSION);
    status = 0;
  }
  g_option_context_free(context);
  return status;
}

}  // namespace tandrel
