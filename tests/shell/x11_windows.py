#!/usr/bin/env python3
"""Prints the program's top-level X windows as JSON: role (the window label), map state,
geometry and position in the window manager's stacking order (higher = more on top).
  x11_windows.py [--until CONDITION]
With --until, reads again (for up to 20 s) until CONDITION, a Python expression over `w`
(the windows by role), holds, and prints the last read either way: the checks report it."""
import json
import re
import subprocess
import sys
import time

# An X client the server has not answered in this time will not.
X_CLIENT_TIMEOUT_S = 15
UNTIL_LIMIT_S = 20


def run(*args):
    try:
        return subprocess.run(args, capture_output=True, text=True, timeout=X_CLIENT_TIMEOUT_S).stdout
    except subprocess.TimeoutExpired as e:
        return e.stdout.decode() if isinstance(e.stdout, bytes) else (e.stdout or "")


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


def windows_until(condition):
    deadline = time.monotonic() + UNTIL_LIMIT_S
    while True:
        found = windows()
        by_role = {w["role"]: w for w in found}
        try:
            holds = bool(eval(condition, {}, {"w": by_role}))
        except (KeyError, TypeError):
            holds = False
        if holds or time.monotonic() > deadline:
            return found
        time.sleep(0.05)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--until":
        print(json.dumps(windows_until(sys.argv[2])))
    else:
        print(json.dumps(windows()))
