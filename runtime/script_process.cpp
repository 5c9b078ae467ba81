// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/script_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "runtime/argument_limits.h"
#include "runtime/termination_signals.h"

extern char** environ;

namespace tandrel {

namespace {

using Clock = std::chrono::steady_clock;

// A descriptor closed when it goes out of scope.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

[[noreturn]] void throwStartError(const std::string& path, int error) {
  throw std::runtime_error("Failed to execute child process \"" + path + "\" (" +
                           std::strerror(error) + ")");
}

// The child's standard streams and nothing else: close-from-3 runs after the others, so the
// pipe's own descriptors go as well. The write end is placed first, in case it got a number
// below 3 that the two opens would reuse.
class FileActions {
 public:
  explicit FileActions(int stdoutWriteEnd) {
    posix_spawn_file_actions_init(&actions_);
    if (stdoutWriteEnd >= 0) {
      posix_spawn_file_actions_adddup2(&actions_, stdoutWriteEnd, STDOUT_FILENO);
    } else {
      posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

// A process group of its own, no blocked signals, and SIGPIPE as a script expects it even when
// the program ignores it.
class Attributes {
 public:
  Attributes() {
    posix_spawnattr_init(&attributes_);
    posix_spawnattr_setflags(
        &attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes_, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes_, &pipe);
  }
  ~Attributes() { posix_spawnattr_destroy(&attributes_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// A descriptor that becomes readable when the process ends. Called through syscall(): glibc
// 2.36's <sys/pidfd.h> declares pidfd_open without C linkage for C++.
int openExitWatch(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// The started script. Leaving scope before it was reaped (an error, the time limit) kills its
// whole group and reaps it, so no path out of a run leaves a process of ours behind.
class Process {
 public:
  explicit Process(pid_t pid) : pid_(pid), exitWatch_(openExitWatch(pid)) {}
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() {
    if (reaped_) return;
    killGroup();
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }

  // The group is named by the script's pid, and stays valid while a member lives.
  void killGroup() const { kill(-pid_, SIGKILL); }
  void stopAndReap() {
    if (reaped_) return;
    killGroup();
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }

  bool reaped() const { return reaped_; }
  // A descriptor that becomes readable when the script ends; -1 where the kernel has none.
  int exitWatch() const { return exitWatch_.get(); }
  void reapIfEnded() {
    if (reaped_) return;
    pid_t r;
    while ((r = waitpid(pid_, nullptr, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == pid_ || (r < 0 && errno == ECHILD)) {
      reaped_ = true;
      exitWatch_.reset();
    }
  }

 private:
  pid_t pid_;
  Descriptor exitWatch_;
  bool reaped_ = false;
};

// The group of the run whose output is being collected, for stopRunningScript(); 0 when none.
volatile sig_atomic_t collectingGroup = 0;

class CollectingGroup {
 public:
  explicit CollectingGroup(pid_t group) { collectingGroup = group; }
  CollectingGroup(const CollectingGroup&) = delete;
  CollectingGroup& operator=(const CollectingGroup&) = delete;
  ~CollectingGroup() { collectingGroup = 0; }
};

// Calls showBusy(false) for a busy state that was shown, on every way out.
class BusyState {
 public:
  explicit BusyState(const std::function<void(bool)>& showBusy) : showBusy_(showBusy) {}
  BusyState(const BusyState&) = delete;
  BusyState& operator=(const BusyState&) = delete;
  ~BusyState() {
    if (shown_) showBusy_(false);
  }
  void show() {
    if (shown_ || !showBusy_) return;
    shown_ = true;
    showBusy_(true);
  }
  bool shown() const { return shown_; }

 private:
  const std::function<void(bool)>& showBusy_;
  bool shown_ = false;
};

std::string limitText(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " s";
  return std::to_string(limit.count()) + " ms";
}

// Counts lines as forms::splitLines() splits them, chunk by chunk: a CR ends a line, and so
// does an LF unless a CR came just before it. A last line without an end counts too.
class LineCounter {
 public:
  void add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (c == '\r' || (c == '\n' && !afterCr_)) ++ended_;
      afterCr_ = c == '\r';
      open_ = c != '\n' && c != '\r';
    }
  }
  std::size_t lines() const { return ended_ + (open_ ? 1 : 0); }

 private:
  std::size_t ended_ = 0;
  bool afterCr_ = false;
  bool open_ = false;
};

std::string byteText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

// posix_spawn reports a failed exec as its result. ENOENT after the file was found means its
// interpreter is missing; ENOEXEC, a file without "#!", which a shell would hand to sh.
std::optional<pid_t> spawn(const ScriptRun& run, int stdoutWriteEnd) {
  const FileActions actions(stdoutWriteEnd);
  const Attributes attributes;
  char* argv[] = {const_cast<char*>(run.path.c_str()), const_cast<char*>(run.argument.c_str()),
                  nullptr};
  pid_t pid = 0;
  int error = posix_spawn(&pid, run.path.c_str(), actions.get(), attributes.get(), argv, environ);
  if (error == ENOEXEC) {
    char* shArgv[] = {const_cast<char*>("/bin/sh"), argv[0], argv[1], nullptr};
    error = posix_spawn(&pid, "/bin/sh", actions.get(), attributes.get(), shArgv, environ);
  }
  if (error == 0) return pid;
  if (error == ENOENT) return std::nullopt;
  throwStartError(run.path, error);
}

}  // namespace

std::string runToEnd(const ScriptRun& run) {
  Descriptor readEnd;
  Descriptor writeEnd;
  if (run.collectOutput) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throwStartError(run.path, errno);
    readEnd.reset(fds[0]);
    writeEnd.reset(fds[1]);
  }
  const std::optional<pid_t> pid = spawn(run, writeEnd.get());
  writeEnd.reset();
  if (!pid) return {};
  Process process(*pid);
  const CollectingGroup noted(run.collectOutput ? *pid : 0);

  const auto start = Clock::now();
  const auto deadline = start + run.timeLimit;
  const auto busyAt = start + run.busyAfter;
  BusyState busy(run.showBusy);
  std::string output;
  LineCounter lines;
  char buffer[65536];
  for (;;) {
    process.reapIfEnded();
    if (!readEnd.open() && process.reaped()) return output;
    const auto now = Clock::now();
    if (now >= deadline) {
      process.killGroup();
      throw std::runtime_error(run.shownName + " did not end within " + limitText(run.timeLimit) +
                               " and was stopped");
    }
    if (now >= busyAt) busy.show();
    auto wake = busy.shown() || !run.showBusy ? deadline : std::min(deadline, busyAt);
    // Without an exit descriptor the end of the script is looked for every few milliseconds.
    if (!process.reaped() && process.exitWatch() < 0) {
      wake = std::min(wake, now + std::chrono::milliseconds(5));
    }
    pollfd watched[3];
    nfds_t count = 0;
    if (readEnd.open()) watched[count++] = {readEnd.get(), POLLIN, 0};
    if (!process.reaped() && process.exitWatch() >= 0) {
      watched[count++] = {process.exitWatch(), POLLIN, 0};
    }
    // A script whose output the program waits for is the program's own: it goes when the
    // program is told to end. What runit.sh starts is the user's, so its run is not watched.
    const int signals = run.collectOutput ? terminationSignalDescriptor() : -1;
    if (signals >= 0) watched[count++] = {signals, POLLIN, 0};
    const auto waitMs =
        std::chrono::ceil<std::chrono::milliseconds>(std::max(wake - now, Clock::duration{}));
    const int ready = poll(watched, count, static_cast<int>(waitMs.count()));
    if (ready < 0 && errno != EINTR) {
      throw std::runtime_error(std::string("Cannot wait for a script: ") + std::strerror(errno));
    }
    if (signals >= 0 && ready > 0 && watched[count - 1].revents != 0) {
      if (const int signal = takeTerminationSignal()) {
        process.stopAndReap();
        endBySignal(signal);
      }
    }
    if (ready <= 0 || !readEnd.open() || watched[0].revents == 0) continue;
    const ssize_t n = read(readEnd.get(), buffer, sizeof buffer);
    if (n > 0) {
      if (output.size() + static_cast<size_t>(n) > run.outputLimit) {
        process.killGroup();
        throw std::runtime_error(run.shownName + " wrote more than " + byteText(run.outputLimit) +
                                 " of output, more than it may hand back, and was stopped");
      }
      if (run.outputLineLimit != SIZE_MAX) lines.add(buffer, static_cast<size_t>(n));
      if (lines.lines() > run.outputLineLimit) {
        process.killGroup();
        throw std::runtime_error(run.shownName + " wrote more than " +
                                 withThousands(run.outputLineLimit) +
                                 " lines of output, more than it may hand back, and was stopped");
      }
      output.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      readEnd.reset();
    } else if (errno != EINTR && errno != EAGAIN) {
      throw std::runtime_error(std::string("Cannot read the output of a script: ") +
                               std::strerror(errno));
    }
  }
}

void stopRunningScript() {
  if (const pid_t group = collectingGroup; group > 0) kill(-group, SIGKILL);
}

}  // namespace tandrel
