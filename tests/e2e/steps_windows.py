# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""The help, licence and stick monitor windows, opened and closed, and the end of the program."""

import desktop as d
from e2e_run import step


def run(s):
    step("help window")
    s.click("showUIhelp")
    help_wid = d.viewable_window("Help")
    d.screenshot(help_wid, f"{s.outdir}/e2e-help-window.png")
    d.close_window(help_wid)
    d.wait_hidden(help_wid)

    step("licence window")
    s.click("showlic")
    licence_wid = d.viewable_window("gplv3")
    licence = s.text("gplv3txt")
    if not licence.startswith("tandrelUI is a configurator for map files"):
        raise d.Failure(f"licence text begins {licence[:60]!r}")
    if "GNU GENERAL PUBLIC LICENSE" not in licence:
        raise d.Failure("the licence text lacks the licence itself")
    d.close_window(licence_wid)
    d.wait_hidden(licence_wid)

    step("stick monitor")
    s.click("stickmon")
    monitor_wid = d.viewable_window("Stick monitor")
    d.screenshot(monitor_wid, f"{s.outdir}/e2e-stick-monitor.png")
    d.close_window(monitor_wid)
    d.wait_hidden(monitor_wid)

    step("close the main window")
    s.close()
