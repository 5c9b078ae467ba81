// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "monitor/stick_node.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tandrel {

namespace {

// How much one wake-up reads at most, so that a node that never runs dry cannot hold the main
// loop: the rest waits for the next round, after the window has drawn.
constexpr std::size_t kReadLimit = 64 * 1024;

std::string openError(const std::string& path, int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return path +
             " cannot be read: no permission. Joystick nodes belong to the group input: add "
             "yourself to it (sudo usermod -aG input $USER) and log in again.";
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return path + " is gone: the joystick was unplugged.";
    default:
      return path + " cannot be read: " + std::strerror(error) + ".";
  }
}

// What a joystick device says of itself; nothing for a node that is none (a FIFO).
StickNode::Facts askDevice(int fd) {
  StickNode::Facts facts;
  __u8 axes = 0, buttons = 0;
  if (ioctl(fd, JSIOCGAXES, &axes) < 0 || ioctl(fd, JSIOCGBUTTONS, &buttons) < 0) return facts;
  std::array<char, 256> name{};
  if (ioctl(fd, JSIOCGNAME(name.size() - 1), name.data()) >= 0) facts.name = name.data();
  std::array<__u8, ABS_CNT> axisMap{};
  std::array<__u16, KEY_MAX - BTN_MISC + 1> buttonMap{};
  const bool mapped =
      ioctl(fd, JSIOCGAXMAP, axisMap.data()) >= 0 && ioctl(fd, JSIOCGBTNMAP, buttonMap.data()) >= 0;
  for (int i = 0; i < axes; ++i) {
    facts.axisSources.push_back(mapped ? axisMap[static_cast<size_t>(i)] : i);
  }
  // A map names a button by its event code less BTN_JOYSTICK.
  for (int j = 0; j < buttons; ++j) {
    facts.buttonSources.push_back(mapped ? buttonMap[static_cast<size_t>(j)] - BTN_JOYSTICK : j);
  }
  facts.known = true;
  return facts;
}

}  // namespace

std::vector<std::string> joystickNodes() {
  const char* folder = std::getenv("JOYLS_NODES");
  const std::string dir = folder && *folder ? folder : "/dev/input";
  std::vector<std::string> names;
  if (DIR* listing = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      if (std::strncmp(entry->d_name, "js", 2) == 0) names.emplace_back(entry->d_name);
    }
    closedir(listing);
  }
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = dir + "/" + name;
  return names;
}

std::unique_ptr<StickNode> StickNode::open(const std::string& path, std::string& error) {
  // Non-blocking also for the opening itself: a FIFO without a writer would wait for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = openError(path, errno);
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    ::close(fd);
    error = path + " is no joystick node.";
    return nullptr;
  }
  return std::unique_ptr<StickNode>(new StickNode(path, fd, askDevice(fd)));
}

StickNode::StickNode(std::string path, int fd, Facts facts)
    : path_(std::move(path)), fd_(fd), facts_(std::move(facts)) {}

StickNode::~StickNode() {
  if (watch_) g_source_remove(watch_);
  if (channel_) g_io_channel_unref(channel_);
  if (fd_ >= 0) ::close(fd_);
}

void StickNode::watch(OnEvents onEvents, OnEnd onEnd) {
  onEvents_ = std::move(onEvents);
  onEnd_ = std::move(onEnd);
  if (fd_ < 0 || watch_) return;
  channel_ = g_io_channel_unix_new(fd_);
  watch_ = g_io_add_watch(channel_, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR | G_IO_NVAL),
                          onReady, this);
}

void StickNode::end(const std::string& why) {
  if (watch_) g_source_remove(std::exchange(watch_, 0));
  if (channel_) g_io_channel_unref(std::exchange(channel_, nullptr));
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (onEnd_) std::exchange(onEnd_, nullptr)(why);
}

void StickNode::pause() {
  if (watch_) g_source_remove(std::exchange(watch_, 0));
}

void StickNode::resume() {
  if (!channel_ || watch_) return;
  watch_ = g_io_add_watch(channel_, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR | G_IO_NVAL),
                          onReady, this);
}

std::string StickNode::readAvailable(GIOCondition condition) {
  std::array<char, 8192> buffer;
  std::size_t total = 0;
  std::string ended;
  events_.clear();
  while (total < kReadLimit) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got > 0) {
      cutter_.cut(buffer.data(), static_cast<std::size_t>(got), events_);
      total += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    ended = got == 0 ? path_ + " has closed: the joystick was unplugged." : openError(path_, errno);
    break;
  }
  if (ended.empty() && total == 0 && (condition & (G_IO_HUP | G_IO_ERR | G_IO_NVAL))) {
    ended = path_ + " has closed: the joystick was unplugged.";
  }
  // The records read are handed on before the end is told.
  if (!events_.empty() && onEvents_) onEvents_(events_);
  return ended;
}

bool StickNode::readNow() {
  if (fd_ < 0) return false;
  const std::string ended = readAvailable(GIOCondition(0));
  if (ended.empty()) return true;
  end(ended);
  return false;
}

gboolean StickNode::onReady(GIOChannel*, GIOCondition condition, gpointer self) {
  auto* node = static_cast<StickNode*>(self);
  const guint watch = node->watch_;
  const std::string ended = node->readAvailable(condition);
  if (!ended.empty()) {
    if (node->watch_ == watch) node->watch_ = 0;  // returning FALSE removes the watch
    node->end(ended);
    return FALSE;
  }
  // The events' receiver may have paused the watch, which removed this source.
  return node->watch_ == watch ? TRUE : FALSE;
}

}  // namespace tandrel
