#!/usr/bin/env python3
"""Serves the browser build (build/web) on 127.0.0.1 only, with the headers
the page needs: cross-origin isolation (COOP and COEP), without which the
browser gives no shared memory and so no threads, and application/wasm for
the program. Nothing is cached, so a rebuild is seen at the next reload.

Usage: serve.py FOLDER [--port N]   (default port 8080; 0 picks a free one)
Prints the address on one line once it listens."""
import argparse
import functools
import http.server
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass  # a request log would drown the address line


def main():
    parser = argparse.ArgumentParser(description="Serve the dragonbow page on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error("--port: %d is not a port (0 to 65535)" % args.port)
    handler = functools.partial(IsolatedHandler, directory=args.folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as error:
        sys.exit("dragonbow: cannot serve on 127.0.0.1:%d (%s)" % (args.port, error.strerror))
    print("dragonbow: serving the game at http://127.0.0.1:%d/ (Ctrl-C stops)" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
