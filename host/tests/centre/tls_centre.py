#!/usr/bin/env python3
"""A centre over TLS on this machine's loopback, for tests whose client runs
under Wine (the Windows build has no TLS server of its own).

  tls_centre.py start STATE CERT KEY   serves in the background; STATE gets "port pid"
  tls_centre.py stop STATE             ends the server STATE names

GET /public/apps/echo answers with the method and the headers it saw, as JSON.
"""
import http.server
import json
import os
import signal
import ssl
import sys


class Echo(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path != "/public/apps/echo":
            self.send_error(404)
            return
        seen = {"method": "GET", "headers": {k.lower(): v for k, v in self.headers.items()}}
        body = json.dumps(seen).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def start(state, cert, key):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Echo)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    ready_read, ready_write = os.pipe()
    if os.fork() > 0:
        # The parent returns once the child is serving, so the tests find it.
        os.close(ready_write)
        ok = os.read(ready_read, 1) == b"1"
        sys.exit(0 if ok else 1)
    os.close(ready_read)
    os.setsid()
    with open(state + ".part", "w") as out:
        out.write(f"{server.server_address[1]} {os.getpid()}\n")
    os.replace(state + ".part", state)
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    os.write(ready_write, b"1")
    os.close(ready_write)
    server.serve_forever()


def stop(state):
    try:
        with open(state) as f:
            pid = int(f.read().split()[1])
    except (OSError, IndexError, ValueError):
        return
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.remove(state)


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "start":
        start(*sys.argv[2:])
    elif len(sys.argv) == 3 and sys.argv[1] == "stop":
        stop(sys.argv[2])
    else:
        sys.exit(__doc__)
