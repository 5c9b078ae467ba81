// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "monitor/loader_processes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <string>

namespace tandrel {

// Walks /proc, where each process has a directory named by its pid, and keeps those owned by the
// real user id. If /proc cannot be opened the list is empty.
std::vector<int> loaderProcesses() {
  std::vector<int> pids;
  DIR* proc = opendir("/proc");
  if (!proc) return pids;
  const uid_t me = getuid();
  while (const dirent* entry = readdir(proc)) {
    if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
    const std::string dir = std::string("/proc/") + entry->d_name;
    struct stat st {};
    // A process can end after readdir named it; stat then fails and the entry is passed over.
    if (stat(dir.c_str(), &st) != 0 || st.st_uid != me) continue;
    std::ifstream comm(dir + "/comm");
    std::string program;
    if (std::getline(comm, program) && program == "loadmap")
      pids.push_back(std::stoi(entry->d_name));
  }
  closedir(proc);
  return pids;
}

}  // namespace tandrel
