// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The peer of each kind of control. A form's peer makes those of its controls through makePeer().
#pragma once

#include <memory>

#include "forms/controls.h"
#include "forms/gtk/peer.h"
#include "forms/stick_view.h"

namespace forms::gtk {

std::unique_ptr<Peer> makeLabelPeer(Label& label, Scale scale, GtkFixed* parent);
std::unique_ptr<Peer> makeButtonPeer(Button& button, Scale scale, GtkFixed* parent);
std::unique_ptr<Peer> makeImagePeer(Image& image, Scale scale, GtkFixed* parent);
std::unique_ptr<Peer> makeEditPeer(Edit& edit, Scale scale, GtkFixed* parent);
std::unique_ptr<Peer> makeMemoPeer(Memo& memo, Scale scale, GtkFixed* parent);
std::unique_ptr<Peer> makeComboBoxPeer(ComboBox& combo, Scale scale, GtkFixed* parent);
std::unique_ptr<Peer> makeCheckBoxPeer(CheckBox& check, Scale scale, GtkFixed* parent);
std::unique_ptr<Peer> makeCheckGroupPeer(CheckGroup& group, Scale scale, GtkFixed* parent);
std::unique_ptr<Peer> makeStickViewPeer(StickView& view, Scale scale, GtkFixed* parent);

// The peer for a control of any kind above; throws std::logic_error for another kind.
std::unique_ptr<Peer> makePeer(Control& control, Scale scale, GtkFixed* parent);

}  // namespace forms::gtk
