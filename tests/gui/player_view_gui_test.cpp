// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window as a player with three sticks of one maker sees it, on a screen of the density
// the test runs at: sticks told apart in the boxes, their lists and tooltips; check boxes drawn
// at the window's scale with their focus showing; every field showing its focus; the keyboard's
// ways through the window; and a saved map confirmed beside its button.
#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/gtk/notice.h"
#include "forms/textfile.h"
#include "gui/gui_support.h"
#include "gui/program_on_screen.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::answerFileDialog;
using forms::gtk::testing::click;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::itemOf;
using forms::gtk::testing::pressKeyIn;
using forms::gtk::testing::pumpEvents;
using forms::gtk::testing::saveScreenshot;
using forms::gtk::testing::waitFor;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

// A stick, a throttle quadrant and rudder pedals of one maker: their ids differ only at the end.
constexpr const char* kDevices =
    "I: Bus=0003 Vendor=06a3 Product=0762 Version=0111\n"
    "N: Name=\"Saitek Saitek X52 Pro Flight Control System\"\n"
    "H: Handlers=event4 js0 \n\n"
    "I: Bus=0003 Vendor=06a3 Product=0c2d Version=0111\n"
    "N: Name=\"Saitek Saitek Pro Flight Throttle Quadrant\"\n"
    "H: Handlers=event5 js1 \n\n"
    "I: Bus=0003 Vendor=06a3 Product=0763 Version=0111\n"
    "N: Name=\"Saitek Saitek Pro Flight Rudder Pedals\"\n"
    "H: Handlers=event6 js2 \n";
const std::vector<std::string> kNames = {"\"Saitek Saitek X52 Pro Flight Control System\":",
                                         "\"Saitek Saitek Pro Flight Throttle Quadrant\":",
                                         "\"Saitek Saitek Pro Flight Rudder Pedals\":"};
const std::vector<std::string> kIds = {
    "vendor=0x06a3 product=0x0762", "vendor=0x06a3 product=0x0c2d", "vendor=0x06a3 product=0x0763"};

constexpr int kDesignWidth = 1683;
constexpr int kThemeIndicator = 13;  // GTK's check indicator when nothing scales it

// The pixels of a widget as they are on screen.
GdkPixbuf* pixelsOf(GtkWidget* widget) {
  GdkWindow* window = gtk_widget_get_window(widget);
  gdk_window_process_updates(window, TRUE);
  gdk_test_render_sync(window);
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  const int x = gtk_widget_get_has_window(widget) ? 0 : a.x;
  const int y = gtk_widget_get_has_window(widget) ? 0 : a.y;
  return gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, x, y, 0, 0, a.width, a.height);
}

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left: empty
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

const guchar* pixelAt(GdkPixbuf* picture, int x, int y) {
  return gdk_pixbuf_get_pixels(picture) + y * gdk_pixbuf_get_rowstride(picture) +
         x * gdk_pixbuf_get_n_channels(picture);
}

bool differ(const guchar* a, const guchar* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24;
}

// Where the picture differs from the colour of its top left pixel (the background): the check
// indicator of an unfocused check box without a caption.
Box drawnPart(GdkPixbuf* picture) {
  const guchar* background = pixelAt(picture, 0, 0);
  Box box{gdk_pixbuf_get_width(picture), gdk_pixbuf_get_height(picture), -1, -1};
  for (int y = 0; y < gdk_pixbuf_get_height(picture); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(picture); ++x) {
      if (!differ(pixelAt(picture, x, y), background)) continue;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
    }
  }
  return box;
}

// How many pixels of two pictures of one size differ outside `inside`, in the picture's outer
// ring `ring` pixels deep (0: anywhere).
int changedPixels(GdkPixbuf* before, GdkPixbuf* after, const Box& inside, int ring = 0) {
  const int width = gdk_pixbuf_get_width(before), height = gdk_pixbuf_get_height(before);
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inRing =
          ring == 0 || x < ring || y < ring || x >= width - ring || y >= height - ring;
      if (inRing && !inside.holds(x, y) && differ(pixelAt(before, x, y), pixelAt(after, x, y))) {
        ++count;
      }
    }
  }
  return count;
}

// Saves the screen's pixels around a point: what stands in windows of their own (pop-ups) too.
void saveScreenAround(int x, int y, int width, int height, const std::string& file) {
  GdkWindow* root = gdk_get_default_root_window();
  int rootWidth = 0, rootHeight = 0;
  gdk_drawable_get_size(root, &rootWidth, &rootHeight);
  x = std::max(0, std::min(x, rootWidth - width));
  y = std::max(0, std::min(y, rootHeight - height));
  gdk_test_render_sync(root);
  GdkPixbuf* picture = gdk_pixbuf_get_from_drawable(
      nullptr, root, nullptr, x, y, 0, 0, std::min(width, rootWidth), std::min(height, rootHeight));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(gdk_pixbuf_save(picture, artefactPath(file).c_str(), "png", nullptr, nullptr));
  g_object_unref(picture);
}

class PlayerViewGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::writeTextFileAtomically(devices, kDevices);
    // GTK keeps the files chosen last there.
    std::filesystem::create_directories(screen.home() + "/.local/share");
    screen.attachJoysticks({"js0", "js1", "js2"});
    screen.start();
    ASSERT_TRUE(screen.showMainWindow());
    ASSERT_TRUE(waitFor([&] { return jsctl().tmpcombo.items() == kIds; }));
    pumpEvents();
  }

  Tjsctl& jsctl() { return screen.jsctl(); }
  GtkWidget* widget(const char* name) { return widgetOf(jsctl().control<forms::Control>(name)); }
  GtkWindow* window() { return windowOf(jsctl()); }
  int dpi() const { return std::atoi(std::getenv("TANDREL_TEST_DPI")); }

  // The window's scale: its content against the design's width.
  double scale() {
    GtkWidget* content = gtk_bin_get_child(GTK_BIN(window()));
    while (!GTK_IS_FIXED(content)) content = gtk_bin_get_child(GTK_BIN(content));
    GtkAllocation a;
    gtk_widget_get_allocation(content, &a);
    return static_cast<double>(a.width) / kDesignWidth;
  }

  // Focuses the widget and waits until it draws so.
  bool focus(GtkWidget* target) {
    gtk_widget_grab_focus(target);
    return waitFor([&] { return gtk_widget_has_focus(target); });
  }

  std::string shot(const char* what) {
    return "player-view-" + std::string(what) + "-" + std::to_string(dpi()) + "dpi.png";
  }

  ProgramOnScreen screen;
  std::string devices = screen.home() + "/devices";
  testing::ScopedEnv deviceList{"JOYLS_DEVICES", devices};
};

TEST_F(PlayerViewGuiTest, SticksOfOneMakerAreToldApart) {
  // The throttle for every box, the pedals for the rudder.
  jsctl().tmpcombo.setItemIndex(1);
  jsctl().tmpcombo.onChange.fire(jsctl().tmpcombo);
  jsctl().axdis_tab[5]->setItemIndex(2);
  pumpEvents();
  ASSERT_TRUE(saveScreenshot(jsctl(), artefactPath(shot("three-sticks"))));

  // The selector's list shows each id with its stick's name; the box holds the id.
  GtkWidget* selector = widget("tmpcombo");
  GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(selector));
  ASSERT_TRUE(model);
  ASSERT_EQ(gtk_tree_model_get_n_columns(model), 2);
  for (int i = 0; i < 3; ++i) {
    GtkTreeIter row;
    ASSERT_TRUE(gtk_tree_model_iter_nth_child(model, &row, nullptr, i));
    gchar* id = nullptr;
    gchar* name = nullptr;
    gtk_tree_model_get(model, &row, 0, &id, 1, &name, -1);
    EXPECT_EQ(std::string(id), kIds[static_cast<size_t>(i)]);
    EXPECT_EQ(std::string(name), kNames[static_cast<size_t>(i)]);
    g_free(id);
    g_free(name);
  }
  EXPECT_EQ(gtk_entry_get_text(GTK_ENTRY(entryOf(jsctl().tmpcombo))), kIds[1]);

  // Each stick box's tooltip names what it holds in full, below the box's own hint.
  for (const forms::ComboBox* box : {jsctl().axdis_tab[5], jsctl().bu_tab[3]}) {
    SCOPED_TRACE(box->name());
    gchar* tip = gtk_widget_get_tooltip_text(entryOf(*box));
    ASSERT_TRUE(tip);
    const std::string expected = box == jsctl().axdis_tab[5] ? kNames[2] : kNames[1];
    EXPECT_EQ(std::string(tip), box->hint().empty() ? expected : box->hint() + "\n" + expected);
    g_free(tip);
  }

  // The pop-up list is as wide as its longest row, not as the box.
  GtkWidget* box = widget("ax_dis0");
  gtk_combo_box_popup(GTK_COMBO_BOX(box));
  GtkWidget* popup = nullptr;
  ASSERT_TRUE(waitFor([&] {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
      GtkWidget* candidate = GTK_WIDGET(w->data);
      if (gtk_window_get_window_type(GTK_WINDOW(candidate)) == GTK_WINDOW_POPUP &&
          gtk_widget_get_mapped(candidate) && candidate != forms::gtk::noticeOnShow()) {
        popup = candidate;
      }
    }
    g_list_free(windows);
    return popup != nullptr;
  }));
  pumpEvents();
  GtkAllocation boxSize, popupSize;
  gtk_widget_get_allocation(box, &boxSize);
  gtk_widget_get_allocation(popup, &popupSize);
  PangoLayout* layout = gtk_widget_create_pango_layout(box, kNames[0].c_str());
  int longest = 0;
  pango_layout_get_pixel_size(layout, &longest, nullptr);
  g_object_unref(layout);
  EXPECT_GT(longest, boxSize.width) << "the names fit the box: nothing to show";
  EXPECT_GE(popupSize.width, longest);
  EXPECT_LE(popupSize.width, gdk_screen_get_width(gdk_screen_get_default()));
  int popupX = 0, popupY = 0;
  gtk_window_get_position(GTK_WINDOW(popup), &popupX, &popupY);
  saveScreenAround(popupX - 20, popupY - 60, popupSize.width + 200, popupSize.height + 100,
                   shot("stick-list"));
  gtk_combo_box_popdown(GTK_COMBO_BOX(box));
  pumpEvents();

  // An entry left by the keyboard shows its text from the start.
  GtkWidget* entry = entryOf(*jsctl().axdis_tab[5]);
  ASSERT_TRUE(focus(entry));
  gtk_editable_set_position(GTK_EDITABLE(entry), -1);
  ASSERT_TRUE(waitFor([&] { return GTK_ENTRY(entry)->scroll_offset > 0; }));
  ASSERT_TRUE(pressKeyIn(window(), GDK_Tab));
  EXPECT_TRUE(waitFor([&] { return GTK_ENTRY(entry)->scroll_offset == 0; }));
}

TEST_F(PlayerViewGuiTest, CheckIndicatorsTakeTheWindowsScaleAndShowTheirFocus) {
  const int expected = std::max(kThemeIndicator, static_cast<int>(std::lround(13 * scale())));
  if (dpi() >= 144) {
    EXPECT_GE(expected, 19);
  }
  GtkWidget* jsdisp = widget("jsdisp");
  struct Case {
    const char* what;
    GtkWidget* check;
  } cases[] = {
      {"keyboard box", widget("keybut4")},
      {"activation item", itemOf(jsctl().normbtns, 4)},
      {"inversion item", itemOf(jsctl().Invertax, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(focus(jsdisp));
    GdkPixbuf* plain = pixelsOf(c.check);
    const Box indicator = drawnPart(plain);
    if (gtk_bin_get_child(GTK_BIN(c.check)) == nullptr ||
        !gtk_widget_get_visible(gtk_bin_get_child(GTK_BIN(c.check)))) {
      // Without a caption the drawing is the indicator alone.
      EXPECT_NEAR(indicator.width(), expected, 1);
      EXPECT_NEAR(indicator.height(), expected, 1);
    } else {
      EXPECT_GE(indicator.height(), expected - 1);
    }
    ASSERT_TRUE(focus(c.check));
    GdkPixbuf* focused = pixelsOf(c.check);
    EXPECT_GT(changedPixels(plain, focused, {}), 2 * expected) << "no focus drawn";
    g_object_unref(plain);
    g_object_unref(focused);
  }
  ASSERT_TRUE(focus(widget("keybut4")));
  ASSERT_TRUE(saveScreenshot(jsctl(), artefactPath(shot("check-focus"))));
}

// A field shows the focus at its edge, where no cursor is: the key legend, whose text is read
// only, and the entries.
TEST_F(PlayerViewGuiTest, FieldsShowTheirFocusAtTheirEdge) {
  const char* fields[] = {"Memo2", "dz3", "kbdcode2"};
  for (const char* name : fields) {
    SCOPED_TRACE(name);
    GtkWidget* field = widget(name);
    ASSERT_TRUE(focus(widget("showUIhelp")));
    GdkPixbuf* plain = pixelsOf(field);
    ASSERT_TRUE(focus(field));
    GdkPixbuf* focused = pixelsOf(field);
    EXPECT_GT(changedPixels(plain, focused, {}, 1), 20);
    g_object_unref(plain);
    g_object_unref(focused);
  }
}

TEST_F(PlayerViewGuiTest, F6MovesBetweenTheRegionsAndArrowsStayInACheckGroup) {
  ASSERT_TRUE(focus(widget("jsdisp")));
  GtkWidget* focus = nullptr;
  auto focused = [&] { return gtk_window_get_focus(window()); };
  const std::vector<GtkWidget*> regions = {
      entryOf(*jsctl().axdis_tab[0]), widget("loadsticks"), entryOf(jsctl().rungame),
      entryOf(jsctl().shiftbtn),      widget("Memo2"),      widget("jsdisp")};
  for (GtkWidget* next : regions) {
    ASSERT_TRUE(pressKeyIn(window(), GDK_KEY_F6));
    EXPECT_EQ(focused(), next) << gtk_widget_get_name(next);
  }
  for (auto back = regions.rbegin() + 1; back != regions.rend(); ++back) {
    ASSERT_TRUE(pressKeyIn(window(), GDK_KEY_F6, GDK_SHIFT_MASK));
    EXPECT_EQ(focused(), *back) << gtk_widget_get_name(*back);
  }
  ASSERT_TRUE(pressKeyIn(window(), GDK_KEY_F6, GDK_SHIFT_MASK));
  EXPECT_EQ(focused(), widget("jsdisp"));

  // Arrows inside the groups, stopping at their edges.
  struct Move {
    forms::CheckGroup& group;
    int from;
    guint key;
    int to;
  } moves[] = {
      {jsctl().Invertax, 0, GDK_KEY_Right, 1},  {jsctl().Invertax, 2, GDK_KEY_Right, 2},
      {jsctl().Invertax, 0, GDK_KEY_Left, 0},   {jsctl().Invertax, 0, GDK_KEY_Up, 0},
      {jsctl().Invertax, 16, GDK_KEY_Down, 16}, {jsctl().normbtns, 4, GDK_KEY_Down, 5},
      {jsctl().normbtns, 4, GDK_KEY_Right, 4},  {jsctl().normbtns, 4, GDK_KEY_Left, 4},
      {jsctl().normbtns, 17, GDK_KEY_Down, 17}, {jsctl().normbtns, 0, GDK_KEY_Up, 0},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.group.name() + "." + std::to_string(m.from) + " " + gdk_keyval_name(m.key));
    focus = itemOf(m.group, m.from);
    ASSERT_TRUE(this->focus(focus));
    ASSERT_TRUE(pressKeyIn(window(), m.key));
    EXPECT_EQ(focused(), itemOf(m.group, m.to));
  }
}

// Shift+Tab goes back exactly the way Tab came, across all columns.
TEST_F(PlayerViewGuiTest, ShiftTabRetracesTab) {
  ASSERT_TRUE(focus(entryOf(*jsctl().axdis_tab[0])));
  std::vector<GtkWidget*> forward = {gtk_window_get_focus(window())};
  for (int step = 0; step < 120; ++step) {
    ASSERT_TRUE(pressKeyIn(window(), GDK_KEY_Tab));
    forward.push_back(gtk_window_get_focus(window()));
  }
  for (auto back = forward.rbegin() + 1; back != forward.rend(); ++back) {
    ASSERT_TRUE(pressKeyIn(window(), GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK));
    ASSERT_EQ(gtk_window_get_focus(window()), *back)
        << "step " << (back - forward.rbegin()) << ": expected " << gtk_widget_get_name(*back)
        << ", focus on " << gtk_widget_get_name(gtk_window_get_focus(window()));
  }
}

TEST_F(PlayerViewGuiTest, ASavedMapIsConfirmedBesideItsButtonAndTheConfirmationGoes) {
  const std::string path = screen.home() + "/joymapx/flight.map";
  {
    auto answer = answerFileDialog(path);
    ASSERT_TRUE(click(widget("savemapbut")));
    ASSERT_TRUE(waitFor([&] { return answer.answered(); }));
  }
  ASSERT_TRUE(waitFor([] { return forms::gtk::noticeOnShow() != nullptr; }));
  GtkWidget* notice = forms::gtk::noticeOnShow();
  ASSERT_TRUE(waitFor([&] { return gtk_widget_get_mapped(notice); }));
  pumpEvents();
  AtkObject* accessible = gtk_widget_get_accessible(notice);
  EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_NOTIFICATION);
  EXPECT_STREQ(atk_object_get_name(accessible), "Saved ~/joymapx/flight.map");
  // Just below the button, beginning where it begins.
  GtkWidget* button = widget("savemapbut");
  int buttonX = 0, buttonY = 0, noticeX = 0, noticeY = 0;
  gdk_window_get_origin(gtk_widget_get_window(button), &buttonX, &buttonY);
  GtkAllocation b;
  gtk_widget_get_allocation(button, &b);
  buttonX += b.x;
  buttonY += b.y;
  gtk_window_get_position(GTK_WINDOW(notice), &noticeX, &noticeY);
  EXPECT_EQ(noticeX, buttonX);
  EXPECT_GE(noticeY, buttonY + b.height);
  EXPECT_LE(noticeY, buttonY + b.height + 10);
  // The notice is a window of its own: the picture is of the screen around the button.
  saveScreenAround(buttonX - 40, buttonY - 40, 600, 200, shot("saved-notice"));
  EXPECT_TRUE(waitFor([] { return forms::gtk::noticeOnShow() == nullptr; },
                      static_cast<int>(forms::gtk::kNoticeMilliseconds) + 2000));
}

}  // namespace
}  // namespace tandrel::gui
