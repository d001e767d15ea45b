#!/usr/bin/env python3
"""Serves the web build's site folder on 127.0.0.1 for playing and testing.

    web/serve.py SITE_DIR [PORT]

Only files inside SITE_DIR are served (no listings, no path outside it); port 0 picks a free
port. The chosen address is printed as the first line, "serving http://127.0.0.1:PORT/".
"""
import http.server
import os
import sys


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    site = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve: {site} has no index.html; build first (WEB_BUILD_ONLY=1 scripts/web.sh)")

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".data": "application/octet-stream",
                          ".js": "text/javascript"}

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=site, **kwargs)

        def translate_path(self, path):
            # The standard handler already drops "..", but a link inside the folder could
            # still point out of it: anything that resolves outside is not found.
            full = os.path.realpath(super().translate_path(path))
            return full if full == site or full.startswith(site + os.sep) else os.path.join(site, "\0missing")

        def list_directory(self, path):
            self.send_error(404)
            return None

        def end_headers(self):
            # A rebuilt game is picked up by a reload.
            self.send_header("Cache-Control", "no-cache")
            super().end_headers()

        def log_message(self, fmt, *args):
            if os.environ.get("WEB_SERVE_QUIET") != "1":
                super().log_message(fmt, *args)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
