// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include <string>
#include <vector>

#include "forms/textfile.h"
#include "ui/help_texts.h"
#include "ui/resources.h"
#include "ui/tjsctl.h"
#include "ui/tstickpic.h"

namespace tandrel {

namespace {

constexpr int kHelpWidth = 1294, kHelpHeight = 966;

// Memos of these windows take the whole of their lines in one go.
template <typename Lines>
std::vector<std::string> toLines(const Lines& lines) {
  // Picks the vector's iterator-pair constructor, which builds an owned string from each view; a
  // view does not convert to std::string implicitly.
  return {lines.begin(), lines.end()};
}

// Runs from the constructors' initialiser lists, which works because the forms::Form base is
// complete before the members are initialised.
forms::Memo& addMemo(forms::Form& form, const char* name, forms::Bounds at) {
  auto& memo = form.add<forms::Memo>(name);
  memo.setBounds(at);
  return memo;
}

void addPicture(forms::Form& form, const char* name, forms::Bounds at, std::string_view jpeg) {
  auto& image = form.add<forms::Image>(name);
  image.setBounds(at);
  image.setJpeg(jpeg);
}

}  // namespace

Tstickpic::Tstickpic(forms::Application& application, const forms::Form& owner)
    : forms::Form(application, "stickpic"), Memo1(addMemo(*this, "Memo1", {40, 0, 1176, 492})) {
  setCaption("Help");
  // Centred on the main window's design place; on screen, on where the main window stands.
  const forms::Bounds& main = owner.bounds();
  setBounds({main.left + (main.width - kHelpWidth) / 2, main.top + (main.height - kHelpHeight) / 2,
             kHelpWidth, kHelpHeight});
  setCentredOn(&owner);
  Memo1.setLines(toLines(helpManualLines()));
  // Under the memo; each picture is scaled to fit its box, keeping its proportions.
  addPicture(*this, "logiextreme", {32, 500, 361, 458}, resources::logiextreme_jpg);
  addPicture(*this, "tflightX", {408, 500, 704, 458}, resources::tflightx_jpg);
}

Tgplv3::Tgplv3(forms::Application& application)
    : forms::Form(application, "gplv3"), gplv3txt(addMemo(*this, "gplv3txt", {64, 32, 1102, 720})) {
  setCaption("gplv3");
  setBounds({0, 0, 1223, 779});
  std::vector<std::string> lines = toLines(licenceIntroLines());
  // The split lines are temporaries, so each is moved rather than copied.
  for (std::string& line : forms::splitLines(resources::gpl_text)) lines.push_back(std::move(line));
  gplv3txt.setLines(std::move(lines));
}

// Shows the window already built; without one the click does nothing.
void Tjsctl::showhelpscreen(forms::Control&) {
  if (stickpic_) stickpic_->show();
}

void Tjsctl::showlicClick(forms::Control&) {
  if (gplv3_) gplv3_->show();
}

}  // namespace tandrel
