// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "launch/loader_needs.h"

#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "forms/application.h"
#include "runtime/runner.h"

namespace tandrel {

namespace {

// Goes into the middle of two messages, after "see" and after "under", so it brings its own
// quotation marks and no full stop.
constexpr const char* kReadme = "\"What you need besides tandrelUI\" in the README";

// Opening the device creates nothing: the loader's joystick appears only after its set-up calls.
// O_NONBLOCK keeps a FIFO standing in for the device from blocking the window.
std::optional<std::string> whyNotWritable(const std::string& path) {
  // A FIFO that nobody reads makes this open fail with ENXIO instead of waiting, so it is reported
  // as not writable.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return std::nullopt;
  }
  if (errno == ENOENT) return path + " does not exist";
  return path + " cannot be opened for writing (" + std::strerror(errno) + ")";
}

}  // namespace

std::string uinputDevicePath() {
  // A variable set to the empty text counts as unset: TANDREL_UINPUT="" still gives /dev/uinput.
  const char* standIn = g_getenv("TANDREL_UINPUT");
  return standIn && *standIn ? standIn : "/dev/uinput";
}

// Stops at the first failure, so with both xterm and loadmap absent only xterm is reported, and
// loadmap at the next try.
std::optional<LoaderProblem> findLoaderProblem(bool loader) {
  if (!findOnPath("xterm")) return LoaderProblem{"xterm is not installed: apt install xterm"};
  if (!loader) return std::nullopt;
  if (!findOnPath("loadmap")) {
    return LoaderProblem{
        std::string("joymap's loader loadmap is not installed or not on PATH, so ") +
        "nothing was started.\nInstall joymap and put loadmap on PATH (see " + kReadme + ")."};
  }
  const std::string device = uinputDevicePath();
  if (auto reason = whyNotWritable(device)) {
    // The trailing true sets mayStartAnyway, which makes loaderMayStart ask; the two returns above
    // leave it false.
    return LoaderProblem{
        "joymap's loader will fail to create its joystick: " + *reason +
            ".\nLoad the uinput module (sudo modprobe uinput) and give your user write access to " +
            device + " (the udev rule and the group command are under " + kReadme + ").",
        true};
  }
  return std::nullopt;
}

// With `loader` false the only possible problem is a missing xterm, so the user gets the message
// and never the question.
bool loaderMayStart(forms::Application& application, bool loader) {
  const std::optional<LoaderProblem> problem = findLoaderProblem(loader);
  if (!problem) return true;
  if (problem->mayStartAnyway) return application.confirm(problem->text, "Start anyway", "Cancel");
  application.messageBox(problem->text);
  return false;
}

}  // namespace tandrel
