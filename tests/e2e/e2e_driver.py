# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""The typical use of tandrelUI, driven from outside as a user's desktop would: the program runs
on its own X server under a window manager and is reached through accessible IDs."""

import os
import sys
import traceback

import desktop as d
import steps_accessibility
import steps_discovery
import steps_encoding
import steps_games
import steps_keyboard
import steps_mapfiles
import steps_windows
from e2e_run import E2eRun, step

MAIN_SIZE = (1683, 820)  # at 91 dpi


def start(s):
    step("start")
    s.start()
    for folder in ("bin", "joymapx"):
        if not os.path.isdir(f"{s.home}/{folder}"):
            raise d.Failure(f"$HOME/{folder} was not created")
    size = d.geometry(s.main_wid)
    if size != MAIN_SIZE:
        raise d.Failure(f"main window: expected {MAIN_SIZE} at 91 dpi, found {size}")
    s.screenshot("e2e-main-window.png")


def main():
    s = E2eRun()
    try:
        steps_discovery.attach_joysticks(s)
        steps_games.install_stubs(s)
        start(s)
        # run-e2e.sh ends these before it ends the X server.
        with open(f"{s.work}/accessibility.pids", "w", encoding="ascii") as pids:
            pids.writelines(f"{pid}\n" for pid in d.accessibility_daemons())
        steps_accessibility.run(s)
        steps_discovery.run(s)
        map_path = steps_mapfiles.run(s)
        steps_games.run(s, map_path)
        steps_windows.run(s)
        steps_encoding.run(s)
        steps_keyboard.run(s)
    except Exception as failure:  # any fault of a step fails the run, with a picture of it
        if isinstance(failure, d.Failure):
            print(f"FAILED: {failure}", file=sys.stderr)
        else:
            traceback.print_exc()
            print(f"FAILED: {failure!r}", file=sys.stderr)
        s.screenshot("e2e-failure.png")
        return 1
    finally:
        s.kill()
        steps_games.end_stubs(s)
    print("end-to-end run passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
