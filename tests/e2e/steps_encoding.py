# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""Text that is not UTF-8: a joystick's name and the game list with Latin-1 bytes. An
accessibility client reads every text of every window, as a screen reader would, and the program
goes on; the texts show U+FFFD where those bytes were."""

import subprocess

import pyatspi

import desktop as d
from e2e_run import FIRST_TITLE, expect, step

FFFD = "\ufffd"


def every_text(root):
    """The name, description and text of every object below root, pop-up menus included."""
    texts = []
    for accessible in d.descendants(root, menus=True):
        texts += [accessible.name, accessible.description]
        try:
            text = accessible.queryText()
        except NotImplementedError:
            text = None
        if text is not None:
            texts.append(text.getText(0, text.characterCount))
    return texts


def main_window():
    """The main window once it is shown; xwininfo fails when a window goes while it walks the
    window tree, as the message box does right now."""
    for _ in range(5):
        try:
            return d.viewable_window(FIRST_TITLE)
        except subprocess.CalledProcessError:
            continue
    return d.viewable_window(FIRST_TITLE)


def run(s):
    step("a joystick name and a game list that are not UTF-8, read over the accessibility bus")
    devices = f"{s.work}/devices/devices"
    with open(devices, "rb") as file:
        listed = file.read()
    with open(devices, "wb") as file:
        file.write(listed.replace(b'Name="Flight Stick"', b'Name="Flight Stick \xe9"'))
    games = f"{s.datadir}/gamelist.tdl"
    with open(games, "rb") as file:
        saved_games = file.read()
    with open(games, "wb") as file:
        file.write(b"caf\xe9|/maps/\xe9t\xe9.map\n")

    # Start-up says once that the list is not UTF-8, before the main window is shown.
    s.proc = d.start_program(s.program, s.env)
    s._widgets = {}
    s.app = d.find_app("tandrelui", s.proc.pid)
    d.click(s.showing("messagebox.ok"))
    s.main_wid = main_window()

    expect("the joystick list", True, lambda: f'"Flight Stick {FFFD}":' in s.text("jsdisp"))
    s.expect_text("gamelist", f"caf{FFFD}|/maps/{FFFD}t{FFFD}.map")
    texts = every_text(s.app)
    if s.proc.poll() is not None:
        raise d.Failure(f"the program ended while its texts were read ({s.proc.returncode})")
    if not any(f"Flight Stick {FFFD}" in text for text in texts):
        raise d.Failure("no text of the window names the joystick")
    s.screenshot("e2e-not-utf8.png")
    s.close()
    # The later steps start from the files as they were.
    with open(devices, "wb") as file:
        file.write(listed)
    with open(games, "wb") as file:
        file.write(saved_games)
