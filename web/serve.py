#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1 by default (`make play-web`, the browser test).

Files are sent gzip-compressed to browsers that accept it (compressed once, at start), with
the MIME types a browser insists on for wasm and the manifest, and revalidated on every visit
(the service worker keeps the offline copy). Prints the address once it is listening.

Only the site's own files are served: a link (or anything else) inside the site folder that
leads outside it is left out when the site is read. Every answer carries a Content-Security-
Policy that allows only the page's own scripts, styles, pictures and connections (plus the
compiling of its WebAssembly), nosniff, and a refusal to be framed.

A request is answered only when its Host header names the address served, so that a page of
another site cannot reach this server through a name that it points at 127.0.0.1 (DNS
rebinding): on a loopback address the Host must be 127.0.0.1, localhost or [::1] with the port
listened on; on another address, that address with the port. On 0.0.0.0 (or ::) the server
cannot know every name and address a phone may reach it by, so any Host that names the port is
taken: a rebinding page must then name that port too. Give --host the machine's network address
to narrow it.
"""
import argparse
import gzip
import hashlib
import http
import http.server
import ipaddress
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".pack": "application/octet-stream", ".png": "image/png", ".json": "application/json",
    ".webmanifest": "application/manifest+json",
}
COMPRESSIBLE = {".html", ".js", ".css", ".wasm", ".data", ".pack", ".json", ".webmanifest"}

# The page's own scripts, styles, pictures, manifest, service worker and fetches; its wasm is
# compiled from bytes it fetched ('wasm-unsafe-eval', which allows no JavaScript eval).
SECURITY_HEADERS = (
    ("Content-Security-Policy",
     "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data: blob:; "
     "connect-src 'self'; worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'none'; "
     "form-action 'none'; frame-ancestors 'none'"),
    ("X-Content-Type-Options", "nosniff"),
    ("X-Frame-Options", "DENY"),
)


def inside(path, root):
    return os.path.commonpath([path, root]) == root


def load_site(root):
    """Every regular file under `root` whose real place is under it too, by its URL path."""
    files = {}
    real_root = os.path.realpath(root)
    for dirpath, _, names in os.walk(root):
        for name in names:
            path = os.path.join(dirpath, name)
            rel = "/" + os.path.relpath(path, root).replace(os.sep, "/")
            real = os.path.realpath(path)
            if not inside(real, real_root):
                print(f"serve: {rel} is not served: it leads outside the site", file=sys.stderr)
                continue
            if not os.path.isfile(real):
                print(f"serve: {rel} is not served: it is not a regular file", file=sys.stderr)
                continue
            with open(path, "rb") as f:
                body = f.read()
            ext = os.path.splitext(name)[1]
            packed = gzip.compress(body, 6, mtime=0) if ext in COMPRESSIBLE else None
            files[rel] = (body, packed, TYPES.get(ext, "application/octet-stream"),
                          '"' + hashlib.sha1(body).hexdigest()[:16] + '"')
    return files


def allowed_names(host):
    """The host names a request's Host header may give, or None for any."""
    try:
        address = ipaddress.ip_address(host)
    except ValueError:
        address = None
    if address is not None and address.is_unspecified:
        return None
    name = f"[{address.compressed}]" if address is not None and address.version == 6 else host.lower().rstrip(".")
    if host.lower() == "localhost" or (address is not None and address.is_loopback):
        return {name, "127.0.0.1", "localhost", "[::1]"}
    return {name}


def split_host(value):
    """(name, port) of a Host header's value, the port 80 when it names none; None when malformed."""
    value = (value or "").strip().lower()
    if value.startswith("["):
        name, bracket, rest = value.partition("]")
        if not bracket:
            return None
        name += "]"
    else:
        name, colon, rest = value.partition(":")
        rest = colon + rest
    if rest and not rest.startswith(":"):
        return None
    port = rest[1:] if rest else "80"
    if not name or not port.isdigit():
        return None
    return name.rstrip("."), int(port)


def host_is_allowed(value, names, port):
    """Whether a Host header's value names this server: its port, and one of `names` (None: any)."""
    split = split_host(value)
    return split is not None and split[1] == port and (names is None or split[0] in names)


def make_handler(files, allowed, port):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.respond(True)

        def do_HEAD(self):
            self.respond(False)

        def end_headers(self):
            for name, value in SECURITY_HEADERS:
                self.send_header(name, value)
            super().end_headers()

        def respond(self, with_body):
            if not host_is_allowed(self.headers.get("Host"), allowed, port):
                self.send_error(http.HTTPStatus.MISDIRECTED_REQUEST, "this server does not serve that host")
                return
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
    server = http.server.ThreadingHTTPServer((args.host, args.port), None)
    port = server.server_address[1]
    server.RequestHandlerClass = make_handler(files, allowed_names(args.host), port)
    print(f"Tarnwick is served at http://{args.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
