// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Design pixels become screen pixels by the screen's density: this test runs on an X server of
// its own whose Xft.dpi is 182, twice the design density of 91.
#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::widgetOf;
using forms::gtk::testing::windowOf;

struct Area {
  int x, y, width, height;
  bool operator==(const Area&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Area& a) {
  return out << a.x << "," << a.y << " " << a.width << "x" << a.height;
}

// Where the widget lies in its window's client area (a control may sit in a small window of its
// own, to which its allocation is relative).
Area areaOf(GtkWidget* widget) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  int x = allocation.x, y = allocation.y;
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  if (toplevel != widget) gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y);
  return {x, y, allocation.width, allocation.height};
}

class ScalingTest : public GuiTest {
 protected:
  // A window of 300 x 200 at 40, 30 with a button and a label in a font of 20 pixels.
  void build() {
    form.setBounds({40, 30, 300, 200});
    form.setCaption("Scaled window");
    button.setBounds({10, 20, 100, 30});
    button.setCaption("Scaled");
    label.setBounds({10, 60, 0, 0});
    label.setCaption("Scaled text");
    label.setFont({"DejaVu Sans", 20, false});
    widgetset().attach(form);
    ASSERT_TRUE(showAndActivate(form));
  }

  Area windowArea() {
    GtkWidget* window = GTK_WIDGET(windowOf(form));
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(window), &x, &y);
    Area area = areaOf(window);
    return {x, y, area.width, area.height};
  }

  int labelFontPixels() {
    const PangoFontDescription* font = gtk_widget_get_style(widgetOf(label))->font_desc;
    return pango_font_description_get_size(font) / PANGO_SCALE;
  }

  forms::Form form{app, "scaled"};
  forms::Button& button = form.add<forms::Button>("button1");
  forms::Label& label = form.add<forms::Label>("label1");
};

TEST(ScreenDensityTest, TheScreenReportsTheDensityItWasGiven) {
  gtk_settings_get_default();  // the screen learns its density from the settings
  EXPECT_DOUBLE_EQ(gdk_screen_get_resolution(gdk_screen_get_default()), 182.0);
}

TEST_F(ScalingTest, AScaledApplicationShowsEverythingAtTheScreensDensity) {
  app.setScaled(true);
  build();
  EXPECT_EQ(windowArea(), (Area{80, 60, 600, 400}));
  EXPECT_EQ(areaOf(widgetOf(button)), (Area{20, 40, 200, 60}));
  EXPECT_EQ(labelFontPixels(), 40);
  // A later change of the bounds is scaled as well.
  button.setBounds({50, 50, 60, 20});
  forms::gtk::testing::pumpEvents();
  EXPECT_EQ(areaOf(widgetOf(button)), (Area{100, 100, 120, 40}));
}

TEST_F(ScalingTest, AnUnscaledApplicationKeepsTheDesignPixels) {
  build();
  EXPECT_EQ(windowArea(), (Area{40, 30, 300, 200}));
  EXPECT_EQ(areaOf(widgetOf(button)), (Area{10, 20, 100, 30}));
  EXPECT_EQ(labelFontPixels(), 20);
}

// A frame's caption that would come out wider than its frame is drawn smaller until it fits,
// rather than cut off; one that fits keeps its font.
TEST_F(ScalingTest, AGroupsCaptionIsDrawnSmallerRatherThanCutOff) {
  app.setScaled(true);
  forms::CheckGroup& narrow = form.add<forms::CheckGroup>("narrow");
  narrow.setBounds({120, 20, 40, 60});
  narrow.setCaption("Norm btns");
  narrow.setFont({"DejaVu Sans", 11, false});
  forms::CheckGroup& wide = form.add<forms::CheckGroup>("wide");
  wide.setBounds({170, 20, 120, 60});
  wide.setCaption("Norm btns");
  wide.setFont({"DejaVu Sans", 11, false});
  build();
  auto captionOf = [](forms::CheckGroup& group) {
    return gtk_frame_get_label_widget(GTK_FRAME(widgetOf(group)));
  };
  auto textWidth = [](GtkWidget* label) {
    int width = 0;
    pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(label)), &width, nullptr);
    return width;
  };
  auto fontPixels = [](GtkWidget* label) {
    return pango_font_description_get_size(gtk_widget_get_style(label)->font_desc) / PANGO_SCALE;
  };
  // 40 design pixels are 80 at this density, 74 of them for the caption.
  EXPECT_LE(textWidth(captionOf(narrow)), 74);
  EXPECT_LT(fontPixels(captionOf(narrow)), 22);
  EXPECT_EQ(fontPixels(captionOf(wide)), 22);
}

}  // namespace
}  // namespace tandrel::gui
