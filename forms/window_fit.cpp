// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/window_fit.h"

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

int scaled(int designPixels, double scale) {
  return static_cast<int>(std::lround(designPixels * scale));
}

// The position along one axis that moves `wanted` least while keeping [position, position +
// extent) inside [start, start + room); the start wins where the extent is larger than the room.
int moveInside(int wanted, int extent, int start, int room) {
  return std::max(start, std::min(wanted, start + room - extent));
}

}  // namespace

WindowPlacement placeWindow(const Bounds& design, double scale, const Rect& workArea,
                            const FrameExtents& frame, int scrollBar) {
  WindowPlacement placement;
  placement.contentWidth = std::max(0, scaled(design.width, scale));
  placement.contentHeight = std::max(0, scaled(design.height, scale));
  const int roomWidth = std::max(1, workArea.width - frame.left - frame.right);
  const int roomHeight = std::max(1, workArea.height - frame.top - frame.bottom);

  // A scroll bar along one side narrows the view across it, which may make the other one needed.
  bool scrollsDown = placement.contentHeight > roomHeight;
  bool scrollsAcross = placement.contentWidth > roomWidth;
  if (scrollsDown && !scrollsAcross) scrollsAcross = placement.contentWidth + scrollBar > roomWidth;
  if (scrollsAcross && !scrollsDown) scrollsDown = placement.contentHeight + scrollBar > roomHeight;
  placement.scrolled = scrollsDown || scrollsAcross;
  if (placement.scrolled) {
    placement.width = std::min(roomWidth, placement.contentWidth + (scrollsDown ? scrollBar : 0));
    placement.height =
        std::min(roomHeight, placement.contentHeight + (scrollsAcross ? scrollBar : 0));
  } else {
    placement.width = placement.contentWidth;
    placement.height = placement.contentHeight;
  }

  placement.x = moveInside(scaled(design.left, scale), placement.width + frame.left + frame.right,
                           workArea.x, workArea.width);
  placement.y = moveInside(scaled(design.top, scale), placement.height + frame.top + frame.bottom,
                           workArea.y, workArea.height);
  return placement;
}

WindowFit fitWindow(const Bounds& design, double densityScale, const Rect& workArea,
                    const FrameExtents& frame, int scrollBar) {
  double scale = densityScale;
  const double roomWidth = workArea.width - frame.left - frame.right;
  const double roomHeight = workArea.height - frame.top - frame.bottom;
  if (design.width > 0) scale = std::min(scale, roomWidth / design.width);
  if (design.height > 0) scale = std::min(scale, roomHeight / design.height);
  scale = std::max(scale, kSmallestScaleShare * densityScale);
  return {scale, placeWindow(design, scale, workArea, frame, scrollBar)};
}

}  // namespace forms
