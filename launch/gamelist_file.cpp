// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "launch/gamelist_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "runtime/file_kind.h"

namespace tandrel {

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw std::runtime_error("Cannot read the game list \"" + path + "\": " + why);
}

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string readGameListFile(const std::string& path) {
  if (const auto why = notARegularFile(path)) refuse(path, *why + ", not a game list");
  // O_NONBLOCK: should a FIFO have taken the file's place since the check, opening it does not
  // wait for a writer. On a regular file the flag changes nothing.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) refuse(path, std::strerror(errno));
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) refuse(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) refuse(path, describeFileKind(path, st.st_mode) + ", not a game list");
  const auto tooLarge = [&path] {
    refuse(path,
           "it is larger than " + megabytes(kGameListByteLimit) + ", more than a game list holds");
  };
  if (static_cast<std::size_t>(st.st_size) > kGameListByteLimit) tooLarge();
  std::string text(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  // The file may grow while it is read: at most one byte past the limit is read to tell.
  for (;;) {
    if (done == text.size()) {
      if (text.size() > kGameListByteLimit) tooLarge();
      text.resize(std::min(kGameListByteLimit + 1, std::max<std::size_t>(4096, text.size() * 2)));
    }
    const ssize_t n = ::read(fd.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) refuse(path, std::strerror(errno));
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  return text;
}

}  // namespace tandrel
