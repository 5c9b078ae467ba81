// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/running_loaders.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <thread>

namespace tandrel {

namespace {

constexpr char kLoaderName[] = "loadmap";

// A process that has ended but whose parent has not yet collected it runs no longer.
bool isRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The state follows the name, which stands in parentheses and may hold any character.
  const size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

bool isOwnLoader(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid);
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0 || st.st_uid != ::getuid()) return false;
  std::ifstream comm(dir + "/comm");
  std::string name;
  return std::getline(comm, name) && name == kLoaderName && isRunning(pid);
}

}  // namespace

std::vector<pid_t> runningLoaders() {
  std::vector<pid_t> loaders;
  DIR* proc = ::opendir("/proc");
  if (!proc) return loaders;
  while (const dirent* entry = ::readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    if (isOwnLoader(pid)) loaders.push_back(pid);
  }
  ::closedir(proc);
  std::sort(loaders.begin(), loaders.end());
  return loaders;
}

bool hangUpLoaders(const std::vector<pid_t>& loaders, std::chrono::milliseconds wait) {
  // Only what is still a loader of ours: a number may have been given to another process since.
  std::vector<pid_t> left;
  for (pid_t pid : loaders) {
    if (isOwnLoader(pid) && ::kill(pid, SIGHUP) == 0) left.push_back(pid);
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    std::erase_if(left, [](pid_t pid) { return !isOwnLoader(pid); });
    if (left.empty()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace tandrel
