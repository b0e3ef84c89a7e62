#!/usr/bin/env python3
"""Drives the program through WebKitWebDriver (the way the end-to-end tests do): a new
session starts the program with --automation, every window is a window handle, script
runs in the pages, and deleting the session closes the windows and ends the program.
Usage: webdriver_check.py <program>   (DISPLAY must name a running X server)"""
import json
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def call(port, method, path, body=None, timeout=60):
    data = json.dumps(body).encode() if body is not None else None
    request = urllib.request.Request(f"http://127.0.0.1:{port}{path}", data=data, method=method,
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=timeout) as response:
        return json.loads(response.read() or b"null")["value"]


def main():
    program = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="kelvra-webdriver-")
    env = dict(os.environ, KELVRA_RESOURCE_DIR=os.path.join(work, "res"), XDG_DATA_HOME=os.path.join(work, "xdg"))
    os.makedirs(env["KELVRA_RESOURCE_DIR"])
    port = free_port()
    driver = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    failures = []
    try:
        for _ in range(100):
            try:
                call(port, "GET", "/status")
                break
            except OSError:
                time.sleep(0.05)
        session = call(port, "POST", "/session", {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": program, "args": ["--automation"]}}}})
        sid = session["sessionId"]
        label = call(port, "POST", f"/session/{sid}/execute/sync",
                     {"script": "return window.__KELVRA__.windows.currentLabel", "args": []})
        if label != "main":
            failures.append(f"the session starts in main (got {label})")
        handles = call(port, "GET", f"/session/{sid}/window/handles")
        if len(handles) < 2:
            failures.append(f"main and the splash are window handles (got {handles})")
        reply = call(port, "POST", f"/session/{sid}/execute/async", {"script": (
            "const done = arguments[arguments.length - 1];"
            "window.__KELVRA__.invoke('close_splashscreen').then(done, (e) => done('rejected: ' + e));"), "args": []})
        if reply != '{"data":true,"code":200,"resultMessage":""}':
            failures.append(f"invoke through the driver (got {reply})")
        call(port, "DELETE", f"/session/{sid}")
    except Exception as e:  # report, then clean up
        detail = e.read().decode(errors="replace") if hasattr(e, "read") else ""
        failures.append(f"driver session failed: {e} {detail}")
    finally:
        driver.terminate()
        driver.wait(10)
    for f in failures:
        print("webdriver check failed:", f)
    print("webdriver: " + ("FAIL" if failures else "OK"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
