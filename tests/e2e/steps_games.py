# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""The game list and the launcher: an entry saved by a double click on the editor, offered again
after a restart, and started by a double click on the chooser, which starts joymap's loader and
the game, each in a terminal of its own (stand-ins that record how they were started)."""

import os
import signal

from e2e_run import expect, step

STUBS = ("xterm", "loadmap", "mygame")
GAME = "mygame --fast"


def install_stubs(s):
    """xterm, loadmap and a game as stand-ins on PATH, each recording its arguments."""
    s.records = f"{s.work}/records"
    os.makedirs(s.records)
    for name in STUBS:
        os.symlink(f"{s.here}/stubs/recorder", f"{s.home}/stubs/{name}")
    s.env["TANDREL_RECORDS"] = s.records
    # The loader may write its joystick: a plain file stands in for the uinput device.
    uinput = f"{s.work}/uinput"
    open(uinput, "w", encoding="utf-8").close()
    s.env["TANDREL_UINPUT"] = uinput


def recorded(s):
    """{(program, pid): argument vector} of every stand-in started so far."""
    found = {}
    for entry in os.listdir(s.records):
        name, _, pid = entry.partition(".")
        if not pid.isdigit():
            continue  # a record still being written
        with open(f"{s.records}/{entry}", "rb") as file:
            args = file.read().decode().split("\0")[:-1]
        found[(name, int(pid))] = tuple(args)
    return found


def started(s):
    """The argument vectors of each stand-in, in a fixed order."""
    vectors = {}
    for (name, _), args in recorded(s).items():
        vectors.setdefault(name, []).append(args)
    return {name: sorted(args) for name, args in vectors.items()}


def is_running(pid):
    """Whether the process runs; an ended one that its parent has not yet reaped does not."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as file:
            return file.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def end_stubs(s):
    """Ends any stand-in that is still running, by its recorded pid."""
    if s.records is None or not os.path.isdir(s.records):
        return
    for _, pid in recorded(s):
        if not is_running(pid):
            continue
        # The pid is a stand-in's as long as the process still runs a script from $HOME/stubs.
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as file:
                mine = f"{s.home}/stubs/".encode() in file.read()
        except FileNotFoundError:
            continue
        if mine:
            os.kill(pid, signal.SIGTERM)


def read_file(path):
    try:
        with open(path, encoding="utf-8") as file:
            return file.read()
    except FileNotFoundError:
        return None


def run(s, map_path):
    entry = f"{GAME}|{map_path}"
    gamelist_file = f"{s.datadir}/gamelist.tdl"

    step("save a game list entry by a double click")
    s.type_text("gamelist", entry)
    s.double_click("gamelist")
    expect(gamelist_file, f"{entry}\n", lambda: read_file(gamelist_file))
    s.expect_items("rungame", [entry])

    step("restart: the saved entry is offered")
    s.close()
    s.start()
    s.expect_text("gamelist", entry)
    s.expect_items("rungame", [entry])

    step("start the game by a double click on the chooser")
    s.choose("rungame", 0, entry)
    s.double_click("rungame.entry")
    expected = {
        "xterm": sorted([
            ("-T", map_path, "-e", "loadmap", "-c", map_path),
            ("-T", GAME, "-e", "mygame", "--fast"),
        ]),
        "loadmap": [("-c", map_path)],
        "mygame": [("--fast",)],
    }
    expect("programs started by the launcher", expected, lambda: started(s), timeout=10)

    # The stand-ins end by themselves once they have recorded their arguments.
    expect("stand-ins still running", [],
           lambda: [pid for _, pid in recorded(s) if is_running(pid)])
