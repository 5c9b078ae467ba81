// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A passing confirmation: a small pop-up window with a line of text beside the widget the user
// acted on. It takes neither the focus nor the pointer, goes away by itself after a few seconds
// (or when the next one comes), and is a notification to screen readers, named by its text.
#pragma once

#include <gtk/gtk.h>

#include <string>

namespace forms::gtk {

inline constexpr char kNoticeName[] = "notice";
// How long a notice stays, in milliseconds.
inline constexpr guint kNoticeMilliseconds = 4000;

// Shows the notice below `near` (above it where the work area ends first).
void showNotice(GtkWidget* near, const std::string& text);
// The notice on show, or null.
GtkWidget* noticeOnShow();
// Takes the notice away now.
void dismissNotice();

}  // namespace forms::gtk
