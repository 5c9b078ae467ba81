// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/peers.h"

#include <stdexcept>

namespace forms::gtk {

namespace {

using Maker = std::unique_ptr<Peer> (*)(Control&, Scale, GtkFixed*);

// Adapts a maker for one kind to the common Maker signature. Make is a template argument, so each
// instance is a plain function whose address fits the table; null means that the control is not of
// this kind.
template <typename Kind, std::unique_ptr<Peer> (*Make)(Kind&, Scale, GtkFixed*)>
std::unique_ptr<Peer> makeIfKind(Control& control, Scale scale, GtkFixed* parent) {
  auto* kind = dynamic_cast<Kind*>(&control);
  return kind ? Make(*kind, scale, parent) : nullptr;
}

// Tried from first to last, and dynamic_cast also accepts derived classes: a kind derived from
// another one listed here must stand before it.
constexpr Maker kMakers[] = {
    makeIfKind<Label, makeLabelPeer>,         makeIfKind<Button, makeButtonPeer>,
    makeIfKind<Image, makeImagePeer>,         makeIfKind<Edit, makeEditPeer>,
    makeIfKind<Memo, makeMemoPeer>,           makeIfKind<ComboBox, makeComboBoxPeer>,
    makeIfKind<CheckBox, makeCheckBoxPeer>,   makeIfKind<CheckGroup, makeCheckGroupPeer>,
    makeIfKind<StickView, makeStickViewPeer>,
};

}  // namespace

std::unique_ptr<Peer> makePeer(Control& control, Scale scale, GtkFixed* parent) {
  for (Maker make : kMakers) {
    if (auto peer = make(control, scale, parent)) return peer;
  }
  throw std::logic_error("No widget for the control " + control.name());
}

}  // namespace forms::gtk
