#!/usr/bin/env python3
"""The wine tests' steps that run more than one program (WINEPREFIX and the wine loader,
VKOZRL_WINE, come from the environment the tests set). A step whose loader this machine's
kernel cannot execute ends with SKIPPED:

  create-prefix                  a fresh prefix, the fixture every wine test uses
  remove-prefix                  ends its wine server and removes it
  cases CASES DLL FAKE_COMPILER  the table of export cases, with the local web server it asks
  registry CASES DLL             VKOAddPath and VKORemovePath, the path read with "wine reg query"
  cipher CASES DLL ORACLE        files encrypted by VKOEncrypt equal to nettle's Twofish
  echo-view CASES DLL            the registry view VKOInternetConnection reads EchoHost from
  silent PROGRAM                 the internet layer against a server that takes connections and
                                 keeps silent or ends them unanswered (internet_cases.cpp), its
                                 port the last argument
  email CASES PROGRAM MAPI HANDLER  the e-mail sender's table of cases (email_cases.cpp)
  run PROGRAM ARGUMENT...        one program that judges itself (brantel_cases.cpp)
  serve SERVER PROGRAM ARGUMENT...  the same against a local server program started first,
                                 the roots of its first output line ("http://127.0.0.1:port",
                                 separated by blanks) the last arguments (web_cases.cpp,
                                 transfer_cases.cpp)"""
import errno
import hashlib
import http.server
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

WINE = os.environ.get("VKOZRL_WINE", "wine")
SKIPPED = 77
ENVIRONMENT_KEY = r"HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment"


# Debian's 64-bit loader has no preloader: now and then the heap lies where wine maps its
# shared user data, and the program never starts. Such a start is made again.
MAP_FAILURE = "failed to map the shared user data"
STARTS = 3
# What wine prints when a thread of a program ends in an exception nobody handled; the process
# may still end with 0 (one that crashed in a thread of the system's internet library did).
# Such a run ends with CRASHED.
CRASH = "wine: Unhandled "
CRASHED = 70


def wine(*args, limit=300):
    """Runs a wine program, for at most limit seconds; its output comes through a file, not a
    pipe, which the processes the program leaves running (services of the prefix) would hold
    open. No proxy is used. A start that failed to map wine's shared user data is made again.
    The memory channel's error lines (which tell that) are kept apart from the output, as the
    result's stderr. A program that crashed ends with CRASHED."""
    environment = {k: v for k, v in os.environ.items() if not k.lower().endswith("_proxy")}
    environment["WINEDEBUG"] = environment.get("WINEDEBUG", "-all") + ",err+virtual"
    for _ in range(STARTS):
        with tempfile.TemporaryFile("w+", errors="backslashreplace") as output:  # 8-bit texts may show
            done = subprocess.run([WINE, *args], stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                  timeout=limit, env=environment)
            output.seek(0)
            text = output.read()
        if MAP_FAILURE not in text:
            break
    output, memory = [], []
    for line in text.splitlines(keepends=True):
        (memory if ":err:virtual:" in line or MAP_FAILURE in line else output).append(line)
    return subprocess.CompletedProcess(done.args, CRASHED if CRASH in text else done.returncode, "".join(output),
                                       "".join(memory))


def shown(done):
    """Prints what a wine program printed and, where it did not end with 0 (a program may fail
    after its last line), its exit code and the memory channel's errors; its exit code."""
    print(done.stdout)
    if done.returncode != 0:
        print(f"ended with exit code {done.returncode}")
        print(done.stderr)
    return done.returncode


def wineserver(*args):
    server = shutil.which("wineserver") or "/usr/lib/wine/wineserver64"
    return subprocess.run([server, *args], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)


def create_prefix():
    """The prefix, and its server kept running until remove-prefix: every wine program of the
    run then starts warm. The server holds no pipe of ours, or each reader would wait for it."""
    prefix = os.environ["WINEPREFIX"]
    shutil.rmtree(prefix, ignore_errors=True)
    os.makedirs(prefix)
    wineserver("--persistent")
    booted = wine("wineboot", "--init")
    if booted.returncode != 0:
        print(booted.stdout)
        return 1
    # Windows without a display: the null graphics driver.
    driver = wine("reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Graphics", "/d", "null", "/f")
    if driver.returncode != 0:
        print(driver.stdout)
        return 1
    # The desktop that wineboot started keeps the driver it found then (none without a
    # display): a new server starts a new desktop, with the null driver.
    wineserver("--kill")
    wineserver("--wait")
    wineserver("--persistent")
    return 0


def remove_prefix():
    wineserver("--kill")
    wineserver("--wait")
    shutil.rmtree(os.environ["WINEPREFIX"], ignore_errors=True)
    return 0


class WebFiles(http.server.BaseHTTPRequestHandler):
    """The web server of the export cases (ExportCases.h): /old.zip is from 2000."""

    def do_GET(self):
        if self.path != "/old.zip":
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Last-Modified", "Sat, 01 Jan 2000 00:00:00 GMT")
        self.send_header("Content-Length", "3")
        self.end_headers()
        self.wfile.write(b"zip")

    def log_message(self, *args):
        pass


def cases(runner, dll, compiler):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), WebFiles)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        done = wine(runner, "cases", dll, compiler, f"http://127.0.0.1:{server.server_address[1]}")
    finally:
        server.shutdown()
    return shown(done)


def machine_path():
    """The PATH value and its type as "wine reg query" shows them."""
    shown = wine("reg", "query", ENVIRONMENT_KEY, "/v", "PATH").stdout
    for line in shown.splitlines():
        parts = line.strip().split(None, 2)
        if len(parts) == 3 and parts[0].upper() == "PATH":
            return parts[2], parts[1]
    return None, None


def registry(cases, dll):
    folder = r"C:\VKO Tools"
    before, kind = machine_path()
    problems = []
    if before is None:
        problems.append("no machine path to start from")
    wine(cases, "add-path", dll, " " + folder + " ")
    added, kind = machine_path()
    if added != f"{before};{folder}" or kind != "REG_EXPAND_SZ":
        problems.append(f"after VKOAddPath: {kind} {added!r}")
    wine(cases, "add-path", dll, folder.lower())
    if machine_path()[0] != added:
        problems.append("a folder there already was added again")
    wine(cases, "remove-path", dll, folder)
    removed, kind = machine_path()
    if removed != before:
        problems.append(f"after VKORemovePath: {removed!r}, not {before!r}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


class LocalListener:
    """A listener on 127.0.0.1 whose thread hands each connection it takes to handle, until
    it is closed."""

    def __init__(self, handle):
        self.socket = socket.socket()
        self.socket.bind(("127.0.0.1", 0))
        self.socket.listen(16)
        self.socket.settimeout(0.2)
        self.port = self.socket.getsockname()[1]
        self.stop = threading.Event()

        def serve():
            while not self.stop.is_set():
                try:
                    connection, _ = self.socket.accept()
                except socket.timeout:
                    continue
                handle(connection)

        self.thread = threading.Thread(target=serve, daemon=True)
        self.thread.start()

    def close(self):
        self.stop.set()
        self.thread.join()
        self.socket.close()


def echo_view(cases, dll):
    """VKOInternetConnection asks the echo endpoint that HKLM\\SOFTWARE\\Brantel\\EchoHost names
    in the registry view of the library's own width: a 32-bit library on a 64-bit system reads
    the 32-bit view (WOW6432Node). A listener on 127.0.0.1 named in one view at a time, which
    closes every connection at once, tells which view was read."""
    accepted = []

    def close(connection):
        connection.close()
        accepted.append(1)

    listener = LocalListener(close)
    key = r"HKLM\SOFTWARE\Brantel"
    asked = {}
    problems = []
    try:
        for view in ("64", "32"):
            wine("reg", "add", key, "/v", "EchoHost", "/d", f"127.0.0.1:{listener.port}", "/f",
                 f"/reg:{view}")
            before = len(accepted)
            result = wine(cases, "connection", dll).stdout.strip()
            asked[view] = len(accepted) > before
            wine("reg", "delete", key, "/f", f"/reg:{view}")
            if result != "0":
                problems.append(f"the check with EchoHost in the {view}-bit view gave {result!r}")
    finally:
        listener.close()
    expected = {"64": False, "32": True} if dll_is_32_bit(dll) else {"64": True, "32": False}
    if asked != expected:
        problems.append(f"asked with EchoHost in each view: {asked}, expected {expected}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


def rest_of_request(connection, received):
    """Reads the rest of a request whose first bytes are received: its headers, and the body
    its Content-Length announces."""
    while b"\r\n\r\n" not in received:
        more = connection.recv(4096)
        if not more:
            return
        received += more
    head, body = received.split(b"\r\n\r\n", 1)
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value)
    while len(body) < length:
        more = connection.recv(4096)
        if not more:
            return
        body += more


def silent(program):
    """A server on 127.0.0.1 that takes every connection, answers "GET /headers" with the
    headers of a 10-byte body and 3 of its bytes, "GET /late-redirect" after 3 seconds with a
    redirect to itself, a request of /unanswered by ending the connection once the request
    (and its body) is in, and anything else (a TLS handshake too) not at all, keeping each
    connection open. The program must end well before a minute, and must have asked for
    /late-redirect once: a call that gave up sends nothing more."""
    held = []
    late = []

    def answer_late(connection):
        time.sleep(3)
        # Closed after the answer: a request that follows it needs a connection of its own.
        try:
            connection.sendall(b"HTTP/1.1 302 Found\r\nLocation: /late-redirect\r\nContent-Length: 0\r\n"
                               b"Connection: close\r\n\r\n")
            connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def keep(connection):
        held.append(connection)
        connection.settimeout(5)
        try:
            request = connection.recv(4096)
            if request.startswith(b"GET /headers "):
                connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc")
            elif request.startswith(b"GET /late-redirect "):
                late.append(request)
                threading.Thread(target=answer_late, args=(connection,), daemon=True).start()
            elif request.split(b" ", 2)[1:2] == [b"/unanswered"]:
                rest_of_request(connection, request)
                connection.close()
        except OSError:
            pass

    listener = LocalListener(keep)
    try:
        done = wine(program, str(listener.port), limit=60)
        code = shown(done)
        if len(late) != 1:
            print(f"FAILED /late-redirect was asked for {len(late)} times")
            return 1
        return code
    except subprocess.TimeoutExpired:
        print("still waiting after a minute")
        return 1
    finally:
        listener.close()
        for connection in held:
            connection.close()


def dll_is_32_bit(dll):
    """From the PE header: the machine field after the "PE\\0\\0" signature."""
    with open(dll, "rb") as f:
        data = f.read(4096)
    offset = int.from_bytes(data[0x3C:0x40], "little")
    return int.from_bytes(data[offset + 4:offset + 6], "little") == 0x14C


def pattern(size, seed):
    data = bytearray()
    for _ in range(size):
        seed = (seed * 1664525 + 1013904223) & 0xFFFFFFFF
        data.append(seed >> 24)
    return bytes(data)


def nettle_cbc(oracle, key, vector, data):
    done = subprocess.run([oracle, "encrypt", key.hex(), vector.hex()], input=data.hex() + "\n",
                          capture_output=True, text=True, check=True)
    return bytes.fromhex(done.stdout.strip())


def reference(oracle, password, plain):
    """The encrypted file from independent parts: the key is the password's SHA-1 and four
    zero bytes (Twofish-192); Z = E(zero block); whole blocks in CBC from Z; a trailing
    partial block XORed with Z from its second byte on."""
    key = hashlib.sha1(password.encode()).digest() + bytes(4)
    zero = nettle_cbc(oracle, key, bytes(16), bytes(16))
    whole = len(plain) - len(plain) % 16
    encrypted = nettle_cbc(oracle, key, zero, plain[:whole]) if whole else b""
    tail = plain[whole:]
    return encrypted + bytes(b if j == 0 else b ^ zero[j] for j, b in enumerate(tail))


def cipher(cases, dll, oracle):
    # Sizes around the block and the 8192-byte chunk boundaries, partial blocks at the end.
    rows = [("install-2024", 0), ("install-2024", 15), ("x", 17), ("", 31), ("x", 8192),
            ("a longer pass phrase with spaces", 16401)]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for number, (password, size) in enumerate(rows):
            path = os.path.join(folder, f"file{number}.bin")
            plain = pattern(size, 21 + number)
            with open(path, "wb") as f:
                f.write(plain)
            result = wine(cases, "encrypt", dll, password, path).stdout.strip()
            with open(path, "rb") as f:
                encrypted = f.read()
            if result != "1" or encrypted != reference(oracle, password, plain):
                problems.append(f"password {password!r}, {size} bytes: result {result}, not nettle's bytes")
    for problem in problems:
        print(problem)
    print(f"{len(rows)} files checked, {len(problems)} problems")
    return 1 if problems else 0


def serve(server_program, *program):
    server = subprocess.Popen([server_program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        roots = server.stdout.readline().split()
        return run(*program, *roots)
    finally:
        server.stdin.close()
        server.wait(timeout=60)


def run(*program):
    done = wine(*program)
    return shown(done)


if __name__ == "__main__":
    steps = {"create-prefix": create_prefix, "remove-prefix": remove_prefix, "cases": cases, "registry": registry,
             "cipher": cipher, "echo-view": echo_view, "silent": silent,
             "email": run, "run": run,
             "serve": serve}
    try:
        sys.exit(steps[sys.argv[1]](*sys.argv[2:]))
    except OSError as error:
        if error.errno != errno.ENOEXEC:
            raise
        print(f"skipped: this machine's kernel cannot execute {WINE} (a 32-bit loader needs the kernel's "
              "IA-32 emulation)")
        sys.exit(SKIPPED)
