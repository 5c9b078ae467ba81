// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "ui/help_texts.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct Line {
  size_t number;  // as the user counts them, from 1
  std::string_view text;
};

// A spread of lines: the opening and closing ones, the ones that end in a blank (easy to lose to
// an editor or a formatter), quotes and double blanks inside a line.
constexpr Line kSamples[] = {
    {1, ""},
    {2, "Joymap combines your hardware joysticks into a single virtual joystick."},
    {4, "TandrelUI is a helper program : "},
    {5,
     "it creates a map file, which you can then activate / load (by clicking on \"Start loadmap "
     "-c\" )"},
    {8, "what can TandrelUI configure : "},
    {34, ""},
    {42, "fgfs  --launcher| -s ~/joymapx/fgfsv1.map"},
    {57, "Load stick selection loads the stick config from a map file , but NOT the buttons "},
    {58, "Load map key seq. loads the buttons config from a map file, but NOT the sticks. "},
    {64, "Stop loadmap : stops ALL active loadmap programs, and thus removes the virtual stick "},
    {66, "Reset tandrelUI  : clear all definitions."},
};

TEST(HelpTexts, ManualHasAllLinesExactly) {
  const auto lines = tandrel::helpManualLines();
  ASSERT_EQ(lines.size(), 66u);
  for (const Line& sample : kSamples) {
    EXPECT_EQ(lines[sample.number - 1], sample.text) << "line " << sample.number;
  }
}

TEST(HelpTexts, LicenceIntroOpensWithTheFixedLineAndEndsEmpty) {
  const auto lines = tandrel::licenceIntroLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(),
            "tandrelUI is a configurator for map files, to be used with joymap, a software for "
            "combining joysticks into a virtual, single joystick.");
  // The licence text is appended right after, so an empty line keeps it apart.
  EXPECT_EQ(lines.back(), "");
}

}  // namespace
