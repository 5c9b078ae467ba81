# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""Joystick discovery: two stand-in joysticks, found when the window becomes active, and the
default stick chosen for all 36 stick boxes."""

import os
import shutil

from e2e_run import expect, step

# The stick lines that joyls.sh makes of fixtures/devices and fixtures/jscal-mappings.
STICK_LINES = [
    '"Flight Stick":0,1,6:288,289,290,291:vendor=0x1234 product=0x0001',
    '"Rudder Pedals":0,1,5:288:vendor=0x1234 product=0x0002',
]
STICK_IDS = ["vendor=0x1234 product=0x0001", "vendor=0x1234 product=0x0002"]
STICK_NAMES = ['"Flight Stick":', '"Rudder Pedals":']

AXIS_BOXES = [f"ax_dis{n}" for n in range(18)]
BUTTON_BOXES = [f"bu{n:02d}" for n in range(18)]
STICK_BOXES = AXIS_BOXES + BUTTON_BOXES


def attach_joysticks(s):
    """The kernel's device list and the joystick nodes as files, and a stand-in jscal that
    reports each node's mapping; the program reaches them through joyls.sh."""
    fixtures = f"{s.here}/fixtures"
    devices = f"{s.work}/devices"
    nodes = f"{devices}/input"
    os.makedirs(nodes)
    shutil.copy(f"{fixtures}/devices", f"{devices}/devices")
    for node in ("js0", "js1"):
        open(f"{nodes}/{node}", "w").close()
    shutil.copy(f"{s.here}/../scripts/stubs/jscal", f"{s.home}/stubs/jscal")
    s.env.update(
        JOYLS_DEVICES=f"{devices}/devices",
        JOYLS_NODES=nodes,
        JSCAL_MAPPINGS=f"{fixtures}/jscal-mappings",
        JSCAL_LOG=f"{s.work}/jscal.log",
    )


def discoveries(s):
    """How many discoveries have run: each asks jscal once per joystick node, and the stand-in
    logs every call, ended by a line "--"."""
    try:
        with open(f"{s.work}/jscal.log", encoding="utf-8") as log:
            calls = log.read().split("\n").count("--")
    except FileNotFoundError:
        return 0
    return calls // len(STICK_LINES)


def expect_discovered(s):
    """What the window shows once discovery has found both joysticks."""
    s.expect_text("jsdisp", "\n".join(STICK_LINES))
    # The selector's list reads each id with its stick's name; the items stay the ids.
    s.expect_items("tmpcombo", [f"{i}   {n}" for i, n in zip(STICK_IDS, STICK_NAMES)])
    for box in STICK_BOXES:
        s.expect_items(box, STICK_NAMES)


def run(s):
    step("discovery on the window's activation")
    expect("discoveries run", True, lambda: discoveries(s) >= 1)
    expect_discovered(s)
    # Discovery keeps a box's joystick only if the box had one; none had yet.
    for box in STICK_BOXES:
        s.expect_text(f"{box}.entry", "")

    step("default stick for all stick boxes")
    s.choose("tmpcombo", 1, STICK_IDS[1])
    for box in STICK_BOXES:
        s.expect_text(f"{box}.entry", STICK_NAMES[1])
    s.choose("tmpcombo", 0, STICK_IDS[0])
    for box in STICK_BOXES:
        s.expect_text(f"{box}.entry", STICK_NAMES[0])
