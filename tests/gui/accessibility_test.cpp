// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What a screen reader finds on the real widgetset: every accessible object is named as a
// sighted user reads the control, carries the control's name as its ID, and a field points to
// the labels that name it.
#include <string>
#include <vector>

#include "gui/gui_support.h"

namespace tandrel::gui {
namespace {

using forms::gtk::testing::accessibleId;
using forms::gtk::testing::accessibleName;
using forms::gtk::testing::entryOf;
using forms::gtk::testing::itemOf;
using forms::gtk::testing::relatedBy;
using forms::gtk::testing::showAndActivate;
using forms::gtk::testing::widgetOf;

AtkObject* accessibleOf(GtkWidget* widget) { return gtk_widget_get_accessible(widget); }

class AccessibilityTest : public GuiTest {
 protected:
  void SetUp() override {
    heading.setCaption("Fruit : ");
    heading.setBounds({260, 8, 0, 0});
    form.edit.setLabelledBy({&form.label});
    form.combo.setLabelledBy({&form.label, &heading});
    form.combo.setAccessibleName("fruit to eat");
    form.memo.setLabelledBy({&heading});
    widgetset().attach(form);
    ASSERT_TRUE(showAndActivate(form));
  }

  SampleForm form{app, "reader", "Read by a screen reader"};
  // Made after the fields it names: the relation waits until its widget exists.
  forms::Label& heading = form.add<forms::Label>("heading1");
};

TEST_F(AccessibilityTest, NamesAreWhatTheUserReadsAndIdsTheControlsNames) {
  struct Case {
    GtkWidget* widget;
    std::string id;
    std::string name;
  };
  const std::vector<Case> cases = {
      {widgetOf(form), "reader", "Read by a screen reader"},
      {widgetOf(form.label), "label1", "A label"},
      {widgetOf(form.button), "button1", "Press"},
      {widgetOf(form.check), "check1", "Tick me"},
      {widgetOf(form.group), "group1", "Group"},
      {itemOf(form.group, 3), "group1.3", "D"},
      // A field is named by its label, without the label's closing colon.
      {widgetOf(form.edit), "edit1", "A label"},
      {widgetOf(form.memo), "memo1", "Fruit"},
      {widgetOf(form.combo), "combo1", "fruit to eat"},
      {entryOf(form.combo), "combo1.entry", "fruit to eat"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.widget, nullptr) << c.id;
    EXPECT_EQ(accessibleId(c.widget), c.id);
    EXPECT_EQ(accessibleName(c.widget), c.name) << c.id;
  }

  form.setCaption("Renamed");
  form.button.setCaption("Push");
  form.label.setCaption("Another label");
  EXPECT_EQ(accessibleName(widgetOf(form)), "Renamed");
  EXPECT_EQ(accessibleName(widgetOf(form.button)), "Push");
  EXPECT_EQ(accessibleName(widgetOf(form.label)), "Another label");
}

TEST_F(AccessibilityTest, AFieldIsLabelledByItsLabelsAndTheyAreLabelsForIt) {
  AtkObject* label = accessibleOf(widgetOf(form.label));
  AtkObject* head = accessibleOf(widgetOf(heading));
  EXPECT_EQ(relatedBy(widgetOf(form.edit), ATK_RELATION_LABELLED_BY),
            std::vector<AtkObject*>{label});
  EXPECT_EQ(relatedBy(widgetOf(form.combo), ATK_RELATION_LABELLED_BY),
            (std::vector<AtkObject*>{label, head}));
  EXPECT_EQ(relatedBy(entryOf(form.combo), ATK_RELATION_LABELLED_BY),
            (std::vector<AtkObject*>{label, head}));
  EXPECT_EQ(relatedBy(widgetOf(form.memo), ATK_RELATION_LABELLED_BY),
            std::vector<AtkObject*>{head});
  std::vector<AtkObject*> namedByLabel = relatedBy(widgetOf(form.label), ATK_RELATION_LABEL_FOR);
  EXPECT_EQ(namedByLabel.size(), 3u);

  // Labelled anew, the field drops the old relation both ways.
  form.edit.setLabelledBy({&heading});
  EXPECT_EQ(relatedBy(widgetOf(form.edit), ATK_RELATION_LABELLED_BY),
            std::vector<AtkObject*>{head});
  EXPECT_EQ(relatedBy(widgetOf(form.label), ATK_RELATION_LABEL_FOR).size(), 2u);
  EXPECT_EQ(accessibleName(widgetOf(form.edit)), "Fruit");
}

}  // namespace
}  // namespace tandrel::gui
