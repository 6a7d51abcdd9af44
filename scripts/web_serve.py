#!/usr/bin/env python3
"""Serves the packed web build (scripts/web_pack.py's folder) and nothing else.

Sends the brotli or gzip copy a browser accepts with Content-Encoding; content-hashed
files may be kept a year, the page, manifest and service worker are checked on each
visit. Files only by plain name in that one folder; no uploads.
  web_serve.py DIR [--host H] [--port N]     (port 0: any free one, printed)
"""
import argparse
import http.server
import os
import re
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
         ".webmanifest": "application/manifest+json"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
NAME = re.compile(r"^[A-Za-z0-9_-][A-Za-z0-9._-]*$")


def handler_for(root):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def answer(self, body):
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            name = path.lstrip("/") or "index.html"
            file = os.path.join(root, name)
            if not NAME.match(name) or name.endswith((".gz", ".br")) or not os.path.isfile(file):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
            encoding = None
            for enc, ext in (("br", ".br"), ("gzip", ".gz")):
                if enc in accepted and os.path.isfile(file + ext):
                    encoding, file = enc, file + ext
                    break
            with open(file, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "public, max-age=31536000, immutable" if HASHED.search(name) else "no-cache")
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.end_headers()
            if body:
                self.wfile.write(data)

        def log_message(self, fmt, *args):
            if os.environ.get("PROWL_WEB_LOG"):
                super().log_message(fmt, *args)

    return Handler


def main():
    p = argparse.ArgumentParser(description="Serves Prowl's packed web build.")
    p.add_argument("dir")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8080)
    a = p.parse_args()
    if not 0 <= a.port <= 65535:
        sys.exit("web_serve.py: --port needs a number from 0 to 65535")
    server = http.server.ThreadingHTTPServer((a.host, a.port), handler_for(os.path.abspath(a.dir)))
    print(f"prowl-web: serving {a.dir} on port {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
