"""A load against the connections window's server: twenty admitted consoles, one for each role,
send a run of marks while an admitted console floods chat and a thousand connections come from
an address not admitted and send garbage. The strangers come in waves that the listen queue
takes, each wave waiting until the server has closed it. Lines on stdout say how far it got:
"ready" once every console is logged in, "measure" while a wave is open, "sent" once every mark
and stranger has gone; the consoles stay connected until stdin closes.

Arguments: port, the element count, the number of marks each console sends."""

import os
import selectors
import socket
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from console_clients import Console, DC1, DC2, flat_out, frame, fail  # noqa: E402

DC3, DC4 = b"\x13", b"\x14"
port, elements, count = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
ROLES = 20
STRANGERS, WAVE = 1000, 30
CODES = [b"J%-3d" % r for r in range(1, 17)] + [b"TIME", b"HJ  ", b"HJ2 ", b"DTC "]
NAMES = ([b"Judge %d (Elements)" % r for r in range(1, 6)] +
         [b"Judge %d (Impression)" % r for r in range(1, 6)] +
         [b"STC %d" % r for r in range(1, 4)] + [b"DATC %d" % r for r in range(1, 4)] +
         [b"Timer", b"Referee", b"Referee 2", b"DTC"])


def quarter(k):
    return b"%d.%02d" % (k // 4, k % 4 * 25)


def marks(role, k):
    """The score data of mark k (0 up) of the console of `role`, as the test expects it."""
    if role in (6, 7, 8, 9, 10):
        return (quarter(k) + DC2) * 3
    if role in (11, 12, 13):
        return b"F" + DC1 + b"%d" % k + DC2 + b"%d" % k + DC3 + b"%d" % k + DC4
    if role == 17:
        return b"0:%02d" % k + DC1 + b"0:%02d" % k + DC2 + b"2:%02d" % k + DC3
    if role in (18, 19):
        return b"-" + quarter(k) + DC1 + b"-" + quarter(k) + DC2
    return b"F" + DC1 + (quarter(k) + DC2) * elements


consoles = []
for role in range(1, ROLES + 1):
    console = Console(port, "127.0.1.%d" % role)
    console.login(NAMES[role - 1], CODES[role - 1])
    console.read_until(b"CC", NAMES[role - 1])
    consoles.append(console)
flooder = Console(port, "127.0.1.21")
flooder.login(b"Announcer", b"HJ2 ")
flooder.read_until(b"CC", b"Announcer")
print("ready", flush=True)
sys.stdin.readline()

stop = threading.Event()


def flood():
    """Sends chat as fast as the socket takes it, and reads what comes back."""
    flat_out(flooder.sock, frame(b"CM", b"HJ2 ", b"c" * 68) * 50, stop)


def judge(role):
    console = consoles[role - 1]
    for k in range(count):
        console.send(frame(b"SD", CODES[role - 1], marks(role, k)))
        time.sleep(0.1)


def drain(console):
    """Reads and drops what the server sends, so that no console stops reading."""
    try:
        while not stop.is_set() and console.sock.recv(65536):
            pass
    except OSError:
        pass


def strangers():
    garbage = frame(b"SD", b"J1  ", b"XYZZY" + DC1 + b"9.9" + DC2) * 3
    done = 0
    while done < STRANGERS:
        wave = []
        with selectors.DefaultSelector() as selector:
            for _ in range(min(WAVE, STRANGERS - done)):
                s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
                s.bind(("127.0.0.2", 0))
                s.setblocking(False)
                s.connect_ex(("127.0.0.1", port))
                selector.register(s, selectors.EVENT_WRITE)
                wave.append(s)
            print("measure", flush=True)
            deadline = time.monotonic() + 20
            open_ = len(wave)
            while open_:
                if time.monotonic() > deadline:
                    fail("a wave of strangers was not closed within 20 s")
                for key, events in selector.select(1):
                    s = key.fileobj
                    try:
                        if events & selectors.EVENT_WRITE:
                            s.send(garbage)
                            selector.modify(s, selectors.EVENT_READ)
                            continue
                        if s.recv(65536):
                            continue
                    except (BlockingIOError, InterruptedError):
                        continue
                    except OSError:
                        pass
                    selector.unregister(s)
                    open_ -= 1
        for s in wave:
            s.close()
        done += len(wave)


readers = [threading.Thread(target=drain, args=(c,), daemon=True) for c in consoles]
for console in consoles:
    console.sock.settimeout(None)
for reader in readers:
    reader.start()
threads = [threading.Thread(target=flood, daemon=True), threading.Thread(target=strangers)]
threads += [threading.Thread(target=judge, args=(role,)) for role in range(1, ROLES + 1)]
for thread in threads:
    thread.start()
for thread in threads[1:]:
    thread.join()
print("sent", flush=True)
sys.stdin.readline()
stop.set()
print("stopped", flush=True)
sys.stdin.read()
