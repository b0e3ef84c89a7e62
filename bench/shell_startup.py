#!/usr/bin/env python3
"""Start-up time and memory of the GUI program under Xvfb (with openbox).

For each run: a fresh resource folder, the program started, and
  * start-up: time from process start (just before exec) to the main page's first
    script, taken from the first log line the page writes through set_log (the
    front end logs from its first render; the test pages from their first statement);
  * memory: PSS (/proc/<pid>/smaps_rollup) of the UI process and of every WebKit
    process it started, sampled while main and the splash are both open (the last sample
    before close_splashscreen) and again once idle (5 s after start, splash closed).
Prints the median of the runs and every run's figures.

Usage: bench/shell_startup.py [--runs 5] [--binary build/kelvra] [--machine intel-t2-mbp16]
"""
import argparse
import datetime
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_display():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    display = ":" + os.read(read_fd, 32).decode().strip()
    os.close(read_fd)
    env = dict(os.environ, DISPLAY=display)
    wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                         capture_output=True, text=True).stdout:
            break
        time.sleep(0.05)
    return display, [wm, xvfb]


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat[stat.rfind(")") + 2:].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(children.get(p, []))
    return out


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def process_name(pid):
    try:
        with open(f"/proc/{pid}/comm") as f:
            return f.read().strip()
    except OSError:
        return "?"


def memory(pid):
    per = {}
    for p in descendants(pid):
        name = process_name(p)
        if name in ("bwrap", "xdg-dbus-proxy"):
            continue
        per[f"{name}[{p}]"] = pss_kib(p)
    return per


def log_time(line):
    # "[2026-12-16T06:56:25.134469 INFO  ..." in local time
    stamp = line[1:line.index(" ")]
    return datetime.datetime.strptime(stamp, "%Y-%m-%dT%H:%M:%S.%f").timestamp()


def one_run(binary, display, machine):
    work = tempfile.mkdtemp(prefix="kelvra-bench-")
    env = dict(os.environ, DISPLAY=display, KELVRA_RESOURCE_DIR=os.path.join(work, "res"),
               XDG_DATA_HOME=os.path.join(work, "xdg"), XDG_CACHE_HOME=os.path.join(work, "cache"),
               KELVRA_OS_TYPE="Darwin", KELVRA_OS_VERSION="14.5")
    bin_dir = os.path.join(ROOT, "samples", "machines", machine, "bin")
    if os.path.isdir(bin_dir):
        env["PATH"] = bin_dir + ":" + env["PATH"]
        env["KELVRA_TOOL_DIR"] = bin_dir
    os.makedirs(env["KELVRA_RESOURCE_DIR"])
    log_path = os.path.join(env["KELVRA_RESOURCE_DIR"], "log", "output.log")
    t0 = time.time()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first_script = None
    both_open = None
    deadline = t0 + 30
    try:
        while time.time() < deadline:
            text = open(log_path).read() if os.path.exists(log_path) else ""
            lines = text.splitlines()
            if first_script is None:
                page = [l for l in lines if "app::general::log_handler]" in l]
                if page:
                    first_script = log_time(page[0]) - t0
            if any("close_splashscreen: success" in l for l in lines):
                break
            both_open = memory(proc.pid)
            time.sleep(0.1)
        time.sleep(max(0, t0 + 5 - time.time()))
        idle = memory(proc.pid)
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
        shutil.rmtree(work, ignore_errors=True)
    return first_script, both_open or {}, idle


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "kelvra"))
    parser.add_argument("--machine", default="intel-t2-mbp16")
    args = parser.parse_args()
    display, helpers = start_display()
    results = []
    try:
        for i in range(args.runs):
            first, both, idle = one_run(args.binary, display, args.machine)
            results.append((first, both, idle))
            print(f"run {i + 1}: first script {first * 1000 if first else float('nan'):.0f} ms; "
                  f"PSS main+splash {sum(both.values()) / 1024:.1f} MiB {both}; idle {sum(idle.values()) / 1024:.1f} MiB")
    finally:
        for p in helpers:
            p.terminate()
            p.wait()
    firsts = [r[0] for r in results if r[0] is not None]
    print(f"median start-up to main page script: {statistics.median(firsts) * 1000:.0f} ms "
          f"(min {min(firsts) * 1000:.0f}, max {max(firsts) * 1000:.0f}, {len(firsts)}/{len(results)} runs)")
    print(f"median PSS, main and splash open: {statistics.median(sum(r[1].values()) for r in results) / 1024:.1f} MiB")
    print(f"median PSS, idle (splash closed): {statistics.median(sum(r[2].values()) for r in results) / 1024:.1f} MiB")


if __name__ == "__main__":
    sys.exit(main())
