"""Hostile consoles against the connections window's server, one scenario a run. Lines on stdout
say how far it got; the test answers on stdin where the operator acts. The consoles stay
connected until stdin closes.

  marks PORT ELEMENTS   several seats of one admitted address flood valid marks while an honest
                        judge sends ten, each waiting for its acknowledgement: "acked MAX_MS"
  squat PORT            addresses not admitted keep every place they can, reconnecting at once,
                        while a console from a new address logs in: "admitted" once the test
                        admitted it
  storm PORT            a judge logs in ("ready"); once the test says "go", logins in the meet
                        manager's name from many addresses not admitted: "stormed SENT"
  queued PORT ELEMENTS  a judge sends marks once the test says "go": "sent" once they came back
"""

import os
import selectors
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from console_clients import Console, DC1, DC2, flat_out, frame  # noqa: E402

scenario, port = sys.argv[1], int(sys.argv[2])
stop = threading.Event()


def say(line):
    print(line, flush=True)


def judge(address, name, code):
    console = Console(port, address)
    console.login(name, code)
    console.read_until(b"CC", name)
    return console


def element_marks(mark, elements):
    return b"F" + DC1 + (mark + DC2) * elements


def marks():
    elements = int(sys.argv[3])
    honest = judge("127.0.2.1", b"Judge 1 (Elements)", b"J1  ")
    seats = [(b"Judge 2 (Elements)", b"J2  ", element_marks(b"7.00", elements)),
             (b"Judge 3 (Elements)", b"J3  ", element_marks(b"7.00", elements)),
             (b"Judge 1 (Impression)", b"J6  ", (b"7.00" + DC2) * 3)]
    flooders = [(judge("127.0.2.2", name, code), frame(b"SD", code, data) * 20)
                for name, code, data in seats]
    say("ready")
    sys.stdin.readline()

    threads = [threading.Thread(target=flat_out, args=(console.sock, burst, stop), daemon=True)
               for console, burst in flooders]
    for thread in threads:
        thread.start()
    slowest = 0.0
    for k in range(10):
        mark = b"%d.50" % (k % 10)
        start = time.monotonic()
        honest.send(frame(b"SD", b"J1  ", element_marks(mark, elements)))
        honest.read_until(b"TX", b"J1  " + DC1)
        slowest = max(slowest, time.monotonic() - start)
        time.sleep(0.2)
    stop.set()
    for thread in threads:
        thread.join()
    say("acked %d" % int(slowest * 1000))
    sys.stdin.read()


def squat():
    """Ten addresses keep as many connections as they can, each logged in and reconnecting at
    once when closed; then a console from a new address logs in."""
    opened = [0]
    lock = threading.Lock()

    def squatter(address):
        held = []
        while not stop.is_set():
            while len(held) < 4 and not stop.is_set():
                try:
                    c = Console(port, address)
                    c.login(b"Squatter")
                    held.append(c)
                    with lock:
                        opened[0] += 1
                except OSError:
                    break
            # A place is free again once the server closed one of ours.
            with selectors.DefaultSelector() as selector:
                for c in held:
                    selector.register(c.sock, selectors.EVENT_READ)
                for key, _ in selector.select(0.2):
                    try:
                        if key.fileobj.recv(65536):
                            continue
                    except OSError:
                        pass
                    held = [c for c in held if c.sock is not key.fileobj]
                    key.fileobj.close()
        for c in held:
            c.sock.close()

    threads = [threading.Thread(target=squatter, args=("127.0.7.%d" % a,), daemon=True)
               for a in range(1, 11)]
    for thread in threads:
        thread.start()
    while True:
        with lock:
            if opened[0] >= 60:
                break
        time.sleep(0.05)
    newcomer = Console(port, "127.0.8.1")
    newcomer.login(b"Timer", b"TIME")
    say("newcomer")
    newcomer.read_until(b"CC", b"Timer")
    say("admitted")
    stop.set()
    for thread in threads:
        thread.join()
    say("squatters gone")
    sys.stdin.read()


def storm():
    """Logins in the meet manager's name, each on a connection of its own, from twenty
    addresses at once."""
    kept = judge("127.0.2.1", b"Judge 1 (Elements)", b"J1  ")  # noqa: F841 (stays logged in)
    say("ready")
    sys.stdin.readline()
    sent = [0]
    lock = threading.Lock()

    def storming(address):
        for k in range(30):
            try:
                c = Console(port, address)
            except OSError:
                continue
            try:
                c.login(b"zor TIDEWELL" if k % 2 else b"Zor Tidewell", b"Zor ")
                with lock:
                    sent[0] += 1
                c.closed()
            except OSError:
                pass
            finally:
                c.sock.close()

    threads = [threading.Thread(target=storming, args=("127.0.9.%d" % a,))
               for a in range(1, 21)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    say("stormed %d" % sent[0])
    sys.stdin.read()


def queued():
    elements = int(sys.argv[3])
    console = judge("127.0.2.1", b"Judge 2 (Elements)", b"J2  ")
    say("ready")
    sys.stdin.readline()
    data = element_marks(b"9.00", elements)
    console.send(frame(b"SD", b"J2  ", data))
    console.read_until(b"SD", data)
    say("sent")
    sys.stdin.read()


{"marks": marks, "squat": squat, "storm": storm, "queued": queued}[scenario]()
