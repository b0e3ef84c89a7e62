#!/usr/bin/env python3
"""Checks what the smoke test recorded: the page's results, the windows on screen, the
requests that reached the loopback stand-in and the station's log."""
import json
import os
import sys

work = sys.argv[1]
res = os.path.join(work, "resources")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def load(*parts):
    with open(os.path.join(*parts)) as f:
        return json.load(f)


def by_role(windows):
    return {w["role"]: w for w in windows}


r = load(res, "smoke", "result.json")
ok_envelope = '{"data":true,"code":200,"resultMessage":""}'

check(r["hiddenAtStart"] == "hidden", "main page runs hidden at start")
check(r["facts"] == {"appName": "Kelvra", "appVersion": "2.1.4", "osType": "Darwin", "osVersion": "14.5"}, "facts with overrides")
check(r["splashBefore"] is True and r["splashAfter"] is False, "close_splashscreen closes the splash")
check(r["close1"] == {"ok": True, "value": ok_envelope}, "close_splashscreen reply")
check(r["close2"] == {"ok": True, "value": ok_envelope}, "second close_splashscreen is harmless")
check(r["setLog"] == {"ok": True, "value": None}, "set_log answers null")
check(r["unknown"] == {"ok": False, "error": "command get_usb_info not found"}, "unknown command rejected")
check(r["wrongCase"]["error"] == "command Close_Splashscreen not found", "names are case-sensitive")
check(r["badArgs"]["error"].startswith("invalid args `context` for command `set_log`: "), "bad args rejected")
check(not r["hugeMessage"]["ok"] and "limit" in r["hugeMessage"]["error"], "huge message refused")
check(r["write"]["ok"] and r["read"] == {"ok": True, "value": "中文 text"}, "text file round trip")
check(r["bytes"] == [0, 1, 2, 250, 255], "byte file round trip")
check(r["viewWrite"]["ok"], f"writeBytes of a view ({r['viewWrite']})")
with open(os.path.join(res, "smoke", "out", "view.bin"), "rb") as f:
    check(f.read() == bytes((i * 31) & 255 for i in range(5, 5 + 3 * 1024 * 1024)), "writeBytes writes the view's bytes")
check(r["forgedBytes"] == {"ok": False, "error": "the bridge serves only the main frame of the app's pages"},
      f"bytes without the frame token refused ({r['forgedBytes']})")
check(not os.path.exists(os.path.join(res, "smoke", "out", "forged.bin")), "nothing written for refused bytes")
for key in ("escapeDots", "escapeAbsolute", "escapeLink"):
    check(not r[key]["ok"], f"{key} refused")
check(r["removed"]["ok"] and r["existsAfterRemove"] is False, "remove")
check(r["appData"]["ok"], "write to the per-user data folder")
check(not os.path.exists("/tmp/kelvra-smoke-outside.txt"), "nothing written outside the scopes")
text_mode = os.stat(os.path.join(res, "smoke", "out", "text.txt")).st_mode & 0o777
check(text_mode == 0o600, f"owner-only write gives 0600 (got {oct(text_mode)})")
check(open(os.path.join(work, "xdg", "com.vorn.inspection.laptop", "smoke-app-data.txt")).read() == "user data",
      "per-user data folder named after the bundle identifier")

http = r["httpAllowed"]
check(http["ok"] and http["value"]["status"] == 200, "allowed HTTP request")
if http["ok"]:
    echoed = json.loads(http["value"]["body"])
    check(echoed["method"] == "POST" and echoed["body"] == '{"k":"v"}', "method and body sent")
    check(echoed["headers"].get("X-Test") == "yes", "header sent")
    check(echoed["path"] in ("/echo?a=1+2", "/echo?a=1%202"), "query sent")
    check(http["value"]["headers"].get("x-echo") == "1", "response headers")
check(not r["httpRefused"]["ok"] and "not allowed" in r["httpRefused"]["error"], "outside host refused")
check(not r["httpUserInfo"]["ok"], "user-info look-alike refused")
late = r["httpLate"]
check(late["ok"] and late["value"]["status"] == 200 and json.loads(late["value"]["body"])["path"] == "/late?s=13",
      f"an answer 13 s late reaches the page ({late})")
check(r["httpLateMs"] >= 12000, f"the late answer took its time ({r['httpLateMs']} ms)")
check(r["afterLate"] == {"ok": True, "value": "中文 text"}, "calls after the late answer are answered")
probe = os.path.join(work, "reply-probe.txt")
check(not os.path.exists(probe), "no reply value from a JS context that WebKit had let go: "
      + (open(probe).read().strip() if os.path.exists(probe) else ""))
requests = [json.loads(l) for l in open(os.path.join(work, "requests.jsonl"))]
echoes = [q for q in requests if not q["path"].startswith("/late")]
check(len(echoes) == 1, f"only the allowed request reached the network ({len(echoes)})")
check(not r["fetchOutside"]["ok"], "page fetch outside the policy fails")
check(any(v["directive"].startswith("connect-src") for v in r["violations"]), "content security policy applied")
check(not r["openFile"]["ok"], "openUrl refuses file URLs")

check(r["audio"] == {"status": 200, "type": "audio/mpeg", "size": 3072}, "audio asset with MIME type")
check(r["splashPage"]["status"] == 200 and r["splashPage"]["type"].startswith("text/html"), "splash page")
check(r["route"]["status"] == 200 and r["route"]["type"].startswith("text/html"), "route falls back to index.html")
check(r["missing"]["status"] == 404, "missing file is 404")

created = r["create"]
check(created.get("ok") is True and isinstance(created.get("value"), int) and created["value"] > 0, "run-time window created, with its id")
check(not r["createAgain"]["ok"] and "already exists" in r["createAgain"]["error"], "used label refused")
check(not r["createOutside"]["ok"], "window outside the app refused")
check(not r["emitToMissing"]["ok"], "emitTo an unknown window refused")
child = r["child"] or {}
check(child.get("path") == "/inspection/keyboard", "run-time window loads its route")
check(child.get("size") == child.get("screen"), "full-screen window covers the screen")
events = {(e["event"], e["from"]) for e in r["seen"]}
check(("ping", "main") in events, "global event reaches the sender's window")
check(("pong", "inspection") in events, "global event reaches the other window")
check(("inspectionComplete", "inspection") in events, "targeted event reached the inspection window")
check(r["visibleAfterClose"] == "visible", "main shown after close_splashscreen")

start = by_role(load(work, "windows-start.json"))
check(start.get("splashscreen", {}).get("viewable") is True, "splash visible at start")
check(start.get("main", {}).get("viewable") is False, "main hidden at start")
check((start["splashscreen"]["width"], start["splashscreen"]["height"]) == (1280, 800), "splash size")
check((start["splashscreen"]["x"], start["splashscreen"]["y"]) == (320, 140), "splash centred")
running = by_role(load(work, "windows-running.json"))
check("splashscreen" not in running, "splash gone")
main = running.get("main", {})
check(main.get("viewable") and (main["width"], main["height"]) == (1280, 800), "main visible at 1280x800")
insp = running.get("inspection", {})
check((insp.get("x"), insp.get("y"), insp.get("width"), insp.get("height")) == (0, 0, 1920, 1080),
      f"inspection covers the monitor ({insp})")
check(insp.get("above") and insp.get("stack", -1) > main.get("stack", -1), "inspection stays above")
shrunk = by_role(load(work, "windows-shrunk.json"))["main"]
check((shrunk["width"], shrunk["height"]) == (1030, 600), f"main minimum size ({shrunk['width']}x{shrunk['height']})")

check(load(res, "smoke", "destroyed.json")[-1:] == ["inspection"], "destroyed notice for the run-time window")
log = open(os.path.join(res, "log", "output.log")).read()
check(log.count("INFO  app::invoke::commands] - close_splashscreen: success") == 2, "close_splashscreen log line")
check("WARN  app::general::log_handler] - smoke warn line" in log, "page log lines in the station log")

for f in failures:
    print("check failed:", f)
sys.exit(1 if failures else 0)
