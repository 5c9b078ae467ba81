// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "support/program_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tandrel::testing {

// mkdtemp creates the folder and writes its unique name over the X's in place, so the pattern
// holds the real path afterwards.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tandrel-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& content, int mode) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Closing before the check flushes the buffer, so a write that fails only then is reported too.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
  ::chmod(path.c_str(), static_cast<mode_t>(mode));
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces each @ by the folder: "@/bin" with "/tmp/a" gives "/tmp/a/bin". An @ within the
// folder's name is not expanded again.
std::string expandAt(std::string_view text, const std::string& dir) {
  std::string out;
  for (char c : text) {
    if (c == '@') {
      out += dir;
    } else {
      out += c;
    }
  }
  return out;
}

// Splits at NUL bytes, each of which ends a field: "a", NUL, "b", NUL gives two fields, and a lone
// NUL one empty field. Text after the last NUL is kept with a mark, so that a missing terminator
// shows in a comparison.
std::vector<std::string> nulFields(const std::string& text) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
    fields.push_back(text.substr(start, end - start));
  }
  if (start != text.size()) fields.push_back(text.substr(start) + "<no NUL>");
  return fields;
}

bool userRunsLoadmap() {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename();
    // Only the folders named by a number are processes.
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat st;
    // A process may end between the listing and this call; it is skipped like those of other
    // users.
    if (::stat(entry.path().c_str(), &st) != 0 || st.st_uid != ::getuid()) continue;
    // A loader that has ended but is not reaped yet (a zombie) runs no more. A process that
    // ends while its status is read fails the read, which the stream reports by throwing.
    std::string line, name, state;
    try {
      std::ifstream status(entry.path() / "status");
      while (std::getline(status, line)) {
        if (line.rfind("Name:", 0) == 0) name = line.substr(line.find_first_not_of(" \t", 5));
        // Keeps just the state's letter: "Z" from "Z (zombie)".
        if (line.rfind("State:", 0) == 0) state = line.substr(line.find_first_not_of(" \t", 6), 1);
      }
    } catch (const std::ios_base::failure&) {
      continue;
    }
    if (name == "loadmap" && state != "Z") return true;
  }
  return false;
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
  const char* old = std::getenv(name);
  had_ = old != nullptr;
  // Copied before setenv, which may invalidate the pointer. A variable that was unset is
  // remembered apart from an empty one, so that the destructor can unset it again.
  if (had_) old_ = old;
  ::setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
  if (had_) {
    ::setenv(name_.c_str(), old_.c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

// Stubs come first on PATH, so they win over installed programs of the same name.
ProgramFixture::ProgramFixture()
    : home_("HOME", tmp_.path()),
      path_("PATH", tmp_.path() + "/stubs:" + tmp_.path() + "/bin:/usr/local/bin:/usr/bin:/bin") {
  std::filesystem::create_directory(stubs());
}

ProgramFixture::~ProgramFixture() = default;

void ProgramFixture::writeStub(const std::string& name, const std::string& script) {
  writeFile(stubs() + "/" + name, script, 0755);
}

Program& ProgramFixture::start() {
  // On a second call the new program is built before the old one is destroyed.
  program_ = std::make_unique<Program>(platform);
  return *program_;
}

}  // namespace tandrel::testing
