// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "scripts/installscript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "forms/application.h"
#include "forms/textfile.h"
#include "scripts/script_texts.h"

namespace tandrel {

namespace {

// Since stat() follows links, a link to a file counts as the file, while a dangling link or a
// folder gives false and is left for open() to refuse.
bool isExistingFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// One write() may take only part of the text: if 4096 of 5000 bytes go out, done is 4096 and the
// next call asks for the other 904.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Why a script could not be created where something of its name is in the way: open() says only
// "File exists" for a link that leads nowhere, which is what the user has to look at.
std::string whyInTheWay(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    // For a link st_size is the length of its target, but some file systems report 0, hence the
    // 4096. readlink() adds no terminator, so its result sets the final length.
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    target.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return "it is a symbolic link to \"" + target +
           "\", a file that does not exist. Remove the link, or put the script there";
  }
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    return "it is a folder, not the script. Move it away";
  }
  return std::strerror(EEXIST);
}

}  // namespace

std::string installscript(const std::string& path, const forms::Memo& memo) {
  if (isExistingFile(path)) return {};
  // O_EXCL also covers a file that appears after the check above: open() then fails with EEXIST
  // instead of overwriting it.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
  if (fd < 0) return errno == EEXIST ? whyInTheWay(path) : std::strerror(errno);
  const bool written = writeAll(fd, forms::joinLines(memo.lines()));
  // Kept now because fchmod() and close() below may overwrite errno.
  const int writeError = errno;
  // The mode is set whatever the file-creation mask took away; its outcome does not matter.
  (void)::fchmod(fd, 0700);
  const bool closed = ::close(fd) == 0;
  if (written && closed) return {};
  ::unlink(path.c_str());
  return std::strerror(written ? errno : writeError);
}

// The memos, workspace and application are held by reference and must outlive the installer.
ScriptInstaller::ScriptInstaller(const Memos& memos, const Workspace& workspace,
                                 forms::Application& application)
    : m_(memos), workspace_(workspace), application_(application) {
  m_.joylsscript.setText(scripttexts::joyls);
  m_.joylsscript.setReadOnly(true);
  m_.getmapscript.setText(scripttexts::joyaxes);
  m_.getmapscript.setReadOnly(true);
  m_.runitscript.setText(scripttexts::runit);
}

void ScriptInstaller::installscripts() {
  // Read at call time, so homedir must be set by now. The folder must exist too, as open() creates
  // only the file.
  const std::string bin = workspace_.homedir + "/bin/";
  const std::pair<const char*, const forms::Memo*> scripts[] = {{"joyls.sh", &m_.joylsscript},
                                                                {"joyaxes.sh", &m_.getmapscript},
                                                                {"runit.sh", &m_.runitscript}};
  std::string failures;
  for (const auto& [file, memo] : scripts) {
    const std::string path = bin + file;
    const std::string reason = installscript(path, *memo);
    // One failure doesn't stop the remaining scripts; the reasons gather, a line each, for a
    // single message.
    if (!reason.empty()) failures += "\n" + path + ": " + reason;
  }
  if (!failures.empty()) {
    application_.messageBox("Could not install the helper scripts; the program needs them:" +
                            failures);
  }
}

}  // namespace tandrel
