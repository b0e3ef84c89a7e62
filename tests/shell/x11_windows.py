#!/usr/bin/env python3
"""Prints the program's top-level X windows as JSON: role (the window label), map state,
geometry and position in the window manager's stacking order (higher = more on top)."""
import json
import re
import subprocess


def run(*args):
    return subprocess.run(args, capture_output=True, text=True).stdout


def stacking():
    out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(x, 16) for x in re.findall(r"0x[0-9a-f]+", out)]


def windows():
    order = stacking()
    result = []
    for wid in run("xdotool", "search", "--classname", "^kelvra$").split():
        wid = int(wid)
        role = re.search(r'= "(.*)"', run("xprop", "-id", str(wid), "WM_WINDOW_ROLE"))
        if not role:
            continue
        info = run("xwininfo", "-id", str(wid))
        def field(name):
            m = re.search(name + r":\s+(-?\d+)", info)
            return int(m.group(1)) if m else None
        state = re.search(r"Map State: (\w+)", info)
        net_state = run("xprop", "-id", str(wid), "_NET_WM_STATE")
        result.append({
            "id": wid,
            "role": role.group(1),
            "viewable": bool(state and state.group(1) == "IsViewable"),
            "x": field("Absolute upper-left X"),
            "y": field("Absolute upper-left Y"),
            "width": field("Width"),
            "height": field("Height"),
            "stack": order.index(wid) if wid in order else -1,
            "above": "_NET_WM_STATE_ABOVE" in net_state,
        })
    return result


if __name__ == "__main__":
    print(json.dumps(windows()))
