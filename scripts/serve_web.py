#!/usr/bin/env python3
"""Serves the web build's page, a folder of plain static files, over http.

    serve_web.py PAGE_DIR [--bind ADDRESS] [--port PORT]

ADDRESS is 0.0.0.0 unless given (every network the machine is on, so a phone on the same
network can open it), PORT 8080 (0 picks a free one). Prints "serving PAGE_DIR on
http://ADDRESS:PORT/" once it listens, then serves until it is stopped. Every answer tells
the browser to check back before it reuses what it has, so a new build is seen at once;
offline play comes from the page's service worker, not from the HTTP cache."""

import argparse
import functools
import http.server
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page_dir")
    parser.add_argument("--bind", default="0.0.0.0")
    parser.add_argument("--port", type=int, default=8080)
    options = parser.parse_args()
    handler = functools.partial(PageHandler, directory=options.page_dir)
    with http.server.ThreadingHTTPServer((options.bind, options.port), handler) as server:
        host, port = server.server_address[:2]
        print(f"serving {options.page_dir} on http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
