"""The typical use of tandrelUI, driven from outside as a user's desktop would: the program runs
on its own X server under a window manager and is reached through accessible names."""

import os
import sys

import desktop as d

MAIN_TITLE = "Joystick mixer control: no file"


def check(condition, message):
    if not condition:
        raise d.Failure(message)


def step(title):
    print(f"-- {title}", flush=True)


def main():
    program = os.environ["TANDREL_PROGRAM"]
    outdir = os.environ["TANDREL_OUTDIR"]
    home = os.environ["HOME"]

    step("start")
    proc = d.start_program(program)
    try:
        app = d.find_app("tandrelui")
        main_wid = d.viewable_window(MAIN_TITLE)
        check(os.path.isdir(f"{home}/bin"), "$HOME/bin was not created")
        check(os.path.isdir(f"{home}/joymapx"), "$HOME/joymapx was not created")
        width, height = d.geometry(main_wid)
        check((width, height) == (1683, 820), f"main window is {width}x{height} at 91 dpi")
        d.screenshot(main_wid, f"{outdir}/e2e-main-window.png")

        step("help window")
        d.click(d.find(app, "showUIhelp"))
        help_wid = d.viewable_window("Help")
        d.screenshot(help_wid, f"{outdir}/e2e-help-window.png")
        d.close_window(help_wid)
        d.wait_hidden(help_wid)

        step("licence window")
        d.click(d.find(app, "showlic"))
        licence_wid = d.viewable_window("gplv3")
        licence = d.text_of(d.find(app, "gplv3txt"))
        check(licence.startswith("tandrelUI is a configurator for map files"), "licence text")
        check("GNU GENERAL PUBLIC LICENSE" in licence, "the licence itself")
        d.close_window(licence_wid)
        d.wait_hidden(licence_wid)

        step("close the main window")
        d.close_window(main_wid)
        status = proc.wait(timeout=10)
        check(status == 0, f"program ended with status {status}")
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    print("end-to-end run passed")


if __name__ == "__main__":
    try:
        main()
    except d.Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
