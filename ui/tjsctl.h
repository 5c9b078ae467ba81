// The main window: every control of the mapping editor, the editor tables that reach the rows by
// number, the two button banks, and the handlers the controls are wired to. The handlers' bodies
// live in the folders of the jobs they do (editor/, mapfile/, launch/).
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "forms/controls.h"
#include "forms/file_dialog.h"
#include "forms/form.h"

namespace tandrel {

struct Workspace;
class Tstickpic;
class Tgplv3;

inline constexpr int kRows = 18;  // virtual axes, and virtual buttons

class Tjsctl : public forms::Form {
  // Builds every control from the layout tables; it runs before the members below are bound to
  // their controls.
  bool buildLayout();
  bool layoutBuilt_ = buildLayout();

 public:
  Tjsctl(forms::Application& application, const Workspace& workspace);

  // The help and licence windows, created after the main window.
  void setAuxiliaryWindows(Tstickpic* stickpic, Tgplv3* gplv3);

  // Start-up steps run by the workspace set-up, in this order.
  void installscripts();
  void filltables();
  void loadgamelist();

  // Event handlers (sender: the control whose event fired).
  void getsticks(forms::Control& sender);
  void setdefaultstick(forms::Control& sender);
  void keybutXChange(forms::Control& sender);
  void shftynChange(forms::Control& sender);
  void resettandrelClick(forms::Control& sender);
  void kbdinpXchange(forms::Control& sender);
  void translate_btnsClick(forms::Control& sender);
  void kbdcodeXChange(forms::Control& sender);
  void savemapbutClick(forms::Control& sender);
  void damapDblClick(forms::Control& sender);
  void loadmapbutClick(forms::Control& sender);
  void loadstickmap(forms::Control& sender);
  void loadmapClick(forms::Control& sender);
  void exitmapClick(forms::Control& sender);
  void rungameDblClick(forms::Control& sender);
  void savegamelist(forms::Control& sender);
  void showhelpscreen(forms::Control& sender);
  void showlicClick(forms::Control& sender);

  // Editor operations shared by the handlers.
  void savebank(int bank);
  void restorebank(int bank);
  void reseteditor(int mode);
  int findstick(const std::string& stickId) const;
  // Sets the code field of a button row and shows whether joymap would take that code.
  void setKeyCode(int row, std::string code);
  void showCodeCheck(int row);

  // Editor tables: entry n is the control of row n. Filled by filltables().
  std::array<forms::ComboBox*, kRows> axdis_tab{};
  std::array<forms::ComboBox*, kRows> src_tab{};
  std::array<forms::Edit*, kRows> dz_tab{};
  std::array<forms::ComboBox*, kRows> bu_tab{};
  std::array<forms::Edit*, kRows> kbdinp_tab{};
  std::array<forms::Edit*, kRows> kbdcode_tab{};
  std::array<forms::CheckBox*, kRows> keybut_tab{};

  // Button banks, indexed [bank][button]: bank 0 the unshifted layer, bank 1 the shifted one.
  std::array<std::array<std::string, kRows>, 2> bank_kbdinp{};
  std::array<std::array<std::string, kRows>, 2> bank_kbdcode{};
  std::array<std::array<bool, kRows>, 2> bank_keybut{};

  // The controls that stand alone.
  forms::Memo& jsdisp = control<forms::Memo>("jsdisp");
  forms::ComboBox& tmpcombo = control<forms::ComboBox>("tmpcombo");
  forms::Memo& Memo2 = control<forms::Memo>("Memo2");
  forms::CheckGroup& Invertax = control<forms::CheckGroup>("Invertax");
  forms::ComboBox& rungame = control<forms::ComboBox>("rungame");
  forms::Memo& gamelist = control<forms::Memo>("gamelist");
  forms::ComboBox& shiftbtn = control<forms::ComboBox>("shiftbtn");
  forms::CheckBox& shftyn = control<forms::CheckBox>("shftyn");
  forms::CheckGroup& normbtns = control<forms::CheckGroup>("normbtns");
  forms::CheckGroup& shftbtns = control<forms::CheckGroup>("shftbtns");
  // Hidden text buffers.
  forms::Memo& joylsscript = control<forms::Memo>("joylsscript");
  forms::Memo& getmapscript = control<forms::Memo>("getmapscript");
  forms::Memo& runitscript = control<forms::Memo>("runitscript");
  forms::Memo& tmpmemo = control<forms::Memo>("tmpmemo");
  forms::ComboBox& joysticks = control<forms::ComboBox>("joysticks");
  forms::ComboBox& tmpnames = control<forms::ComboBox>("tmpnames");
  forms::Memo& Mapfile = control<forms::Memo>("Mapfile");
  forms::Memo& damap = control<forms::Memo>("damap");
  // Dialogs.
  forms::FileDialog Openmap{application(), forms::FileDialog::Kind::Open};
  forms::FileDialog savemap{application(), forms::FileDialog::Kind::Save};

  const Workspace& workspace() const { return workspace_; }

  // A control of this window by name, of the kind the caller expects; throws when there is none.
  template <typename T>
  T& control(const std::string& name) const {
    if (auto* found = dynamic_cast<T*>(find(name))) return *found;
    throw std::logic_error("The main window has no control " + name);
  }

 private:
  void wireEvents();

  const Workspace& workspace_;
  // Why the last discovery could not run the lister; empty after one that could.
  std::string lastDiscoveryError_;
  // Whether the user has been told, once per run, that jscal is missing.
  bool jscalNoteShown_ = false;
  Tstickpic* stickpic_ = nullptr;
  Tgplv3* gplv3_ = nullptr;
  // The line each code field's tooltip ends with while its code would not run as shown.
  std::array<std::string, kRows> codeCues_{};
};

}  // namespace tandrel
