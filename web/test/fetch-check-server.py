#!/usr/bin/env python3
"""The servers web/test/check-fetch.mjs talks to, on 127.0.0.1 only.

    python3 web/test/fetch-check-server.py SITE [HTTP_PORT HTTPS_PORT]

Plain HTTP on HTTP_PORT serves the built site (SITE) and the promotion files; HTTPS on
HTTPS_PORT, with a self-signed certificate made for this run in a temporary folder, serves
the promotion files only. Without the ports (or with 0) free ones are taken. Every promotion
answer allows any origin (the game's page lives on the other port). Each request to /promo/
is printed as "request SCHEME PATH" on stdout, and "ready HTTP_PORT HTTPS_PORT", with the
ports listened on, once both servers listen.

The promotion files, the query string ignored:
    flag.txt          "true"               flag-false.txt  "false"
    link.txt          a link                picture.png     a 47 x 31 PNG
    big.txt           8 KiB, announced     big-stream.txt  1 KiB every 50 ms for 1 MiB, unannounced
    to-http           a redirect to http://127.0.0.1:HTTP_PORT/promo/flag.txt (same query)
    hang              no answer for 60 s   anything else   404
"""
import functools
import http.server
import json
import os
import shutil
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

LINK = b"https://127.0.0.1/more-games"
OUTPUT = threading.Lock()


# One whole line at a time: print() writes the text and the newline separately, and the
# handlers run on threads of their own.
def report(line):
    with OUTPUT:
        sys.stdout.write(line + "\n")
        sys.stdout.flush()


# A PNG of one colour; `damaged`, its image data is cut to half, every chunk's checksum
# still right, so only decoding it finds the fault.
def png(width, height, damaged=False):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    rows = b"".join(b"\x00" + b"\xe8\xc0\x50\xff" * width for _ in range(height))
    data = zlib.compress(rows)
    if damaged:
        data = data[:len(data) // 2]
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) +
            chunk(b"IEND", b""))


FILES = {
    "/promo/flag.txt": (b"true", "text/plain"),
    "/promo/flag-false.txt": (b"false", "text/plain"),
    "/promo/link.txt": (LINK, "text/plain"),
    "/promo/picture.png": (png(47, 31), "image/png"),
    "/promo/damaged.png": (png(47, 31, damaged=True), "image/png"),
    "/promo/big.txt": (b"x" * 8192, "text/plain"),
}


class Handler(http.server.SimpleHTTPRequestHandler):
    scheme = "http"
    http_port = 0
    serve_site = False

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if not path.startswith("/promo/"):
            if self.serve_site and path in ("/", "/index.html"):
                self.page_with_addresses(query)
            elif self.serve_site:
                super().do_GET()
            else:
                self.send_error(404)
            return
        report(f"request {self.scheme} {self.path}")
        if path in FILES:
            body, kind = FILES[path]
            self.answer(200, kind, body)
        elif path == "/promo/big-stream.txt":
            self.stream()
        elif path == "/promo/to-http":
            self.send_response(302)
            self.allow_any_origin()
            target = f"http://127.0.0.1:{self.http_port}/promo/flag.txt"
            self.send_header("Location", target + ("?" + query if query else ""))
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path == "/promo/hang":
            time.sleep(60)
        else:
            self.answer(404, "text/plain", b"missing")

    # The site's page with its promotion addresses set from this request's query string
    # (promo-flag-url, promo-link-url, promo-image-url), as a site's operator would write them.
    def page_with_addresses(self, query):
        given = urllib.parse.parse_qs(query)
        addresses = {key: given.get(f"promo-{key}-url", [""])[0] for key in ("flag", "link", "image")}
        with open(os.path.join(self.directory, "index.html"), "rb") as page:
            text = page.read().decode("utf-8")
        setting = "var nrPromoAddresses = " + json.dumps(addresses) + ";"
        text = text.replace("var nrPromoAddresses = {};", setting, 1)
        self.answer(200, "text/html; charset=utf-8", text.encode("utf-8"))

    def allow_any_origin(self):
        self.send_header("Access-Control-Allow-Origin", "*")

    def answer(self, status, kind, body):
        self.send_response(status)
        self.allow_any_origin()
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    # No Content-Length: the body ends when the connection closes (HTTP/1.0), so only the
    # bytes counted by the client can stop it early.
    def stream(self):
        self.send_response(200)
        self.allow_any_origin()
        self.send_header("Content-Type", "text/plain")
        self.end_headers()
        sent = 0
        try:
            while sent < 1024 * 1024:
                self.wfile.write(b"y" * 1024)
                self.wfile.flush()
                sent += 1024
                time.sleep(0.05)
        except OSError:
            report(f"hung up {self.scheme} {self.path} after {sent} bytes")


def make_certificate(folder):
    key, cert = os.path.join(folder, "key.pem"), os.path.join(folder, "cert.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj",
                    "/CN=127.0.0.1", "-days", "1", "-keyout", key, "-out", cert],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return key, cert


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()


def main():
    site = sys.argv[1]
    http_port, https_port = [int(port) for port in sys.argv[2:4]] or [0, 0]
    http.server.ThreadingHTTPServer.daemon_threads = True
    plain = type("PlainHandler", (Handler,), {"serve_site": True})
    secure = type("SecureHandler", (Handler,), {"scheme": "https"})
    folder = tempfile.mkdtemp(prefix="nr-fetch-check-")
    try:
        key, cert = make_certificate(folder)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        http_server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", http_port), functools.partial(plain, directory=site))
        https_server = http.server.ThreadingHTTPServer(("127.0.0.1", https_port), secure)
        https_server.socket = context.wrap_socket(https_server.socket, server_side=True,
                                                   do_handshake_on_connect=False)
    finally:
        shutil.rmtree(folder)
    Handler.http_port = http_server.server_address[1]
    serve(http_server)
    serve(https_server)
    report(f"ready {Handler.http_port} {https_server.server_address[1]}")
    try:
        sys.stdin.read()
    finally:
        http_server.shutdown()
        https_server.shutdown()


if __name__ == "__main__":
    main()
