#!/usr/bin/env python3
"""Buzzpaw's reference server: the remote configuration files and every reward-backend endpoint,
as the game expects to find them, over HTTPS on the loopback.

Every signed request is checked here on its own terms, by code that shares nothing with the game:
the names the endpoint expects, a fresh nonce of 32 hexadecimal digits, a timestamp within five
minutes of now, and the signature (MD5 of the signing key and the parameter string: names
ascending, name=value joined by "&", over the raw, decoded values). A request that fails a check
gets code 1001 and the reason, and the verdict is kept for the tests to read (GET /__requests).

Faults on request (POST /__control {"fault": ...}): "status500", "slow" (answers after
"slowSeconds"), "cut" (a body cut off half way), "notjson", "code1", "huge" (a 64 MiB answer).
A refused connection is a port nobody listens on; tests take one from the OS and close it.

Start: refserver.py --workdir DIR [--port 0] [--http]. The signing key and the application id come
from the environment (REFSERVER_APP_KEY, REFSERVER_APP_ID), never the command line. When ready it
prints one line: READY <port> <certificate file> (the certificate is made at start with openssl).
"""

import argparse
import hashlib
import http.server
import io
import json
import os
import re
import socket
import ssl
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
import wave
import zipfile
import zlib

TIMESTAMP_WINDOW = 300

# Reward backend: operation -> (method, path, parameter names before "signature", in insertion order).
# report_hardware sends code and token only when they are not empty.
REWARD_ENDPOINTS = {
    "login": ("POST", "login", ["appid", "code", "timestamp"]),
    "user": ("POST", "user", ["appid", "code", "mb_token", "timestamp", "token", "nonce"]),
    "adventures": ("GET", "adventures", ["appid", "code", "timestamp", "token", "nonce"]),
    "configs": ("GET", "configs", ["token", "appid", "timestamp", "nonce"]),
    "signs": ("GET", "signs", ["appid", "code", "timestamp", "token", "nonce"]),
    "stage_complete": ("POST", "stage/complete", ["appid", "code", "timestamp", "token", "nonce", "stage_id"]),
    "withdraw_config": ("GET", "withdraw/config", ["appid", "code", "timestamp", "token", "nonce"]),
    "check_vc": ("GET", "check/vc", ["appid", "code", "timestamp", "token", "nonce"]),
    "withdraw": ("POST", "withdraw", ["appid", "code", "timestamp", "token", "nonce", "w_id"]),
    "withdraw_records": ("GET", "withdraw/records", ["appid", "code", "timestamp", "token", "nonce"]),
    "member_real_name": ("POST", "member/real/name", ["appid", "code", "timestamp", "token", "nonce", "real_name", "id_card"]),
    "piggy_bank_show": ("GET", "piggy/bank/show", ["appid", "code", "timestamp", "token", "nonce"]),
    "piggy_bank_to_account": ("POST", "piggy/bank/to/account", ["appid", "code", "timestamp", "token", "nonce"]),
    "report_hardware": ("POST", "report/hardware", ["timestamp", "nonce", "oaid", "appid", "code", "token"]),
    "task_state": ("GET", "task/state", ["appid", "code", "timestamp", "token", "nonce"]),
    "task_complete": ("POST", "task/complete", ["is_allot_piggy", "code", "timestamp", "nonce", "task_id", "appid", "token"]),
    "activity": ("GET", "activity", ["timestamp", "appid", "code", "token", "nonce"]),
    "activity_goods": ("GET", "activity/goods", ["timestamp", "appid", "code", "token", "act_id", "nonce"]),
    "select_act_goods": ("GET", "select/act/goods", ["timestamp", "appid", "code", "token", "act_id", "nonce"]),
    "goods_exchange_record": ("GET", "goods/exchange/record", ["timestamp", "appid", "code", "token", "page", "nonce"]),
    "voucher_record": ("GET", "voucher/record", ["timestamp", "appid", "code", "token", "page", "nonce"]),
    "get_activity_task_state": ("POST", "get/activity/task/state", ["timestamp", "appid", "code", "token", "nonce"]),
}
BY_PATH = {(method, path): (name, params) for name, (method, path, params) in REWARD_ENDPOINTS.items()}
# Names the game signs and sends on the configuration file request, in insertion order.
CONFIG_FILE_PARAMS = ["token", "appid", "timestamp", "nonce"]
# The configuration service's two other signed calls.
CONFIG_SERVICE_CALLS = {
    ("POST", "user"): ["appid", "code", "mb_token", "timestamp", "token", "nonce"],
    ("GET", "adventures"): ["appid", "code", "timestamp", "token", "nonce"],
}

DEFAULT_KEY_LIST = [
    {"config_name": "newest version", "config_key": "front_newest_version", "config_val": "1.0.3"},
    {"config_name": "package size", "config_key": "front_newest_version_size", "config_val": "48.5MB"},
    {"config_name": "what is new", "config_key": "front_newest_version_content", "config_val": ["New levels", "Faster bees"]},
    {"config_name": "package link", "config_key": "front_newest_apk_link", "config_val": "https://example.invalid/buzzpaw-1.0.3.apk"},
    {"config_name": "video allowance", "config_key": "front_vi_allow_num", "config_val": "12"},
    {"config_name": "banner switch", "config_key": "front_show_banner_switch", "config_val": "TRUE"},
]


def signature_of(app_key, params):
    """The signature the backend expects: MD5 of the key followed by the sorted raw pairs."""
    pairs = sorted(params.items(), key=lambda kv: kv[0].encode("utf-8"))
    text = "&".join(f"{k}={v}" for k, v in pairs)
    return hashlib.md5((app_key + text).encode("utf-8")).hexdigest()


def png_bytes(width, height):
    """A small RGBA picture: a diagonal gradient, so decoded pixels can be told apart."""
    rows = b"".join(b"\x00" + b"".join(bytes(((x * 255) // max(1, width - 1), (y * 255) // max(1, height - 1), 128, 255))
                                         for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def wav_bytes(seconds, rate=22050):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"\x00\x00" * int(seconds * rate))
    return out.getvalue()


def bundle_bytes():
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("settings/level.json", json.dumps({"id": "1015", "ink": 100}))
        z.writestr("text/hello.txt", "你好, bees")
    return out.getvalue()


def pattern_byte(i):
    return (i * 7 + 3) & 0xFF


class State:
    def __init__(self, app_id, app_key):
        self.lock = threading.Lock()
        self.app_id = app_id
        self.app_key = app_key
        self.fault = ""
        self.slow_seconds = 3.0
        self.seen_nonces = set()
        self.requests = []
        self.configs = {}  # file name -> document
        self.key_list = list(DEFAULT_KEY_LIST)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "BuzzpawReference/1"
    # Headers and body go out as separate writes; without this each answer waits out the
    # client's delayed acknowledgement (about 40 ms) on a kept-alive connection.
    disable_nagle_algorithm = True

    def log_message(self, fmt, *args):  # quiet: the tests read verdicts, not access lines
        pass

    @property
    def state(self):
        return self.server.state

    # --- plumbing -----------------------------------------------------------------------------
    def send_bytes(self, status, body, content_type="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def send_json(self, document, status=200):
        self.send_bytes(status, json.dumps(document, ensure_ascii=False).encode("utf-8"))

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        return self.rfile.read(length) if length else b""

    def answer_with_fault(self, document):
        """The envelope, or the fault the tests asked for instead."""
        fault = self.state.fault
        if fault == "status500":
            return self.send_bytes(500, b'{"code": 500, "msg": "server error"}')
        if fault == "slow":
            time.sleep(self.state.slow_seconds)
        if fault == "notjson":
            return self.send_bytes(200, b"<html>gateway page</html>", "text/html")
        if fault == "code1":
            document = dict(document, code=1, msg="refused")
        if fault == "huge":
            return self.send_huge(64 << 20)
        body = json.dumps(document, ensure_ascii=False).encode("utf-8")
        if fault == "cut":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
            return
        self.send_bytes(200, body)

    def send_huge(self, size):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        block = b" " * (1 << 16)
        try:
            for _ in range(size // len(block)):
                self.wfile.write(block)
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
            self.close_connection = True

    # --- checks -------------------------------------------------------------------------------
    def check_signed(self, params, names_in_order, expected, needs_nonce=True):
        """The verdict on one signed request: "ok" or the first reason it fails."""
        if "signature" not in params:
            return "no signature"
        got = set(params) - {"signature"}
        if got != set(expected):
            return "names %s, expected %s" % (sorted(got), sorted(expected))
        if len(names_in_order) != len(set(names_in_order)):
            return "a name is sent twice"
        if params.get("appid") != self.state.app_id:
            return "unknown appid"
        if not re.fullmatch(r"\d+", params.get("timestamp", "")):
            return "timestamp is not whole seconds"
        if abs(int(params["timestamp"]) - time.time()) > TIMESTAMP_WINDOW:
            return "timestamp outside the window"
        if needs_nonce:
            nonce = params.get("nonce", "")
            if not re.fullmatch(r"[0-9a-f]{32}", nonce):
                return "nonce is not 32 lowercase hexadecimal digits"
            with self.state.lock:
                if nonce in self.state.seen_nonces:
                    return "nonce used before"
                self.state.seen_nonces.add(nonce)
        unsigned = {k: v for k, v in params.items() if k != "signature"}
        if params["signature"] != signature_of(self.state.app_key, unsigned):
            return "bad signature"
        return "ok"

    def record(self, entry):
        with self.state.lock:
            self.state.requests.append(entry)

    def parse_pairs(self, text):
        pairs = urllib.parse.parse_qsl(text, keep_blank_values=True, strict_parsing=False, encoding="utf-8", errors="strict")
        return pairs

    # --- routes -------------------------------------------------------------------------------
    def do_GET(self):
        self.route("GET")

    def do_HEAD(self):
        self.route("HEAD")

    def do_POST(self):
        self.route("POST")

    def route(self, method):
        url = urllib.parse.urlsplit(self.path)
        path = url.path
        try:
            if path.startswith("/__"):
                return self.control(method, path)
            if path.startswith("/files/"):
                return self.files(method, path[len("/files/"):], dict(self.parse_pairs(url.query)))
            if path.startswith("/gameConfigs/"):
                return self.config_file(method, path[len("/gameConfigs/"):], url.query)
            if path.startswith("/api/v1/"):
                return self.reward(method, path[len("/api/v1/"):], url.query)
            self.send_json({"code": 404, "msg": "no such path"}, 404)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def control(self, method, path):
        state = self.state
        if path == "/__control" and method == "POST":
            order = json.loads(self.read_body() or b"{}")
            with state.lock:
                if "fault" in order:
                    state.fault = order["fault"]
                if "slowSeconds" in order:
                    state.slow_seconds = float(order["slowSeconds"])
                if "configs" in order:
                    state.configs.update(order["configs"])
                if "keyList" in order:
                    state.key_list = order["keyList"]
            return self.send_json({"code": 0})
        if path == "/__requests":
            with state.lock:
                return self.send_json(state.requests)
        if path == "/__reset" and method == "POST":
            with state.lock:
                state.requests.clear()
                state.fault = ""
            return self.send_json({"code": 0})
        self.send_json({"code": 404}, 404)

    def config_file(self, method, name, query):
        if (method, name) in CONFIG_SERVICE_CALLS:
            return self.signed_call(method, name, query, CONFIG_SERVICE_CALLS[(method, name)], "orvin_" + name)
        pairs = self.parse_pairs(query)
        names = [k for k, _ in pairs]
        params = dict(pairs)
        verdict = self.check_signed(params, names, CONFIG_FILE_PARAMS)
        if verdict == "ok" and names != sorted(names, key=lambda n: n.encode("utf-8")):
            verdict = "query names not sorted: %s" % names
        self.record({"op": "gameConfigs", "method": method, "file": name, "names": names, "params": params, "verdict": verdict})
        if method != "GET":
            return self.send_json({"code": 405, "msg": "GET only"}, 405)
        if verdict != "ok":
            return self.send_json({"code": 1001, "msg": verdict})
        with self.state.lock:
            document = self.state.configs.get(name)
        if document is None:
            return self.send_json({"code": 404, "msg": "no such configuration"}, 404)
        self.answer_with_fault(document)

    def reward(self, method, path, query):
        found = BY_PATH.get((method, path))
        if not found:
            return self.send_json({"code": 404, "msg": "no such endpoint"}, 404)
        op, expected = found
        self.signed_call(method, path, query, expected, op)

    def signed_call(self, method, path, query, expected, op):
        if method == "POST":
            content_type = self.headers.get("Content-Type", "")
            raw = self.read_body().decode("utf-8")
            pairs = self.parse_pairs(raw) if content_type.startswith("application/x-www-form-urlencoded") else []
        else:
            pairs = self.parse_pairs(query)
        names = [k for k, _ in pairs]
        params = dict(pairs)
        if op == "report_hardware":
            expected = [n for n in expected if n not in ("code", "token") or params.get(n, "") != ""]
        verdict = self.check_signed(params, names, expected, needs_nonce=op != "login")
        if verdict == "ok" and method == "POST" and names != expected + ["signature"]:
            verdict = "form fields out of order: %s" % names
        if verdict == "ok" and method == "GET" and names != sorted(names, key=lambda n: n.encode("utf-8")):
            verdict = "query names not sorted: %s" % names
        self.record({"op": op, "method": method, "names": names, "params": params, "verdict": verdict})
        if verdict != "ok":
            return self.send_json({"code": 1001, "msg": verdict})
        self.answer_with_fault({"code": 0, "msg": "ok", "data": self.payload(op, params)})

    def payload(self, op, params):
        if op == "login":
            return {"token": "tok-" + hashlib.md5(params["timestamp"].encode()).hexdigest()[:12], "expires_in": 7200}
        if op == "configs":
            with self.state.lock:
                return list(self.state.key_list)
        if op == "user":
            return {"id": 7, "nickname": "小蜜蜂", "headimgurl": "", "total_withdraw_amount": 1.5, "virtual_coin": 300,
                    "is_disable": 0, "invite_code": "BZ7", "game_id": 3, "created_at": "2024-01-01 00:00:00",
                    "updated_at": "2024-01-02 00:00:00", "withdrawable_amount": "1.50", "is_new_user": "0"}
        echoed = {k: v for k, v in params.items() if k not in ("signature", "nonce", "timestamp", "appid")}
        return {"endpoint": op, "echo": echoed}

    def files(self, method, name, query):
        if name == "picture.png":
            return self.send_bytes(200, png_bytes(int(query.get("w", 24)), int(query.get("h", 16))), "image/png")
        if name == "sound.wav":
            return self.send_bytes(200, wav_bytes(float(query.get("seconds", 0.5))), "audio/wav")
        if name == "bundle.zip":
            return self.send_bytes(200, bundle_bytes(), "application/zip")
        if name == "text":
            return self.send_bytes(200, query.get("say", "hello").encode("utf-8"), "text/plain; charset=utf-8")
        if name == "slow":
            time.sleep(float(query.get("seconds", 3)))
            return self.send_bytes(200, b"late", "text/plain")
        if name == "status500":
            return self.send_bytes(500, b"broken", "text/plain")
        if name == "echo":
            body = self.read_body() if method == "POST" else b""
            return self.send_json({"method": method, "contentType": self.headers.get("Content-Type", ""),
                                   "form": self.parse_pairs(body.decode("utf-8")) if body else [],
                                   "bodyLength": len(body)})
        if name == "blob":
            return self.send_pattern(int(query.get("bytes", 1024)), float(query.get("rate", 0)))
        self.send_json({"code": 404}, 404)

    def send_pattern(self, size, bytes_per_second):
        """size bytes of a known pattern (byte i is (7i + 3) mod 256), optionally paced."""
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if self.command == "HEAD":
            return
        period = bytes(pattern_byte(i) for i in range(256))
        block = period * 256  # 64 KiB, a whole number of periods
        sent = 0
        start = time.time()
        while sent < size:
            part = block[: min(len(block), size - sent)]
            self.wfile.write(part)
            sent += len(part)
            if bytes_per_second > 0:
                ahead = sent / bytes_per_second - (time.time() - start)
                if ahead > 0:
                    time.sleep(ahead)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 128


def make_certificate(workdir):
    cert = os.path.join(workdir, "refserver-cert.pem")
    key = os.path.join(workdir, "refserver-key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--workdir", required=True, help="where the test certificate is made")
    parser.add_argument("--port", type=int, default=0, help="0 takes a free port")
    parser.add_argument("--http", action="store_true", help="plain http (no certificate)")
    args = parser.parse_args()
    app_key = os.environ.get("REFSERVER_APP_KEY", "")
    app_id = os.environ.get("REFSERVER_APP_ID", "")
    if not app_key or not app_id:
        sys.exit("refserver: set REFSERVER_APP_KEY and REFSERVER_APP_ID")
    server = Server(("127.0.0.1", args.port), Handler)
    server.state = State(app_id, app_key)
    cert = "-"
    if not args.http:
        os.makedirs(args.workdir, exist_ok=True)
        cert, key = make_certificate(args.workdir)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        # The handshake happens in each connection's own thread, not in the accepting one.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print("READY %d %s" % (server.server_address[1], cert), flush=True)
    try:
        server.serve_forever(poll_interval=0.05)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
