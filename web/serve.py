#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 by default (`make play-web`, the browser test).

Files are sent gzip-compressed to browsers that accept it (compressed once, at start), with
the MIME types a browser insists on for wasm and the manifest, and revalidated on every visit
(the service worker keeps the offline copy). Prints the address once it is listening.
"""
import argparse
import gzip
import hashlib
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".pack": "application/octet-stream", ".png": "image/png", ".json": "application/json",
    ".webmanifest": "application/manifest+json",
}
COMPRESSIBLE = {".html", ".js", ".css", ".wasm", ".data", ".pack", ".json", ".webmanifest"}


def load_site(root):
    files = {}
    for dirpath, _, names in os.walk(root):
        for name in names:
            path = os.path.join(dirpath, name)
            rel = "/" + os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, "rb") as f:
                body = f.read()
            ext = os.path.splitext(name)[1]
            packed = gzip.compress(body, 6, mtime=0) if ext in COMPRESSIBLE else None
            files[rel] = (body, packed, TYPES.get(ext, "application/octet-stream"),
                          '"' + hashlib.sha1(body).hexdigest()[:16] + '"')
    return files


def make_handler(files):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.respond(True)

        def do_HEAD(self):
            self.respond(False)

        def respond(self, with_body):
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            if path.endswith("/"):
                path += "index.html"
            entry = files.get(path)
            if entry is None:
                self.send_error(404, "no such file")
                return
            body, packed, mime, etag = entry
            if self.headers.get("If-None-Match") == etag:
                self.send_response(304)
                self.send_header("ETag", etag)
                self.end_headers()
                return
            gz = packed is not None and "gzip" in self.headers.get("Accept-Encoding", "")
            data = packed if gz else body
            self.send_response(200)
            self.send_header("Content-Type", mime)
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("ETag", etag)
            if gz:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            if with_body:
                self.wfile.write(data)

        def log_message(self, fmt, *args):
            if os.environ.get("TARNWICK_SERVE_LOG"):
                sys.stderr.write("serve: " + (fmt % args) + "\n")

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", help="the built site folder (build-web/site)")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--host", default="127.0.0.1",
                        help="the address to listen on (another one lets a phone on the same network in)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve: {args.site} holds no built page (run `make web`)")
    files = load_site(args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), make_handler(files))
    print(f"Tarnwick is served at http://{args.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
