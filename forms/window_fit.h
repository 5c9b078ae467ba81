// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How a window designed at one size takes its place on a screen: the scale of its content, its
// size and where it opens. No toolkit here: the widgetset measures the screen and applies the fit.
#pragma once

#include "forms/types.h"

namespace forms {

// A rectangle in screen pixels.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// What the window manager's frame adds on each side of a window's client area.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  bool operator==(const FrameExtents&) const = default;
};

// Below this share of the density scale texts and controls get too small to read: a window that
// does not fit even then scrolls instead.
inline constexpr double kSmallestScaleShare = 0.75;

// Where a window goes at a given scale.
struct WindowPlacement {
  // The content at that scale, in screen pixels: what the window shows when nothing scrolls.
  int contentWidth = 0;
  int contentHeight = 0;
  // The client area the window opens with; the content scrolls when it is larger than this.
  int width = 0;
  int height = 0;
  // The top left corner of the window with its frame.
  int x = 0;
  int y = 0;
  // The content does not fit the work area: the window shows it in a scrolled view, may be made
  // smaller than the content, and opens at the work area's size.
  bool scrolled = false;
  bool operator==(const WindowPlacement&) const = default;
};

struct WindowFit {
  double scale = 1.0;  // design pixels to screen pixels
  WindowPlacement placement;
};

// The window of `design` (position and client size in design pixels) at `scale`, in the work
// area, with the frame around it: the content's size, and the scaled design position moved as
// little as needed to bring the whole framed window into the work area (the top left corner
// first, should the window be larger). In a scrolled view a scroll bar takes `scrollBar` pixels
// across, for which the window makes room where the work area allows.
WindowPlacement placeWindow(const Bounds& design, double scale, const Rect& workArea,
                            const FrameExtents& frame, int scrollBar);

// The scale for a window: the density scale (the screen's pixels per inch over the design's),
// lowered as far as needed for the framed window to fit the work area, but never below
// kSmallestScaleShare of the density scale; at that floor a window that still does not fit
// scrolls. A design without a size keeps the density scale.
WindowFit fitWindow(const Bounds& design, double densityScale, const Rect& workArea,
                    const FrameExtents& frame, int scrollBar);

}  // namespace forms
