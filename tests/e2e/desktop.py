"""What a user's desktop offers a test: windows found by their exact title, the pointer and the
keyboard through xdotool, widgets found by their accessible names through AT-SPI."""

import os
import re
import subprocess
import time

import pyatspi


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


def find_app(name, timeout=15.0):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        return None

    return wait_for(f"application {name} on the accessibility bus", probe, timeout)


def find(root, name, timeout=5.0):
    """The first accessible object called `name` below root."""
    return wait_for(
        f"widget {name}",
        lambda: pyatspi.findDescendant(root, lambda a: a is not None and a.name == name, True),
        timeout,
    )


def click(accessible):
    action = accessible.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "click":
            action.doAction(i)
            return
    raise Failure(f"{accessible.name} has no click action")


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def start_program(program, env_extra=None):
    env = dict(os.environ)
    env["GTK_MODULES"] = "gail:atk-bridge"
    env.pop("NO_AT_BRIDGE", None)
    env.update(env_extra or {})
    return subprocess.Popen([program], env=env)
