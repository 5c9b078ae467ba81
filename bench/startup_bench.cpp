// Start-up benchmark: time from exec to the main window being mapped, and peak RSS, as medians
// of several runs of the program, next to the same figures for a bare GTK 2 window holding the
// same number and kinds of widgets, built by this benchmark itself.
//
//   startup_bench PROGRAM [RUNS]      (needs DISPLAY: an X server without a window manager)
#include <X11/Xlib.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "bench/timing.h"
#include "forms/controls.h"
#include "forms/headless.h"
#include "runtime/workspace.h"
#include "ui/tjsctl.h"

namespace {

using tandrel::bench::median;

using Clock = std::chrono::steady_clock;
constexpr const char* kMainTitle = "Joystick mixer control: no file";
constexpr const char* kBareTitle = "bare GTK 2 window";

// How many widgets of each kind the main window shows.
struct Census {
  int labels = 0, buttons = 0, edits = 0, memos = 0, combos = 0, checks = 0, groups = 0,
      groupItems = 0;
};

Census countMainWindow() {
  forms::HeadlessPlatform platform;
  forms::Application application(platform);
  tandrel::Workspace workspace;
  tandrel::Tjsctl jsctl(application, workspace);
  Census c;
  for (const auto& control : jsctl.controls()) {
    if (control->isBuffer()) continue;
    forms::Control* p = control.get();
    if (dynamic_cast<forms::Label*>(p)) ++c.labels;
    if (dynamic_cast<forms::Button*>(p)) ++c.buttons;
    if (dynamic_cast<forms::Edit*>(p)) ++c.edits;
    if (dynamic_cast<forms::Memo*>(p)) ++c.memos;
    if (dynamic_cast<forms::ComboBox*>(p)) ++c.combos;
    if (dynamic_cast<forms::CheckBox*>(p)) ++c.checks;
    if (auto* g = dynamic_cast<forms::CheckGroup*>(p)) {
      ++c.groups;
      c.groupItems += g->itemCount();
    }
  }
  return c;
}

// The reference: a plain GTK 2 program with those widgets in a GtkFixed, nothing else.
int runBareWindow(int argc, char** argv, const Census& c) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), kBareTitle);
  gtk_window_set_default_size(GTK_WINDOW(window), 1683, 820);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixed);
  int slot = 0;
  auto put = [&](GtkWidget* w) {
    gtk_fixed_put(GTK_FIXED(fixed), w, (slot % 12) * 130, (slot / 12) * 30);
    ++slot;
  };
  for (int i = 0; i < c.labels; ++i) put(gtk_label_new("label"));
  for (int i = 0; i < c.buttons; ++i) put(gtk_button_new_with_label("button"));
  for (int i = 0; i < c.edits; ++i) put(gtk_entry_new());
  for (int i = 0; i < c.memos; ++i) {
    GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_container_add(GTK_CONTAINER(scroll), gtk_text_view_new());
    put(scroll);
  }
  for (int i = 0; i < c.combos; ++i) put(gtk_combo_box_text_new_with_entry());
  for (int i = 0; i < c.checks; ++i) put(gtk_check_button_new_with_label("check"));
  for (int g = 0; g < c.groups; ++g) {
    GtkWidget* frame = gtk_frame_new("group");
    GtkWidget* box = gtk_vbox_new(FALSE, 0);
    for (int i = 0; i < c.groupItems / std::max(1, c.groups); ++i)
      gtk_box_pack_start(GTK_BOX(box), gtk_check_button_new_with_label("item"), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(frame), box);
    put(frame);
  }
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}

struct Sample {
  double mappedMs;
  long peakKb;
};

bool hasTitle(Display* display, Window window, const char* title) {
  char* name = nullptr;
  bool same = XFetchName(display, window, &name) && name && std::string(name) == title;
  if (name) XFree(name);
  return same;
}

// Starts argv, waits for a top-level window with the title to be mapped, lets the program settle,
// ends it and reads its peak RSS.
Sample measure(const std::vector<std::string>& args, const char* title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_bench: no X display\n");
    std::exit(2);
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  double mappedMs = -1;
  while (mappedMs < 0) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && hasTitle(display, event.xmap.window, title)) {
      mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  }
  XCloseDisplay(display);
  usleep(300 * 1000);  // the first drawing of the window belongs to its start-up
  kill(pid, SIGTERM);
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  return {mappedMs, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
  const Census census = countMainWindow();
  if (argc >= 2 && std::string(argv[1]) == "--bare-window")
    return runBareWindow(argc, argv, census);
  if (argc < 2) {
    std::fprintf(stderr, "usage: startup_bench PROGRAM [RUNS]\n");
    return 2;
  }
  const int runs = argc >= 3 ? std::atoi(argv[2]) : 9;

  // A home of its own, made once, so every measured start finds its folders and scripts.
  char homeTemplate[] = "/tmp/tandrel-bench-XXXXXX";
  const std::string home = mkdtemp(homeTemplate);
  setenv("HOME", home.c_str(), 1);
  const std::string self = std::filesystem::canonical("/proc/self/exe");
  const std::vector<std::string> program = {argv[1]};
  const std::vector<std::string> bare = {self, "--bare-window"};
  measure(program, kMainTitle);  // first start: installs the scripts
  measure(bare, kBareTitle);

  std::vector<double> programMs, bareMs;
  std::vector<long> programKb, bareKb;
  for (int i = 0; i < runs; ++i) {
    Sample p = measure(program, kMainTitle);
    Sample b = measure(bare, kBareTitle);
    programMs.push_back(p.mappedMs);
    programKb.push_back(p.peakKb);
    bareMs.push_back(b.mappedMs);
    bareKb.push_back(b.peakKb);
  }
  std::filesystem::remove_all(home);

  const int widgets = census.labels + census.buttons + census.edits + census.memos + census.combos +
                      census.checks + census.groups + census.groupItems;
  std::printf(
      "main window: %d widgets (%d labels, %d buttons, %d edits, %d memos, %d combo boxes, "
      "%d check boxes, %d check groups with %d items)\n",
      widgets, census.labels, census.buttons, census.edits, census.memos, census.combos,
      census.checks, census.groups, census.groupItems);
  std::printf("median of %d runs       exec->mapped   peak RSS\n", runs);
  std::printf("tandrelui               %8.1f ms   %6.1f MB\n", median(programMs),
              median(programKb) / 1024.0);
  std::printf("bare GTK 2 window       %8.1f ms   %6.1f MB\n", median(bareMs),
              median(bareKb) / 1024.0);
  std::printf("ratio                   %8.2f x    %6.2f x\n", median(programMs) / median(bareMs),
              static_cast<double>(median(programKb)) / static_cast<double>(median(bareKb)));
  return 0;
}
