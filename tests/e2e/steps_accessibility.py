# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the tandrelUI authors
"""What a screen reader finds in the main window over AT-SPI: every control by its name as its
accessible ID, no object announced by a control's name, and fields related to their labels."""

import pyatspi

import desktop as d
from e2e_run import FIRST_TITLE, step

ROWS = range(18)
SHOWN = (
    ["Label6", "jsdisp", "Label16", "tmpcombo", "showUIhelp", "showlic", "Memo2", "Label5",
     "Label7", "Label17", "Label18", "Label19", "Label20", "Invertax", "loadsticks", "loadmapbut",
     "savemapbut", "loadmap", "exitmap", "stickmon", "resettandrel", "rungame", "gamelist", "shiftLabel19",
     "shiftbtn", "shftyn", "translate_btns", "Label15", "Label8", "Label9", "Label10", "Label14",
     "normbtns", "shftbtns"]
    + [f"{prefix}{n}" for prefix in ("axlabel", "ax_dis", "src", "dz", "B", "keybut", "kbdinp",
                                      "kbdcode") for n in ROWS]
    + [f"bu{n:02d}" for n in ROWS])
BUFFERS = ["joylsscript", "getmapscript", "runitscript", "tmpmemo", "joysticks", "tmpnames",
           "Mapfile", "damap"]
CONTROL_NAMES = set(SHOWN + BUFFERS + ["jsctl"])
# The row labels and activation items read "B1" to "B18"; the labels of rows 2 to 18 are also
# named so. Those names are what the user sees.
CAPTIONS = {f"B{n + 1}" for n in ROWS}
# The parts of a control that have IDs of their own.
PARTS = ({f"{combo}.entry" for combo in ["tmpcombo", "rungame", "shiftbtn"]
          + [f"{p}{n}" for p in ("ax_dis", "src") for n in ROWS] + [f"bu{n:02d}" for n in ROWS]}
         | {f"{memo}.scroll" for memo in ("jsdisp", "Memo2", "gamelist")}
         | {f"{group}.{n}" for group in ("Invertax", "normbtns", "shftbtns") for n in ROWS})
FIELD_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_CHECK_BOX)


def labelled_by(accessible):
    return [r for r in accessible.getRelationSet()
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY and r.getNTargets() > 0]


def run(s):
    step("the main window as a screen reader finds it")
    window = s.widget("jsctl")
    if window.name != FIRST_TITLE:
        raise d.Failure(f"the main window is announced as {window.name!r}")
    everything = d.descendants(window)
    by_id = {}
    faults = []
    for accessible in everything:
        ident = d.accessible_id(accessible)
        if accessible.name in CONTROL_NAMES and accessible.name not in CAPTIONS:
            faults.append(f"{ident or accessible.getRoleName()} is announced as {accessible.name!r}")
        if ident:
            by_id.setdefault(ident, []).append(accessible)
    for name in SHOWN:
        if len(by_id.get(name, [])) != 1:
            faults.append(f"{len(by_id.get(name, []))} objects bear the ID {name}")
    for ident in by_id:
        if ident not in CONTROL_NAMES and ident not in PARTS:
            faults.append(f"an object bears the unknown ID {ident}")
    for name in BUFFERS:
        if name in by_id:
            faults.append(f"the text buffer {name} is on screen")
    # Every field names itself after the labels beside it; the check boxes of the groups and
    # the layer switch carry captions of their own.
    for name in SHOWN:
        accessible = by_id[name][0] if by_id.get(name) else None
        if accessible is None or accessible.getRole() not in FIELD_ROLES:
            continue
        if name in ("Memo2", "rungame", "gamelist", "shftyn"):
            continue
        if not labelled_by(accessible):
            faults.append(f"{name} ({accessible.name!r}) has no label relation")
    if faults:
        raise d.Failure("accessibility:\n  " + "\n  ".join(faults))
    examples = {"ax_dis7": "axis 7 stick", "kbdinp2": "B3 key sequence", "Invertax.1": "Y",
                "savemapbut": "Save map"}
    for ident, name in examples.items():
        if by_id[ident][0].name != name:
            raise d.Failure(f"{ident} is announced as {by_id[ident][0].name!r}, not {name!r}")
    print(f"   {len(everything)} accessible objects, {len(by_id)} with IDs", flush=True)
