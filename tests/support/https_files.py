#!/usr/bin/env python3
"""Serves one folder over HTTPS on the loopback for the tests: the port it got is written to
PORT_FILE once it listens; it serves until killed.

Usage: https_files.py FOLDER CERT KEY PORT_FILE"""

import functools
import http.server
import os
import ssl
import sys


def main():
    folder, cert, key, port_file = sys.argv[1:5]
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
