// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "runtime/termination_signals.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tandrel {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int pipeEnds[2] = {-1, -1};

// Only async-signal-safe work: one write, errno kept for the code it interrupted.
void noteSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
  errno = saved;
}

gboolean onSignalInLoop(gint, GIOCondition, gpointer) {
  if (const int signal = takeTerminationSignal()) endBySignal(signal);
  return G_SOURCE_CONTINUE;
}

}  // namespace

void stopScriptsOnTerminationSignals() {
  if (pipeEnds[0] >= 0) return;
  if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kSignals) {
    // A signal the program was started to ignore (nohup) stays ignored.
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
  g_unix_fd_add(pipeEnds[0], G_IO_IN, onSignalInLoop, nullptr);
}

int terminationSignalDescriptor() { return pipeEnds[0]; }

int takeTerminationSignal() {
  unsigned char number = 0;
  if (pipeEnds[0] < 0) return 0;
  ssize_t n;
  while ((n = ::read(pipeEnds[0], &number, 1)) < 0 && errno == EINTR) {
  }
  return n == 1 ? number : 0;
}

void endBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // SIGINT's default action might have been changed to nothing by someone; end all the same.
  std::_Exit(128 + signal);
}

}  // namespace tandrel
