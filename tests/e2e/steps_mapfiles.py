# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""Map files: sticks and buttons chosen in both layers, saved through the file dialog, the editor
reset, and both parts of the map loaded back through the file dialog."""

from desktop import Failure, is_showing
from e2e_run import CAPTION, expect, step
from steps_discovery import AXIS_BOXES, BUTTON_BOXES, STICK_NAMES, discoveries

MAP_NAME = "typical"  # typed into the save dialog; the program adds ".map"

FLIGHT = "vendor=0x1234 product=0x0001"
RUDDER = "vendor=0x1234 product=0x0002"
ON_FLIGHT = f'#   X axis "Flight Stick":|{FLIGHT}'  # an axis line's closing comment
ON_RUDDER = f'#   X axis "Rudder Pedals":|{RUDDER}'

# Lines of the saved map by their index: the header's first line, a few axis lines and every
# button line, the unshifted ones first and the shifted one last. Every axis has a stick (the
# default one, the rudder for axis 5), and with a shift button each axis line is followed by its
# shifted copy, so the header and 36 axis lines come before the buttons.
EXPECTED_LINES = {
    0: '# NOTE: if axes/buttons are undefined, first device is used .. "Flight Stick":',
    6: f"axis {FLIGHT} src=0 target=joyaxis axis=0  {ON_FLIGHT}",
    7: f'axis {FLIGHT} src=0 target=joyaxis axis=0  flags="shift" {ON_FLIGHT}',
    8: f"axis {FLIGHT} src=1 target=joyaxis axis=1  flags=invert {ON_FLIGHT}",
    9: f'axis {FLIGHT} src=1 target=joyaxis axis=1  flags="invert,shift" {ON_FLIGHT}',
    10: f"axis {FLIGHT} src=6 target=joyaxis axis=2 deadzone=20 flags=invert {ON_FLIGHT}",
    11: f'axis {FLIGHT} src=6 target=joyaxis axis=2 deadzone=20 flags="invert,shift" {ON_FLIGHT}',
    16: f"axis {RUDDER} src=2 target=joyaxis axis=5 deadzone=15 {ON_RUDDER}",
    17: f'axis {RUDDER} src=2 target=joyaxis axis=5 deadzone=15 flags="shift" {ON_RUDDER}',
    18: f"axis {FLIGHT} src=2 target=joyaxis axis=6  {ON_FLIGHT}",
    40: f"axis {FLIGHT} src=17 target=joyaxis axis=17  {ON_FLIGHT}",
    41: f'axis {FLIGHT} src=17 target=joyaxis axis=17  flags="shift" {ON_FLIGHT}',
    42: f'button {FLIGHT} src=0  target=joybtn button=0 # """Flight Stick":|',
    43: f'button {FLIGHT} src=1  target=kbd button="f1 REL f1" #"Flight Stick":|[f1]',
    44: f'shift {FLIGHT} src=2  target=joybtn button=2 # """Flight Stick":|',
    45: f'button {FLIGHT} src=3  target=kbd'
    ' button="leftshift h REL h REL leftshift   i REL i" #"Flight Stick":|Hi',
    46: f'button {FLIGHT} src=1 flags="shift"  target=kbd'
    ' button="leftctrl c REL c  REL leftctrl" #"Flight Stick":|[leftctrl]c',
}
LINE_COUNT = 47

# Key sequences and the codes the translator gives them: (layer, button, sequence, code).
KEY_SEQUENCES = [
    ("unshifted", 1, "[f1]", "f1 REL f1"),
    ("unshifted", 3, "Hi", "leftshift h REL h REL leftshift   i REL i"),
    ("shifted", 1, "[leftctrl]c", "leftctrl c REL c  REL leftctrl"),
]
UNSHIFTED_ACTIVE = [0, 1, 2, 3]
SHIFTED_ACTIVE = [1]
SHIFT_BUTTON = 2  # shown as "3"


def keyboard_rows(layer):
    return [(button, sequence, code) for on, button, sequence, code in KEY_SEQUENCES if on == layer]


def type_key_sequences(s, layer):
    """Keyboard mode for the layer's keyboard buttons, their sequences typed and translated by a
    double click on each sequence field."""
    for button, sequence, code in keyboard_rows(layer):
        s.toggle(f"keybut{button}", True)
        s.expect_enabled(f"kbdinp{button}")
        s.type_text(f"kbdinp{button}", sequence)
        s.double_click(f"kbdinp{button}")
        s.expect_text(f"kbdcode{button}", code)


def switch_layer(s, shifted):
    """Ticks or unticks the layer switch; the layer's activation group takes the other's place."""
    s.toggle("shftyn", shifted)
    shown, hidden = ("shftbtns", "normbtns") if shifted else ("normbtns", "shftbtns")
    expect(f"{shown} on show", True, lambda: is_showing(s.widget(f"{shown}.0")))
    expect(f"{hidden} on show", False, lambda: is_showing(s.widget(f"{hidden}.0")))


def choose_sticks(s):
    s.choose("ax_dis5", 1, STICK_NAMES[1])
    s.choose("src5", 2, "2")
    s.type_text("dz5", "15")
    s.choose("src2", 6, "6")
    # Axis 6 takes axis 2's source in return: of two lines on one source joymap keeps only the
    # last, and the save would ask first.
    s.choose("src6", 2, "2")
    s.type_text("dz2", "20")
    s.toggle("Invertax.1", True)
    s.toggle("Invertax.2", True)


def choose_buttons(s):
    for n in UNSHIFTED_ACTIVE:
        s.toggle(f"normbtns.{n}", True)
    type_key_sequences(s, "unshifted")
    s.choose("shiftbtn", SHIFT_BUTTON, str(SHIFT_BUTTON + 1))
    switch_layer(s, True)
    # The shifted layer's rows start empty.
    for button, _, _ in keyboard_rows("unshifted"):
        s.expect_checked(f"keybut{button}", False)
        s.expect_text(f"kbdinp{button}", "")
    for n in SHIFTED_ACTIVE:
        s.toggle(f"shftbtns.{n}", True)
    type_key_sequences(s, "shifted")


def through_file_dialog(s, button, title, text):
    """Clicks a button that opens a file dialog and answers it. The main window becomes active
    again as the dialog closes, which runs discovery: waiting for it gives the checks that
    follow the window as the user gets it back."""
    before = discoveries(s)
    s.click(button)
    s.answer_file_dialog(title, text)
    expect(f"a discovery after the dialog of {button}", True, lambda: discoveries(s) > before)


def check_map_file(path):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    lines = text.split("\n")
    if lines[-1] != "":
        raise Failure(f"{path}: expected a line feed at its end, found {lines[-1]!r}")
    lines.pop()
    if len(lines) != LINE_COUNT:
        raise Failure(f"{path}: expected {LINE_COUNT} lines, found {len(lines)}:\n{text}")
    for index, expected in EXPECTED_LINES.items():
        if lines[index] != expected:
            raise Failure(f"{path} line {index + 1}: expected {expected!r}, found {lines[index]!r}")


def expect_sticks(s):
    """The axis part of the map in the axis editor."""
    for n, box in enumerate(AXIS_BOXES):
        s.expect_text(f"{box}.entry", STICK_NAMES[1 if n == 5 else 0])
    sources = {2: "6", 5: "2", 6: "2"}
    deadzones = {2: "20", 5: "15"}
    for n in range(18):
        s.expect_text(f"src{n}.entry", sources.get(n, str(n)))
        s.expect_text(f"dz{n}", deadzones.get(n, "0"))
        s.expect_checked(f"Invertax.{n}", n in (1, 2))


def expect_layer(s, layer, group, active):
    """The rows of one layer, as a map read back shows them: sequences, no codes yet."""
    rows = {button: sequence for button, sequence, _ in keyboard_rows(layer)}
    for n in range(18):
        s.expect_checked(f"{group}.{n}", n in active)
        s.expect_checked(f"keybut{n}", n in rows)
        s.expect_enabled(f"kbdinp{n}", n in rows)
        s.expect_text(f"kbdinp{n}", rows.get(n, ""))
        s.expect_text(f"kbdcode{n}", "")


def expect_reset(s):
    for box in AXIS_BOXES + BUTTON_BOXES:
        s.expect_text(f"{box}.entry", "")
    s.expect_text("src2.entry", "2")
    s.expect_checked("Invertax.1", False)
    s.expect_checked("shftyn", False)
    s.expect_text("shiftbtn.entry", "")
    for n in range(18):
        s.expect_checked(f"normbtns.{n}", False)
        s.expect_checked(f"keybut{n}", False)
        s.expect_text(f"kbdinp{n}", "")


def run(s):
    path = f"{s.datadir}/{MAP_NAME}.map"

    step("choose sticks, sources, deadzones and inversion")
    choose_sticks(s)

    step("buttons of both layers, shift button and key sequences")
    choose_buttons(s)

    step("save the map through the file dialog")
    through_file_dialog(s, "savemapbut", "Save file", MAP_NAME)
    s.expect_caption(f"{CAPTION}{path} (map)")
    check_map_file(path)
    # Saving leaves the editor as it was: the sticks, the shifted layer on show, with its codes.
    for n, box in enumerate(AXIS_BOXES):
        s.expect_text(f"{box}.entry", STICK_NAMES[1 if n == 5 else 0])
    s.expect_checked("shftyn")
    for button, sequence, code in keyboard_rows("shifted"):
        s.expect_text(f"kbdinp{button}", sequence)
        s.expect_text(f"kbdcode{button}", code)

    step("reset tandrelUI")
    s.click("resettandrel")
    expect_reset(s)
    # The reset keeps the deadzones; cleared by hand, they must come back from the map.
    s.type_text("dz2", "0")
    s.type_text("dz5", "0")
    s.expect_caption(f"{CAPTION}{path} (map)")

    step("load the stick selection through the file dialog")
    through_file_dialog(s, "loadsticks", "Open file", path)
    s.expect_caption(f"{CAPTION}{path} (sticks)")
    expect_sticks(s)
    for box in BUTTON_BOXES:
        s.expect_text(f"{box}.entry", "")

    step("load the map's key sequences through the file dialog")
    through_file_dialog(s, "loadmapbut", "Open file", path)
    s.expect_caption(f"{CAPTION}{path}")
    for n, box in enumerate(BUTTON_BOXES):
        s.expect_text(f"{box}.entry", STICK_NAMES[0] if n in UNSHIFTED_ACTIVE else "")
    s.expect_text("shiftbtn.entry", str(SHIFT_BUTTON + 1))
    s.expect_checked("shftyn", False)
    expect_layer(s, "unshifted", "normbtns", UNSHIFTED_ACTIVE)
    # The sticks read before stay, although the dialog's closing ran discovery again.
    expect_sticks(s)

    step("the shifted layer read back")
    switch_layer(s, True)
    expect_layer(s, "shifted", "shftbtns", SHIFTED_ACTIVE)
    switch_layer(s, False)
    expect_layer(s, "unshifted", "normbtns", UNSHIFTED_ACTIVE)
    return path
