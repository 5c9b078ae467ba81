# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""A first start on a screen of some size and density, under a real window manager: the main
window and its frame lie inside the work area, every control can be brought on screen (by
scrolling the view where it scrolls) and the pointer reaches it, and the help window shows both
pictures whole. HOME has no bin folder yet and PATH lacks it, as on a fresh Debian account.

E2E_SCREEN, E2E_DPI and FIT_EXPECT ("fits", "unchanged" or "scrolls") tell what the run checks."""

import os
import re
import subprocess
import sys
import traceback

import pyatspi

import desktop as d
import steps_discovery
from e2e_run import E2eRun, expect, step

DESIGN_SIZE = (1683, 820)  # the main window's client area at 91 dpi
DESIGN_DPI = 91


def root_cardinals(name):
    found = re.search(r"= (.*)", d.run("xprop", "-root", name))
    return [int(v) for v in found.group(1).split(",")] if found else []


def work_area():
    """The work area that the window manager publishes, or else the whole screen."""
    area = root_cardinals("_NET_WORKAREA")
    if len(area) >= 4:
        return tuple(area[:4])
    width, height = (int(v) for v in os.environ["E2E_SCREEN"].split("x"))
    return 0, 0, width, height


def client_rect(wid):
    info = d.run("xwininfo", "-id", str(wid))
    values = [int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
              for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return tuple(values)


def frame_rect(wid):
    """The window with its frame: the client area widened by _NET_FRAME_EXTENTS."""
    x, y, width, height = client_rect(wid)
    found = re.search(r"= (.*)", d.run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS"))
    left, right, top, bottom = (int(v) for v in found.group(1).split(",")) if found else (0,) * 4
    return x - left, y - top, width + left + right, height + top + bottom


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


class View:
    """The part of a window's content on show: the whole window, or the viewport of its scrolled
    view with the scroll bars that move it."""

    def __init__(self, frame, wid):
        first = frame.getChildAtIndex(0)
        self.scrolled = first.getRole() == pyatspi.ROLE_SCROLL_PANE
        self.wid = wid
        if self.scrolled:
            parts = children(first)
            self.viewport = next(p for p in parts if p.getRole() == pyatspi.ROLE_VIEWPORT)
            self.bars = [p for p in parts if p.getRole() == pyatspi.ROLE_SCROLL_BAR]
            self.content = self.viewport.getChildAtIndex(0)
        else:
            self.viewport = None
            self.bars = []
            self.content = first

    def rect(self):
        return extents(self.viewport) if self.viewport is not None else client_rect(self.wid)

    def bar(self, vertical):
        for bar in self.bars:
            if d.has_state(bar, pyatspi.STATE_VERTICAL) == vertical and d.is_showing(bar):
                return bar
        return None

    def bring_in(self, accessible):
        """Scrolls as little as needed to show the whole accessible, as dragging the scroll bars
        would; True once it is on show."""
        for vertical in (False, True):
            box, view = extents(accessible), self.rect()
            start, size = (box[1], box[3]) if vertical else (box[0], box[2])
            view_start, view_size = (view[1], view[3]) if vertical else (view[0], view[2])
            if start >= view_start and start + size <= view_start + view_size:
                continue
            bar = self.bar(vertical)
            if bar is None:
                return False
            value = bar.queryValue()
            shift = start - view_start if start < view_start else start + size - view_start - view_size
            wanted = min(max(value.currentValue + shift, value.minimumValue), value.maximumValue)
            value.currentValue = wanted
            expect("the view scrolled", True,
                   lambda: abs(extents(accessible)[1 if vertical else 0] - (start - shift)) <= 1)
        return inside(extents(accessible), self.rect())


def is_holder(accessible):
    """A nameless panel that only holds controls: the window a row of controls, or a single
    control, is drawn in."""
    return (accessible.getRole() in (pyatspi.ROLE_PANEL, pyatspi.ROLE_FILLER)
            and not accessible.name and accessible.childCount > 0)


def controls_in(content):
    """The controls on show in the content, looked for inside the panels that hold them."""
    found = []
    for child in children(content):
        if child is None or not d.is_showing(child):
            continue
        found.extend(controls_in(child) if is_holder(child) else [child])
    return found


def hit(content, x, y):
    """The control of the content that lies under the point."""
    found = content.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
    while found is not None and is_holder(found):
        inner = found.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if inner is None:
            break
        found = inner
    return found


def start(s):
    step(f"first start on {os.environ['E2E_SCREEN']} at {os.environ['E2E_DPI']} dpi")
    if os.path.exists(f"{s.home}/bin"):
        raise d.Failure("HOME already has a bin folder")
    s.env["PATH"] = f"{s.home}/stubs:/usr/local/bin:/usr/bin:/bin"
    s.start()
    steps_discovery.expect_discovered(s)
    errors = [w for w in d.window_ids("Error") if d.is_viewable(w)]
    if errors:
        raise d.Failure("an error dialog is open")


def check_placement(s, expectation):
    step("the window in the work area")
    area = work_area()
    frame = frame_rect(s.main_wid)
    client = client_rect(s.main_wid)
    print(f"   work area {area}, window {client[2]}x{client[3]} at {client[0]},{client[1]}, "
          f"frame {frame}", flush=True)
    if not inside(frame, area):
        raise d.Failure(f"the frame {frame} leaves the work area {area}")
    view = View(s.widget("jsctl"), s.main_wid)
    density = int(os.environ["E2E_DPI"]) / DESIGN_DPI
    full = tuple(round(side * density) for side in DESIGN_SIZE)
    if expectation == "scrolls" and not view.scrolled:
        raise d.Failure("the window does not scroll")
    if expectation != "scrolls" and view.scrolled:
        raise d.Failure("the window scrolls")
    if expectation == "unchanged" and client[2:] != full:
        raise d.Failure(f"the window is {client[2:]}, expected {full} as designed")
    if expectation == "fits" and not client[2] < full[0]:
        raise d.Failure(f"the window is {client[2:]}, not smaller than {full}")
    return view, area


def check_controls(s, view, area):
    step("every control on screen and under the pointer")
    controls = controls_in(view.content)
    for control in controls:
        if not view.bring_in(control):
            raise d.Failure(f"{control.name} cannot be brought into view")
        x, y, width, height = extents(control)
        centre = (x + width // 2, y + height // 2)
        if not inside(centre + (1, 1), area):
            raise d.Failure(f"{control.name} at {centre} is outside the work area")
        found = hit(view.content, *centre)
        if found is None or not found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS):
            raise d.Failure(f"nothing under the pointer at {control.name}")
        if extents(found) != extents(control):
            raise d.Failure(f"{found.name} covers {control.name}")
    print(f"   {len(controls)} controls", flush=True)


def click_at(accessible):
    x, y, width, height = extents(accessible)
    d.run("xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1")


def check_pointer(s, view):
    step("the pointer reaches the far corner")
    # The last row's keyboard box, its key code field and the last inversion item.
    for name in ("keybut17", "kbdcode17", "Invertax.17"):
        if not view.bring_in(s.widget(name)):
            raise d.Failure(f"{name} cannot be brought into view")
    before = s.checked("keybut17")
    click_at(s.widget("keybut17"))
    s.expect_checked("keybut17", not before)
    click_at(s.widget("Invertax.17"))
    s.expect_checked("Invertax.17")
    click_at(s.widget("kbdcode17"))
    d.run("xdotool", "type", "--delay", "5", "typed")
    s.expect_text("kbdcode17", "typed")


def check_help(s):
    step("help window")
    s.click("showUIhelp")
    wid = d.viewable_window("Help")
    frame = s.widget("stickpic")
    area = work_area()
    if not inside(frame_rect(wid), area):
        raise d.Failure(f"the help window's frame {frame_rect(wid)} leaves the work area {area}")
    view = View(frame, wid)
    for picture in ("logiextreme", "tflightX"):
        if not view.bring_in(s.widget(picture)):
            raise d.Failure(f"{picture} cannot be shown whole")
    client = client_rect(wid)
    print(f"   help window {client[2]}x{client[3]} at {client[0]},{client[1]}"
          f"{', scrolled' if view.scrolled else ''}", flush=True)
    return wid


def main():
    expectation = os.environ["FIT_EXPECT"]
    label = f"{os.environ['E2E_SCREEN']}-{os.environ['E2E_DPI']}dpi"
    s = E2eRun()
    try:
        steps_discovery.attach_joysticks(s)
        start(s)
        with open(f"{s.work}/accessibility.pids", "w", encoding="ascii") as pids:
            pids.writelines(f"{pid}\n" for pid in d.accessibility_daemons())
        view, area = check_placement(s, expectation)
        s.screenshot(f"fit-{label}.png")
        check_controls(s, view, area)
        check_pointer(s, view)
        s.screenshot(f"fit-{label}-scrolled.png")
        help_wid = check_help(s)
        d.screenshot(help_wid, f"{s.outdir}/fit-{label}-help.png")
    except Exception as failure:  # any fault fails the run, with a picture of it
        if isinstance(failure, d.Failure):
            print(f"FAILED: {failure}", file=sys.stderr)
        else:
            traceback.print_exc()
            print(f"FAILED: {failure!r}", file=sys.stderr)
        s.screenshot(f"fit-{label}-failure.png")
        return 1
    finally:
        s.kill()
    print(f"fit run on {label} passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
