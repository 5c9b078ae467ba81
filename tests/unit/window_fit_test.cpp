// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The scale, size and first place of a window on screens of several sizes and densities. The
// main window is designed at 1683 x 820 at 237, 232 (91 dpi), the help window at 1294 x 966.
#include "forms/window_fit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace forms {

// Found by GoogleTest through the type's namespace.
void PrintTo(const WindowPlacement& p, std::ostream* out) {
  *out << "content " << p.contentWidth << "x" << p.contentHeight << ", window " << p.width << "x"
       << p.height << " at " << p.x << "," << p.y << (p.scrolled ? ", scrolled" : "");
}

namespace {

constexpr Bounds kMain{237, 232, 1683, 820};
constexpr Bounds kHelp{431, 159, 1294, 966};
// openbox's frame: a title bar of 20 pixels, a border of 1 and a handle of 5 at the bottom.
constexpr FrameExtents kOpenbox{1, 1, 20, 5};
constexpr FrameExtents kNone{};
constexpr int kBar = 17;

struct Case {
  const char* screen;
  Bounds design;
  double dpi;
  Rect workArea;
  FrameExtents frame;
  double scale;
  WindowPlacement placement;
};

// Each case is written out by hand from the rule: scale = min(dpi/91, the largest that fits),
// floor 0.75 dpi/91, then the position moved into the work area.
const Case kCases[] = {
    // Fits as designed: the density scale. The scaled design place (250, 245) would put the
    // frame's right edge at 2027 and its bottom at 1135: moved up and left just enough.
    {"1920x1080 96 dpi",
     kMain,
     96,
     {0, 0, 1920, 1080},
     kOpenbox,
     96 / 91.0,
     {1775, 865, 1775, 865, 143, 190, false}},
    // Room enough: size, scale and place as designed.
    {"2560x1440 96 dpi",
     kMain,
     96,
     {0, 0, 2560, 1440},
     kOpenbox,
     96 / 91.0,
     {1775, 865, 1775, 865, 250, 245, false}},
    // Narrower than the window: the width limits the scale (1364 / 1683), and the window moves
    // to the left edge.
    {"1366x768 96 dpi",
     kMain,
     96,
     {0, 0, 1366, 768},
     kOpenbox,
     1364 / 1683.0,
     {1364, 665, 1364, 665, 0, 78, false}},
    // The scaled design place would put the right edge at 2469: moved left to fit.
    {"1920x1080 120 dpi",
     kMain,
     120,
     {0, 0, 1920, 1080},
     kOpenbox,
     1918 / 1683.0,
     {1918, 934, 1918, 934, 0, 121, false}},
    // A panel of 30 pixels at the top: the window stays below it.
    {"1920x1080 120 dpi, top panel",
     kMain,
     120,
     {0, 30, 1920, 1050},
     kOpenbox,
     1918 / 1683.0,
     {1918, 934, 1918, 934, 0, 121, false}},
    {"1920x1080 120 dpi, bottom panel",
     kMain,
     120,
     {0, 0, 1920, 1000},
     kOpenbox,
     1918 / 1683.0,
     {1918, 934, 1918, 934, 0, 41, false}},
    // 1683 at the floor of 0.75 x 192 / 91 is 2663 pixels, wider than 2558: the window scrolls
    // across, and the scroll bar along the bottom needs no room, since 1298 + 17 fits 1415.
    {"2560x1440 192 dpi",
     kMain,
     192,
     {0, 0, 2560, 1440},
     kOpenbox,
     0.75 * 192 / 91,
     {2663, 1298, 2558, 1315, 0, 100, true}},
    // Too high as well: both bars, the window takes the whole work area.
    {"1366x768 192 dpi",
     kMain,
     192,
     {0, 0, 1366, 768},
     kOpenbox,
     0.75 * 192 / 91,
     {2663, 1298, 1364, 743, 0, 0, true}},
    // Only too high: the vertical bar is added to the width, which still fits.
    {"1920x600 96 dpi",
     kMain,
     96,
     {0, 0, 1920, 600},
     kNone,
     0.75 * 96 / 91,
     {1332, 649, 1349, 600, 188, 0, true}},
    // The help window on a laptop: 743 / 966 would be below the floor, so it scrolls down,
    // with room beside the content for the scroll bar.
    {"help 1366x768 96 dpi",
     kHelp,
     96,
     {0, 0, 1366, 768},
     kOpenbox,
     0.75 * 96 / 91,
     {1024, 764, 1041, 743, 323, 0, true}},
    // No frame (no window manager): the window may use the whole screen.
    {"1366x768 96 dpi, no frame",
     kMain,
     96,
     {0, 0, 1366, 768},
     kNone,
     1366 / 1683.0,
     {1366, 666, 1366, 666, 0, 102, false}},
    // A second monitor to the right of the first: the window is moved onto it.
    {"second monitor",
     kMain,
     96,
     {1920, 0, 1920, 1080},
     kOpenbox,
     96 / 91.0,
     {1775, 865, 1775, 865, 1920, 190, false}},
};

TEST(WindowFit, ScaleSizeAndPlaceOnEachScreen) {
  for (const Case& c : kCases) {
    const WindowFit fit = fitWindow(c.design, c.dpi / 91.0, c.workArea, c.frame, kBar);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale) << c.screen;
    EXPECT_EQ(fit.placement, c.placement) << c.screen;
    // Wherever the window goes, it and its frame lie inside the work area.
    const WindowPlacement& p = fit.placement;
    EXPECT_GE(p.x, c.workArea.x) << c.screen;
    EXPECT_GE(p.y, c.workArea.y) << c.screen;
    EXPECT_LE(p.x + c.frame.left + p.width + c.frame.right, c.workArea.x + c.workArea.width)
        << c.screen;
    EXPECT_LE(p.y + c.frame.top + p.height + c.frame.bottom, c.workArea.y + c.workArea.height)
        << c.screen;
  }
}

TEST(WindowFit, TheScaleNeverGoesBelowThreeQuartersOfTheDensity) {
  // A tiny work area: the floor holds, and the window scrolls in the space there is.
  const WindowFit fit = fitWindow(kMain, 2.0, {0, 0, 400, 300}, kNone, kBar);
  EXPECT_DOUBLE_EQ(fit.scale, 1.5);
  EXPECT_TRUE(fit.placement.scrolled);
  EXPECT_EQ(fit.placement.width, 400);
  EXPECT_EQ(fit.placement.height, 300);
}

TEST(WindowFit, AWindowWithoutASizeKeepsTheDensityScale) {
  const WindowFit fit = fitWindow({10, 20, 0, 0}, 1.5, {0, 0, 800, 600}, kNone, kBar);
  EXPECT_DOUBLE_EQ(fit.scale, 1.5);
  EXPECT_FALSE(fit.placement.scrolled);
  EXPECT_EQ(fit.placement.x, 15);
  EXPECT_EQ(fit.placement.y, 30);
}

TEST(WindowFit, ALaterPlacementKeepsItsScale) {
  // The same window made larger than the screen scrolls at the scale it has.
  const WindowPlacement p = placeWindow({0, 0, 1000, 500}, 1.0, {0, 0, 800, 600}, kNone, kBar);
  EXPECT_TRUE(p.scrolled);
  EXPECT_EQ(p.contentWidth, 1000);
  EXPECT_EQ(p.width, 800);
  EXPECT_EQ(p.height, 517);
}

}  // namespace
}  // namespace forms
