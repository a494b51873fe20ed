#!/usr/bin/python3
"""HTTPS servers on 127.0.0.1 for the update check's tests, with a test CA of their own.

Usage: https_server.py CERT_DIR. Makes, with the openssl tool, a test CA in CERT_DIR (ca.pem,
the file a test hands to OpenSSL through SSL_CERT_FILE) and the servers' certificates:
localhost.pem (signed by the CA), other.pem (signed by the CA for otherhost.example) and
self.pem (localhost, self-signed).

Prints one line with the ports ("main=N self=N other=N silent=N") once every listener is up,
then serves until standard input ends (the test closes it, or has gone). Every request on the
main port must be "GET <path> HTTP/1.1" with "Host: localhost:<port>"; anything else gets 400,
so a test of a good answer also checks the request. A failure to start prints "failed: ...".
"""
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

VERSIONS = {
    "/new": b"2026.9.1\n",
    "/equal": b"2026.8.9",
    "/older": b"2025.12.31\n",
    "/bom": b"\xef\xbb\xbf2026.9.1\n",
    "/crlf": b"\r\n\r\n  2026.8.10\r\nsecond line\r\n",
    "/letter": b"v2026.9.1\n",
    "/short": b"27\n",
    "/beta": b"2026.9.1-beta\n",
    "/codes": b"2026.9.1|04\x1b[2J\x07 evil\n",
    "/long": b"2026.9.1.1.1.1.1.1.1.1.1.1.1.1\n",
}


def response(status, headers, body=b""):
    head = "HTTP/1.1 %s\r\n" % status
    for name, value in headers:
        head += "%s: %s\r\n" % (name, value)
    return head.encode("latin-1") + b"\r\n" + body


def fixed(status, body, extra=()):
    return response(status, [("Content-Length", str(len(body)))] + list(extra), body)


def chunked(pieces, trailer=b""):
    body = b""
    for p in pieces:
        body += b"%x;note=1\r\n" % len(p) + p + b"\r\n"
    body += b"0\r\n" + trailer + b"\r\n"
    return response("200 OK", [("Transfer-Encoding", "chunked")], body)


def read_head(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        got = conn.recv(4096)
        if not got:
            return None
        data += got
        if len(data) > 65536:
            return None
    return data.split(b"\r\n\r\n", 1)[0].decode("latin-1")


class Main:
    """The main server: answers chosen by the request's path."""

    def __init__(self, port_box):
        self.port_box = port_box

    def answer(self, conn, path):
        port = self.port_box[0]
        if path in VERSIONS:
            return fixed("200 OK", VERSIONS[path])
        if path == "/chunked":
            return chunked([b"20", b"26.", b"9", b".1\nnext line\n"], b"X-Trailer: 1\r\n")
        if path == "/close":
            conn.sendall(response("200 OK", [("Connection", "close")], b"2026.9.1\n"))
            return None
        if path == "/short-body":
            conn.sendall(response("200 OK", [("Content-Length", "100")], b"2026.9.1\n"))
            return None
        if path == "/404":
            return fixed("404 Not Found", b"2026.9.9\n")
        if path == "/big":
            return fixed("200 OK", b"2026.9.1\n" + b"x" * (1024 * 1024))
        if path == "/big-chunked":
            return chunked([b"2026.9.1\n"] + [b"y" * 65536] * 16)
        if path.startswith("/rel/") or path.startswith("/abs/") or path.startswith("/path/"):
            kind, n = path.rsplit("/", 1)
            n = int(n)
            if n == 0:
                return fixed("200 OK", b"2026.9.1\n")
            if kind == "/rel":
                return fixed("302 Found", b"", [("Location", "%d" % (n - 1))])
            if kind == "/abs":
                return fixed("301 Moved Permanently", b"",
                             [("Location", "https://localhost:%d/abs/%d" % (port, n - 1))])
            return fixed("307 Temporary Redirect", b"", [("Location", "/rel/%d" % (n - 1))])
        if path == "/to-http":
            return fixed("302 Found", b"", [("Location", "http://localhost:%d/new" % port)])
        if path == "/to-other":
            return fixed("302 Found", b"", [("Location", "https://localhost:%d/new" % self.port_box[1])])
        if path == "/drip":
            for b in fixed("200 OK", b"2026.9.1\n"):
                conn.sendall(bytes([b]))
                time.sleep(1)
            return None
        return fixed("404 Not Found", b"")

    def handle(self, conn):
        head = read_head(conn)
        if head is None:
            return
        lines = head.split("\r\n")
        parts = lines[0].split(" ")
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        host_ok = headers.get("host") == "localhost:%d" % self.port_box[0]
        if len(parts) != 3 or parts[0] != "GET" or parts[2] != "HTTP/1.1" or not host_ok:
            conn.sendall(fixed("400 Bad Request", b""))
            return
        out = self.answer(conn, parts[1])
        if out is not None:
            conn.sendall(out)


class Plain:
    """Any path answers the newest version (for the self-signed and other-name servers)."""

    def handle(self, conn):
        if read_head(conn) is not None:
            conn.sendall(fixed("200 OK", b"2026.9.1\n"))


def serve_tls(listener, context, handler):
    while True:
        raw, _ = listener.accept()
        threading.Thread(target=serve_one, args=(raw, context, handler), daemon=True).start()


def serve_one(raw, context, handler):
    try:
        raw.settimeout(30)
        with context.wrap_socket(raw, server_side=True) as conn:
            handler.handle(conn)
    except (OSError, ssl.SSLError):
        pass
    finally:
        raw.close()


def serve_silent(listener):
    held = []
    while True:
        conn, _ = listener.accept()
        held.append(conn)  # accepted, never answered, closed when the server ends


def listen():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", 0))
    s.listen(64)
    return s


def context(cert_dir, name):
    c = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    c.load_cert_chain(os.path.join(cert_dir, name + ".pem"), os.path.join(cert_dir, name + ".key"))
    return c


def openssl(*args):
    subprocess.run(["openssl"] + list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def make_certificates(d):
    """The test CA, certificates for localhost and otherhost.example signed by it, and a
    self-signed one for localhost; EC keys, valid for two days."""
    key = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2"]
    p = lambda name: os.path.join(d, name)
    openssl("req", "-x509", *key, "-subj", "/CN=Vrak Test CA", "-keyout", p("ca.key"), "-out", p("ca.pem"),
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    for name, host in (("localhost", "localhost"), ("other", "otherhost.example")):
        openssl("req", *key, "-subj", "/CN=" + host, "-keyout", p(name + ".key"), "-out", p(name + ".csr"))
        with open(p(name + ".ext"), "w") as f:
            f.write("subjectAltName=DNS:%s\nbasicConstraints=CA:FALSE\n" % host)
        openssl("x509", "-req", "-days", "2", "-in", p(name + ".csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
                "-CAcreateserial", "-extfile", p(name + ".ext"), "-out", p(name + ".pem"))
    openssl("req", "-x509", *key, "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost",
            "-keyout", p("self.key"), "-out", p("self.pem"))


def main():
    cert_dir = sys.argv[1]
    try:
        make_certificates(cert_dir)
    except (OSError, subprocess.CalledProcessError) as e:
        print("failed: the openssl tool could not make the test CA: %s" % e, flush=True)
        sys.exit(1)
    main_l, self_l, other_l, silent_l = listen(), listen(), listen(), listen()
    port_box = [main_l.getsockname()[1], other_l.getsockname()[1]]
    servers = [
        (main_l, context(cert_dir, "localhost"), Main(port_box)),
        (self_l, context(cert_dir, "self"), Plain()),
        (other_l, context(cert_dir, "other"), Plain()),
    ]
    for listener, ctx, handler in servers:
        threading.Thread(target=serve_tls, args=(listener, ctx, handler), daemon=True).start()
    threading.Thread(target=serve_silent, args=(silent_l,), daemon=True).start()
    print("main=%d self=%d other=%d silent=%d" % (port_box[0], self_l.getsockname()[1],
                                                  port_box[1], silent_l.getsockname()[1]), flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
