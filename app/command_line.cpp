// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "app/command_line.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mapfile/map_check_files.h"

namespace tandrel {

namespace {

constexpr const char* kSummary =
    "Combines several joysticks into one virtual joystick: edits joymap map files, and starts "
    "joymap's loader and games with them.";

constexpr const char* kMapsUsage = "With --check-map, the words after the options name the maps.";

// The check of the maps named on the command line; no display is opened.
int checkMapsOfCommandLine(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "%s: --check-map needs the map files to check\n", g_get_prgname());
    return 2;
  }
  const MapFilesReport report = checkMapFiles(std::vector<std::string>(argv + 1, argv + argc));
  for (const std::string& line : report.findings) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  for (const std::string& line : report.errors) {
    std::fprintf(stderr, "%s: %s\n", g_get_prgname(), line.c_str());
  }
  return static_cast<int>(report.verdict);
}

}  // namespace

std::optional<int> readCommandLine(int* argc, char*** argv) {
  gboolean version = FALSE;
  gboolean checkMaps = FALSE;
  GOptionEntry entries[] = {
      {"version", 0, 0, G_OPTION_ARG_NONE, &version, "Show the version and exit", nullptr},
      {"check-map", 0, 0, G_OPTION_ARG_NONE, &checkMaps,
       "Check the map files named after the options as joymap would read them, print one line "
       "per finding and exit: 0 fine, 1 something is lost, 2 joymap refuses a map, 3 a file "
       "cannot be read",
       nullptr},
      {},
  };
  GOptionContext* context = g_option_context_new(nullptr);
  g_option_context_set_summary(context, kSummary);
  g_option_context_set_description(context, kMapsUsage);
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
  } else if (checkMaps) {
    status = checkMapsOfCommandLine(*argc, *argv);
  } else if (version) {
    std::printf("tandrelui %s\n", TANDREL_VERSION);
    status = 0;
  }
  g_option_context_free(context);
  return status;
}

}  // namespace tandrel
