# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""What a user's desktop offers a test: windows found by their exact title, the pointer and the
keyboard through xdotool, widgets found by their accessible IDs through AT-SPI."""

import os
import re
import subprocess
import time

import pyatspi
from gi.repository import Gio, GLib


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=10.0, interval=0.02):
    """Polls probe() until it returns something true; fails naming `what` after the timeout."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def window_ids(title):
    """Top-level X windows whose name is exactly `title` (xdotool's --name is a regex)."""
    ids = []
    for line in run("xwininfo", "-root", "-tree").splitlines():
        match = re.match(r'\s*(0x[0-9a-f]+) "(.*)": \(', line)
        if match and match.group(2) == title:
            ids.append(int(match.group(1), 16))
    return ids


def is_viewable(wid):
    try:
        return "IsViewable" in run("xwininfo", "-id", str(wid))
    except subprocess.CalledProcessError:
        return False


def viewable_window(title, timeout=10.0):
    def probe():
        shown = [w for w in window_ids(title) if is_viewable(w)]
        return shown[0] if len(shown) == 1 else None

    return wait_for(f'one window "{title}" on screen', probe, timeout)


def wait_hidden(wid, timeout=10.0):
    wait_for(f"window {wid:#x} to close", lambda: not is_viewable(wid), timeout)


def geometry(wid):
    info = run("xwininfo", "-id", str(wid))
    width = int(re.search(r"Width: (\d+)", info).group(1))
    height = int(re.search(r"Height: (\d+)", info).group(1))
    return width, height


def activate(wid):
    run("xdotool", "windowactivate", "--sync", str(wid))


def close_window(wid):
    """Closes a window as its user would: the window manager's close key on the active window."""
    activate(wid)
    run("xdotool", "key", "--clearmodifiers", "ctrl+alt+Escape")


def screenshot(wid, path):
    run("import", "-window", str(wid), path)


def window_title(wid):
    """The name the window shows in its title bar."""
    first = run("xwininfo", "-id", str(wid)).splitlines()[1]
    match = re.match(r'xwininfo: Window id: 0x[0-9a-f]+ "(.*)"$', first)
    return match.group(1) if match else None


def find_app(name, pid, timeout=15.0):
    """The accessible application `name` of the process `pid`: a program that has just ended may
    still be listed under the same name for a moment."""

    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.get_process_id() == pid:
                return app
        return None

    return wait_for(f"application {name} (pid {pid}) on the accessibility bus", probe, timeout)


def accessible_id(accessible):
    return accessible.get_accessible_id() or ""


def find(root, ident, timeout=5.0):
    """The first accessible object below root whose ID is `ident`."""
    return wait_for(
        f"widget {ident}",
        lambda: pyatspi.findDescendant(
            root, lambda a: a is not None and accessible_id(a) == ident, True),
        timeout,
    )


def descendants(root, menus=False):
    """Every accessible object below root; the items of pop-up menus only with `menus`."""
    found = []
    pending = [root]
    while pending:
        accessible = pending.pop()
        if accessible is None:
            continue
        found.append(accessible)
        if menus or accessible.getRole() != pyatspi.ROLE_MENU:
            pending.extend(accessible.getChildAtIndex(i) for i in range(accessible.childCount))
    return found


def identified_descendants(root):
    """{ID: accessible} of every object below root that has an accessible ID."""
    found = {}
    for accessible in descendants(root):
        ident = accessible_id(accessible)
        if ident:
            found.setdefault(ident, accessible)
    return found


def click(accessible):
    do_action(accessible, "click")


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def set_text(accessible, text):
    """Replaces the whole text of an entry or a text view, as pasting over it would."""
    if not accessible.queryEditableText().setTextContents(text):
        raise Failure(f"{accessible_id(accessible)} refused the text {text!r}")


def has_state(accessible, state):
    return accessible.getState().contains(state)


def is_checked(accessible):
    return has_state(accessible, pyatspi.STATE_CHECKED)


def is_enabled(accessible):
    return has_state(accessible, pyatspi.STATE_SENSITIVE)


def is_showing(accessible):
    return has_state(accessible, pyatspi.STATE_SHOWING)


def do_action(accessible, name):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise Failure(f"{accessible_id(accessible)} has no {name} action")


def combo_items(combo):
    """The texts of a combo box's items: the children of its pop-up menu, or the rows of its
    pop-up list (a table whose first children are its column headers)."""
    popup = combo.getChildAtIndex(0)
    if popup.getRole() == pyatspi.ROLE_MENU:
        return [popup.getChildAtIndex(i).name for i in range(popup.childCount)]
    table = popup.queryTable()
    return [table.getAccessibleAt(row, 0).name for row in range(table.nRows)]


def select_item(combo, index):
    """Picks item `index` of a combo box, as choosing it from the pop-up list does."""
    if not combo.querySelection().selectChild(index):
        raise Failure(f"{accessible_id(combo)} did not select its item {index}")


def double_click(accessible):
    """A real double click of the pointer at the middle of the widget on screen."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "--repeat", "2", "--delay",
        "50", "1")


def file_name_entry(dialog):
    """The entry of a file chooser where a name or a path is typed."""

    def typeable(a):
        return (a is not None and a.getRole() == pyatspi.ROLE_TEXT and is_showing(a)
                and has_state(a, pyatspi.STATE_EDITABLE))

    return wait_for("the file name entry", lambda: pyatspi.findDescendant(dialog, typeable, True))


def start_program(program, env_extra=None):
    env = dict(os.environ)
    env["GTK_MODULES"] = "gail:atk-bridge"
    env.pop("NO_AT_BRIDGE", None)
    env.update(env_extra or {})
    return subprocess.Popen([program], env=env)


def _bus_owner_pid(bus, name):
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                          GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, 5000, None)
    return reply.unpack()[0]


def accessibility_daemons():
    """The pids of the accessibility bus launcher and of the registry, which the session bus
    starts on demand: both hold a connection to the X server."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000,
                                None).unpack()[0]
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    a11y = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
    try:
        return [_bus_owner_pid(session, "org.a11y.Bus"),
                _bus_owner_pid(a11y, "org.a11y.atspi.Registry")]
    finally:
        a11y.close_sync(None)
