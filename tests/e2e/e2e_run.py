# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""What the steps of the end-to-end run share: the program under test, its window and widgets,
and checks that poll the window until it shows what is expected."""

import os
import subprocess
import time

import pyatspi

import desktop as d

APP_NAME = "tandrelui"
FIRST_TITLE = "Joystick mixer control: no file"
CAPTION = "Joystick mixer control: "

# How long a widget may take to show the outcome of an action: AT-SPI clicks are carried out
# when the program is next idle, and a handler may run a few helper scripts first.
SETTLE = 5.0


_began = time.monotonic()


def step(title):
    """Announces a step, with the time since the run began."""
    print(f"-- {title} (at {time.monotonic() - _began:.1f} s)", flush=True)


def expect(what, expected, probe, timeout=SETTLE):
    """Polls probe() until it gives `expected`; fails naming both after the timeout."""
    found = []

    def matches():
        found[:] = [probe()]
        return found[0] == expected

    try:
        d.wait_for(what, matches, timeout)
    except d.Failure:
        raise d.Failure(f"{what}: expected {expected!r}, found {found[0]!r}") from None


class E2eRun:
    """The program under test, started and ended as its user would, with what it was given."""

    def __init__(self):
        self.program = os.environ["TANDREL_PROGRAM"]
        self.outdir = os.environ["TANDREL_OUTDIR"]
        self.here = os.environ["TANDREL_E2E_DIR"]
        self.work = os.environ["TANDREL_WORK"]
        self.home = os.environ["HOME"]
        self.datadir = f"{self.home}/joymapx"
        self.env = {}  # what the program gets on top of the driver's environment
        self.records = None  # where the stand-ins of the game launcher record their starts
        self.proc = None
        self.app = None
        self.main_wid = None
        self._widgets = {}

    def start(self):
        self.proc = d.start_program(self.program, self.env)
        self._widgets = {}
        self.app = d.find_app(APP_NAME, self.proc.pid)
        self.main_wid = d.viewable_window(FIRST_TITLE)

    def close(self):
        """Closes the main window; the program must then end by itself, successfully."""
        d.close_window(self.main_wid)
        try:
            status = self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            raise d.Failure("the program did not end after its main window was closed") from None
        self.main_wid = None
        if status != 0:
            raise d.Failure(f"program ended with status {status}, expected 0")

    def kill(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def widget(self, name):
        """A widget of the program's windows by its accessible ID, the control's name; they live
        as long as the program, so one walk over the windows finds them all (a search per name
        takes longer)."""
        if name not in self._widgets:
            self._widgets = d.identified_descendants(self.app)
        if name not in self._widgets:
            self._widgets[name] = d.find(self.app, name)
        return self._widgets[name]

    def showing(self, name):
        """A widget of a dialog, which lives only while the dialog is open."""
        return d.wait_for(
            f"{name} on screen",
            lambda: pyatspi.findDescendant(
                self.app,
                lambda a: a is not None and d.accessible_id(a) == name and d.is_showing(a), True),
        )

    # What the user reads from the window.

    def text(self, name):
        return d.text_of(self.widget(name))

    def checked(self, name):
        return d.is_checked(self.widget(name))

    def enabled(self, name):
        return d.is_enabled(self.widget(name))

    def caption(self):
        return d.window_title(self.main_wid)

    # Checks.

    def expect_text(self, name, expected):
        expect(f"text of {name}", expected, lambda: self.text(name))

    def expect_checked(self, name, expected=True):
        expect(f"{name} ticked", expected, lambda: self.checked(name))

    def expect_enabled(self, name, expected=True):
        expect(f"{name} enabled", expected, lambda: self.enabled(name))

    def expect_items(self, name, expected):
        expect(f"items of {name}", expected, lambda: d.combo_items(self.widget(name)))

    def expect_caption(self, expected):
        expect("caption of the main window", expected, self.caption)

    # What the user does.

    def click(self, name):
        d.click(self.widget(name))

    def toggle(self, name, expected):
        """Clicks a check box and waits until it shows the state the click gives."""
        self.click(name)
        self.expect_checked(name, expected)

    def type_text(self, name, text):
        d.set_text(self.widget(name), text)
        self.expect_text(name, text)

    def choose(self, combo, index, expected_text):
        d.select_item(self.widget(combo), index)
        self.expect_text(f"{combo}.entry", expected_text)

    def double_click(self, name):
        d.double_click(self.widget(name))

    def answer_file_dialog(self, title, text):
        """Puts a name or a path into the entry of the file dialog that is open and confirms it
        there, as Return in that entry does."""
        wid = d.viewable_window(title)
        entry = d.file_name_entry(self.showing("filedialog"))
        d.set_text(entry, text)
        d.do_action(entry, "activate")
        d.wait_hidden(wid)

    def screenshot(self, name):
        if self.main_wid is not None and d.is_viewable(self.main_wid):
            d.screenshot(self.main_wid, f"{self.outdir}/{name}")
