// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/textfile.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>

namespace forms {

namespace {

struct GErrorDeleter {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorDeleter>;

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

[[noreturn]] void fail(const std::string& what, const std::string& path, const char* reason) {
  throw std::runtime_error(what + " \"" + path + "\": " + reason);
}

// Follows a chain of symbolic links to the file that is finally written, so that replacing it
// keeps the link in place. A dangling link resolves to the path it points at.
std::string resolveLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    if (!g_file_test(current.c_str(), G_FILE_TEST_IS_SYMLINK)) return current;
    GCharPtr target(g_file_read_link(current.c_str(), nullptr));
    if (!target) return current;
    if (g_path_is_absolute(target.get())) {
      current = target.get();
    } else {
      GCharPtr dir(g_path_get_dirname(current.c_str()));
      GCharPtr joined(g_build_filename(dir.get(), target.get(), nullptr));
      current = joined.get();
    }
  }
  fail("Cannot write", path, "too many levels of symbolic links");
}

}  // namespace

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.emplace_back(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

namespace {

// A regular file read straight into the string, so that a long file is in memory once; nothing
// when anything goes wrong, for GLib to read it again and word the error.
std::optional<std::string> readRegularFile(const std::string& path) {
  const int fd = g_open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  GStatBuf st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // One byte more than the size says, so that the end is seen without growing the string; a
    // file that grew meanwhile is read on.
    text.emplace(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    for (;;) {
      if (got == text->size()) text->resize(got + std::max<size_t>(got / 2, 4096));
      const ssize_t n = read(fd, text->data() + got, text->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        text.reset();
        break;
      }
      if (n == 0) {
        text->resize(got);
        break;
      }
      got += static_cast<size_t>(n);
    }
  }
  close(fd);
  return text;
}

}  // namespace

std::string readTextFile(const std::string& path) {
  if (std::optional<std::string> text = readRegularFile(path)) return std::move(*text);
  char* contents = nullptr;
  gsize length = 0;
  GError* raw = nullptr;
  if (!g_file_get_contents(path.c_str(), &contents, &length, &raw)) {
    ErrorPtr error(raw);
    throw std::runtime_error(error->message);
  }
  GCharPtr owned(contents);
  return std::string(contents, length);
}

void writeTextFileAtomically(const std::string& path, std::string_view text,
                             bool ownerUnreadableBecomesNew) {
  const std::string target = resolveLinks(path);
  int mode = 0666;
  GStatBuf st;
  const bool exists = g_stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) fail("Cannot write", path, "it is a directory");
  if (exists && !(ownerUnreadableBecomesNew && (st.st_mode & S_IRUSR) == 0)) {
    mode = st.st_mode & 07777;
  } else {
    // A new file gets what open() would give it.
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  GError* raw = nullptr;
  const auto flags = static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT |
                                                        G_FILE_SET_CONTENTS_DURABLE);
  if (!g_file_set_contents_full(target.c_str(), text.data(), static_cast<gssize>(text.size()),
                                flags, mode, &raw)) {
    // GLib's text may name its temporary file; the user needs to know which file failed.
    ErrorPtr error(raw);
    fail("Cannot write", path, error->message);
  }
}

}  // namespace forms
