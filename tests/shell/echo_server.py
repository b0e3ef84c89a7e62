#!/usr/bin/env python3
"""Loopback HTTP stand-in for the smoke test: answers every request with a JSON echo of
what it received and appends one JSON line per request to the log file. A request for
/late?s=N is answered N seconds late."""
import json
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

log_path = sys.argv[1]
port_path = sys.argv[2]


class Echo(BaseHTTPRequestHandler):
    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        query = parse_qs(urlsplit(self.path).query)
        if urlsplit(self.path).path == "/late":
            time.sleep(float(query.get("s", ["0"])[0]))
        record = {"method": self.command, "path": self.path, "headers": dict(self.headers), "body": body}
        with open(log_path, "a") as log:
            log.write(json.dumps(record) + "\n")
        reply = json.dumps(record).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("X-Echo", "1")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    do_GET = do_POST = do_PUT = do_DELETE = handle_any

    def log_message(self, *args):
        pass


server = ThreadingHTTPServer(("127.0.0.1", 0), Echo)
with open(port_path, "w") as f:
    f.write(str(server.server_address[1]))
server.serve_forever()
