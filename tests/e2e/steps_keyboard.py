# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""The typical use by keyboard alone: xdotool key events and nothing of the pointer. AT-SPI only
reads what the window shows and where the focus is."""

import time

import pyatspi

import desktop as d
from e2e_run import CAPTION, expect, step
from steps_discovery import STICK_BOXES, STICK_IDS, STICK_LINES, STICK_NAMES, discoveries
from steps_games import started

MAP_NAME = "bykeys"
ROW = 3  # B4


def keys(*names):
    """Keys pressed one after the other in the window with the focus."""
    d.run("xdotool", "key", "--delay", "30", *names)


def type_keys(text):
    d.run("xdotool", "type", "--delay", "30", text)


def expect_focus(s, ident):
    expect(f"the focus on {ident}", True,
           lambda: d.has_state(s.widget(ident), pyatspi.STATE_FOCUSED))


def through_file_dialog(s, access_key, title, text):
    """Opens a file dialog by a button's access key, types into its name entry and confirms."""
    before = discoveries(s)
    keys(access_key)
    wid = d.viewable_window(title)
    s.showing("filedialog")
    # The dialog's entry takes typing once it has settled.
    time.sleep(0.4)
    keys("ctrl+a")
    type_keys(text)
    keys("Return")
    d.wait_hidden(wid)
    expect(f"a discovery after the dialog of {title}", True, lambda: discoveries(s) > before)


def run(s):
    s.start()
    step("keyboard only: Tab leaves the joystick list")
    expect("discoveries run", True, lambda: discoveries(s) >= 1)
    s.expect_text("jsdisp", "\n".join(STICK_LINES))
    expect_focus(s, "jsdisp")
    keys("Tab")
    expect_focus(s, "tmpcombo.entry")
    s.expect_text("jsdisp", "\n".join(STICK_LINES))

    step("keyboard only: F5 refreshes the joystick list")
    before = discoveries(s)
    keys("F5")
    expect("a discovery on F5", True, lambda: discoveries(s) > before)

    step("keyboard only: a default stick chosen by the arrow keys")
    keys("Down")
    s.expect_text("tmpcombo.entry", STICK_IDS[0])
    for box in STICK_BOXES:
        s.expect_text(f"{box}.entry", STICK_NAMES[0])

    step("keyboard only: a button made active and a keyboard button, its keys translated")
    # From the default stick on: the help buttons and the key legend, the axis rows (the hat
    # rows without deadzone), the inversion group, the seven commands, the game launcher and the
    # shift row.
    keys(*["Tab"] * (3 + 16 * 3 + 2 * 2 + 18 + 7 + 2 + 3))
    expect_focus(s, "translate_btns")
    keys(*["Tab"] * (1 + 4 * ROW + 2))  # each row: stick, keyboard box, active, code
    expect_focus(s, f"normbtns.{ROW}")
    keys("space")
    s.expect_checked(f"normbtns.{ROW}")
    keys("shift+Tab")
    expect_focus(s, f"keybut{ROW}")
    keys("space")
    s.expect_checked(f"keybut{ROW}")
    s.expect_enabled(f"kbdinp{ROW}")
    keys("Tab", "Tab")
    expect_focus(s, f"kbdinp{ROW}")
    type_keys("Hi")
    s.expect_text(f"kbdinp{ROW}", "Hi")
    keys("Return")
    s.expect_text(f"kbdcode{ROW}", "leftshift h REL h REL leftshift   i REL i")
    s.screenshot("e2e-keyboard-translated.png")

    step("keyboard only: save the map through the dialog")
    path = f"{s.datadir}/{MAP_NAME}.map"
    through_file_dialog(s, "alt+s", "Save file", MAP_NAME)
    s.expect_caption(f"{CAPTION}{path} (map)")
    # The confirmation reaches a screen reader as a notification that names the file.
    notice = s.showing("notice")
    expect("role of the confirmation", pyatspi.ROLE_NOTIFICATION, notice.getRole)
    expect("text of the confirmation", f"Saved ~/joymapx/{MAP_NAME}.map", lambda: notice.name)
    with open(path, encoding="utf-8") as file:
        saved = file.read()
    line = (f"button {STICK_IDS[0]} src={ROW}  target=kbd"
            f' button="leftshift h REL h REL leftshift   i REL i" #{STICK_NAMES[0]}|Hi')
    if line not in saved.split("\n"):
        raise d.Failure(f"{path} lacks {line!r}:\n{saved}")

    step("keyboard only: start the loader on the map")
    through_file_dialog(s, "alt+t", "Open file", path)
    expect("a loader started on the map", True,
           lambda: ("-c", path) in started(s).get("loadmap", []), timeout=10)
    s.close()
