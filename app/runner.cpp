#include "app/runner.h"

#include <glib.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/missing_script.h"
#include "forms/controls.h"
#include "forms/textfile.h"

namespace tandrel {

namespace {

// Some callers pass "runit.sh " with a closing blank; the blanks are no part of the file name.
std::string_view withoutTrailingBlanks(std::string_view name) {
  const auto end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
}

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string currentDirectory() {
  std::unique_ptr<char, decltype(&g_free)> dir(g_get_current_dir(), &g_free);
  return dir.get();
}

std::string pathVariable() {
  const char* path = g_getenv("PATH");
  return path ? path : "";
}

std::string findOrFail(const std::string& name) {
  auto found = findOnPath(name);
  if (!found)
    throw std::runtime_error("Cannot execute empty command-line\n" + explainMissingScript(name));
  return *std::move(found);
}

struct ErrorDeleter {
  void operator()(GError* e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorDeleter>;

// A started child: its stdout pipe (or -1) is closed and the child reaped when this goes out of
// scope, on every path out of the call. Closing the pipe first means a child still writing gets
// EPIPE instead of blocking the wait.
class Child {
 public:
  Child(GPid pid, int stdoutFd) : pid_(pid), stdoutFd_(stdoutFd) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    if (stdoutFd_ >= 0) close(stdoutFd_);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    g_spawn_close_pid(pid_);
  }

  // Everything the child writes to its standard output, read until the last writer has closed it.
  std::string readOutput() {
    std::string out;
    char buffer[65536];
    for (;;) {
      const ssize_t n = read(stdoutFd_, buffer, sizeof buffer);
      if (n > 0) {
        out.append(buffer, static_cast<size_t>(n));
      } else if (n == 0) {
        return out;
      } else if (errno != EINTR) {
        throw std::runtime_error(std::string("Cannot read the output of a script: ") +
                                 std::strerror(errno));
      }
    }
  }

 private:
  GPid pid_;
  int stdoutFd_;
};

// Starts path with the one argument, in the program's environment and current folder, standard
// input from /dev/null and standard error discarded. Without G_SPAWN_LEAVE_DESCRIPTORS_OPEN GLib
// closes every other descriptor in the child, the X connection among them. With wantOutput the
// standard output comes back through a pipe, otherwise it is discarded as well.
//
// A script whose interpreter is missing fails in exec with ENOENT after the fork; to the caller
// that is a process that started and ended at once without output, so it gives no child and no
// error (GLib has reaped that child already). The script file itself was found just before.
std::optional<Child> start(const std::string& path, const std::string& argument, bool wantOutput) {
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(argument.c_str()), nullptr};
  int flags = G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_CLOEXEC_PIPES | G_SPAWN_STDERR_TO_DEV_NULL;
  if (!wantOutput) flags |= G_SPAWN_STDOUT_TO_DEV_NULL;
  GPid pid = 0;
  int stdoutFd = -1;
  GError* rawError = nullptr;
  const gboolean ok =
      g_spawn_async_with_pipes(nullptr, argv, nullptr, GSpawnFlags(flags), nullptr, nullptr, &pid,
                               nullptr, wantOutput ? &stdoutFd : nullptr, nullptr, &rawError);
  if (ok) return std::optional<Child>(std::in_place, pid, stdoutFd);
  const ErrorPtr error(rawError);
  if (g_error_matches(error.get(), G_SPAWN_ERROR, G_SPAWN_ERROR_NOENT)) return std::nullopt;
  throw std::runtime_error(error->message);
}

}  // namespace

std::optional<std::string> findOnPath(std::string_view name) {
  return findScript(name, pathVariable(), currentDirectory());
}

std::optional<std::string> findScript(std::string_view name, std::string_view pathVariable,
                                      std::string_view currentDir) {
  const std::string file(withoutTrailingBlanks(name));
  if (g_path_is_absolute(file.c_str())) {
    struct stat st;
    if (stat(file.c_str(), &st) == 0) return file;
    return std::nullopt;
  }
  for (size_t start = 0; start <= pathVariable.size();) {
    size_t end = pathVariable.find(':', start);
    if (end == std::string_view::npos) end = pathVariable.size();
    const std::string_view entry = pathVariable.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    std::string candidate = entry.front() == '/'
                                ? std::string(entry)
                                : std::string(currentDir) + "/" + std::string(entry);
    candidate = std::filesystem::path(candidate + "/" + file).lexically_normal().string();
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::vector<std::string> runScriptLines(const std::string& name, const std::string& argument) {
  auto child = start(findOrFail(name), argument, true);
  if (!child) return {};
  return forms::splitLines(child->readOutput());
}

void runscript(const std::string& name, const std::string& argument, forms::Memo& memo) {
  memo.setLines(runScriptLines(name, argument));
}

void launchscript(const std::string& name, const std::string& argument) {
  // Leaving this scope waits for the script's own process; its background jobs are not ours.
  [[maybe_unused]] const auto child = start(findOrFail(name), argument, false);
}

}  // namespace tandrel
