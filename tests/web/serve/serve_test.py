#!/usr/bin/env python3
"""The local web server: what it refuses to serve, which Host headers it answers, and the
security headers on every answer. A small site is laid out in a temporary folder, with links
that lead out of it and one that stays inside, and served on 127.0.0.1 with a free port.

    serve_test.py
"""
import http.client
import importlib.util
import os
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "web", "serve.py")
HEADERS = ("Content-Security-Policy", "X-Content-Type-Options", "X-Frame-Options")


def load_serve():
    spec = importlib.util.spec_from_file_location("serve", SERVE)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


class ServedSite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory(prefix="tarnwick-serve-")
        root = cls.tmp.name
        site, outside = os.path.join(root, "site"), os.path.join(root, "outside")
        os.makedirs(os.path.join(site, "levels"))
        os.makedirs(outside)
        for path, text in ((os.path.join(site, "index.html"), "<!doctype html>page"),
                           (os.path.join(site, "app.js"), "app"),
                           (os.path.join(outside, "secret.txt"), "secret")):
            with open(path, "w") as f:
                f.write(text)
        os.symlink(os.path.join(outside, "secret.txt"), os.path.join(site, "leak.txt"))
        os.symlink("../../outside/secret.txt", os.path.join(site, "levels", "relative-leak.txt"))
        os.symlink(outside, os.path.join(site, "outdir"))
        os.symlink("app.js", os.path.join(site, "inner.js"))
        cls.server = subprocess.Popen([sys.executable, SERVE, site, "--port", "0"], stdout=subprocess.PIPE,
                                      stderr=subprocess.PIPE, text=True)
        line = cls.server.stdout.readline()
        if "http://127.0.0.1:" not in line:
            cls.server.kill()
            raise RuntimeError("the server did not start: " + line + cls.server.stderr.read())
        cls.port = int(line.rsplit(":", 1)[1].strip("/\n"))

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()
        cls.tmp.cleanup()

    def get(self, path, host="127.0.0.1:{port}"):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            connection.putrequest("GET", path, skip_host=True, skip_accept_encoding=True)
            if host is not None:
                connection.putheader("Host", host.format(port=self.port))
            connection.endheaders()
            response = connection.getresponse()
            return response.status, dict(response.getheaders()), response.read()
        finally:
            connection.close()

    def test_serves_only_files_inside_the_site(self):
        cases = [("/", 200, b"<!doctype html>page"), ("/app.js", 200, b"app"), ("/inner.js", 200, b"app"),
                 ("/leak.txt", 404, None), ("/levels/relative-leak.txt", 404, None),
                 ("/outdir/secret.txt", 404, None), ("/../outside/secret.txt", 404, None)]
        for path, status, body in cases:
            with self.subTest(path=path):
                got, _, data = self.get(path)
                self.assertEqual(got, status)
                self.assertNotIn(b"secret", data)
                if body is not None:
                    self.assertEqual(data, body)

    def test_answers_only_hosts_that_name_the_address_served(self):
        cases = [("127.0.0.1:{port}", 200), ("localhost:{port}", 200), ("LOCALHOST:{port}", 200),
                 ("[::1]:{port}", 200), ("evil.example:{port}", 421), ("127.0.0.1.evil.example:{port}", 421),
                 ("127.0.0.1:1", 421), ("127.0.0.1", 421), ("127.0.0.1:{port}x", 421), ("", 421), (None, 421)]
        for host, status in cases:
            with self.subTest(host=host):
                self.assertEqual(self.get("/", host)[0], status)

    def test_every_answer_carries_the_security_headers(self):
        for path, host in (("/", "127.0.0.1:{port}"), ("/missing", "127.0.0.1:{port}"), ("/", "evil.example:{port}")):
            with self.subTest(path=path, host=host):
                _, headers, _ = self.get(path, host)
                for name in HEADERS:
                    self.assertIn(name, headers)
                self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                self.assertEqual(headers["X-Frame-Options"], "DENY")
                policy = headers["Content-Security-Policy"]
                for part in ("default-src 'self'", "'wasm-unsafe-eval'", "frame-ancestors 'none'"):
                    self.assertIn(part, policy)
                self.assertNotIn("'unsafe-eval'", policy)
                self.assertNotIn("'unsafe-inline'", policy)


class HostRules(unittest.TestCase):
    """Which Host values each listening address takes (no server needed)."""

    def test_table(self):
        serve = load_serve()
        cases = [
            ("127.0.0.1", 8080, "localhost:8080", True), ("127.0.0.1", 8080, "[::1]:8080", True),
            ("127.0.0.1", 8080, "localhost.:8080", True), ("127.0.0.1", 8080, "rebound.example:8080", False),
            ("127.0.0.2", 8080, "127.0.0.2:8080", True), ("::1", 8080, "[::1]:8080", True),
            ("192.168.1.5", 8080, "192.168.1.5:8080", True), ("192.168.1.5", 8080, "localhost:8080", False),
            ("0.0.0.0", 8080, "192.168.1.5:8080", True), ("0.0.0.0", 8080, "my-laptop.local:8080", True),
            ("0.0.0.0", 8080, "my-laptop.local", False), ("0.0.0.0", 8080, "my-laptop.local:80", False),
            ("::", 8080, "[fe80::1]:8080", True), ("0.0.0.0", 80, "my-laptop.local", True),
            ("0.0.0.0", 8080, ":8080", False), ("0.0.0.0", 8080, "[::1:8080", False),
        ]
        for host, port, header, allowed in cases:
            with self.subTest(host=host, header=header):
                self.assertEqual(serve.host_is_allowed(header, serve.allowed_names(host), port), allowed)


if __name__ == "__main__":
    unittest.main()
