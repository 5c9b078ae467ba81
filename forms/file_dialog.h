// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Open and save file dialogs: the settings the program gives, and the file name the user chose.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace forms {

class Application;

class FileDialog {
 public:
  enum class Kind { Open, Save };
  FileDialog(Application& application, Kind kind) : application_(application), kind_(kind) {}

  Kind kind() const { return kind_; }
  std::string initialDir;
  // With its dot, such as ".map"; appended to a chosen name that has no extension.
  std::string defaultExt;
  // "description|pattern|description|pattern...", or a lone pattern.
  std::string filter;
  // The last name chosen; kept when the user cancels.
  std::string fileName;

  // Shows the dialog modally. Returns true when the user confirmed a file name, which is then in
  // fileName (with the default extension added where the name has none).
  bool execute();

  // The filter as (description, patterns) pairs; a pattern that is a bare extension such as
  // ".map" counts as "*.map".
  std::vector<std::pair<std::string, std::vector<std::string>>> filterEntries() const;
  // The chosen name with the default extension added where it has none. For an open dialog a
  // name that exists as chosen is kept as it is.
  std::string withDefaultExt(const std::string& chosen) const;

 private:
  Application& application_;
  Kind kind_;
};

}  // namespace forms
