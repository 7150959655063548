"""Judging consoles for the console server's tests: each scenario plays one or more consoles
against the server on 127.0.0.1 and the port given, and exits non-zero with the reason when the
server does not answer as a console expects. Lines "admit ADDRESS" and "refuse ADDRESS" on
stdout ask the test to act as the operator."""

import selectors
import socket
import sys
import threading
import time

SOH, STX, EOT = b"\x01", b"\x02", b"\x04"
DC1, DC2 = b"\x11", b"\x12"
TIMEOUT = 20


def frame(command, code, data=b"", discipline=b"FREE"):
    return SOH + command + discipline + code + STX + data + EOT


class Console:
    def __init__(self, port, source="127.0.0.1"):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.settimeout(TIMEOUT)
        self.sock.bind((source, 0))
        self.sock.connect(("127.0.0.1", port))
        self.pending = b""

    def send(self, data):
        self.sock.sendall(data)

    def login(self, name, code=b"J1  "):
        self.send(frame(b"CC", code, name))

    def read(self):
        """The next whole message as (command, code, data); None once the server closed."""
        while EOT not in self.pending:
            chunk = self.sock.recv(65536)
            if not chunk:
                return None
            self.pending += chunk
        message, _, self.pending = self.pending.partition(EOT)
        if not message.startswith(SOH) or STX not in message:
            fail("a message arrived broken: %r" % message)
        header, _, data = message[1:].partition(STX)
        return header[0:2], header[6:10], data

    def read_until(self, command, data=None):
        """Messages up to the first of `command` (and `data`), all of them returned."""
        seen = []
        while True:
            message = self.read()
            if message is None:
                fail("closed while waiting for %r %r; got %r" % (command, data, seen))
            seen.append(message)
            if message[0] == command and (data is None or message[2] == data):
                return seen

    def nothing_waiting(self):
        self.sock.setblocking(False)
        try:
            got = self.sock.recv(65536)
        except BlockingIOError:
            got = None
        finally:
            self.sock.settimeout(TIMEOUT)
        return got is None and not self.pending

    def closed(self):
        try:
            while self.read() is not None:
                pass
            return True
        except ConnectionResetError:
            return True
        except socket.timeout:
            return False


def flat_out(sock, burst, stop):
    """Sends `burst` over and over as fast as the socket takes it, reading and dropping what
    comes back, until `stop` is set or the server closes the connection."""
    sock.setblocking(False)
    with selectors.DefaultSelector() as selector:
        selector.register(sock, selectors.EVENT_READ | selectors.EVENT_WRITE)
        while not stop.is_set():
            for _, events in selector.select(0.1):
                try:
                    if events & selectors.EVENT_READ and not sock.recv(65536):
                        return
                    if events & selectors.EVENT_WRITE:
                        sock.send(burst)
                except (BlockingIOError, InterruptedError):
                    pass
                except OSError:
                    return


def fail(reason):
    print("FAIL " + reason, flush=True)
    sys.exit(1)


def expect(condition, reason):
    if not condition:
        fail(reason)


def names(port):
    a, b = Console(port), Console(port)
    a.login(b"Timer")
    a.read_until(b"CC", b"Timer")
    b.login(b"timer")
    refusal = b.read_until(b"CE")[-1]
    expect(refusal == (b"CE", b"Zor ", b" that username is already connected."),
           "the second login got %r" % (refusal,))
    expect(b.closed(), "the refused console stays connected")
    c = Console(port)
    c.login(b"Zor Tidewell")
    expect(c.read()[0] == b"CE", "a console took the meet manager's name")
    expect(c.closed(), "the console in the meet manager's name stays connected")


def newcomer(port):
    first, second = Console(port), Console(port)
    first.login(b"Judge 1 (Elements)")
    first.read_until(b"CC", b"Judge 1 (Elements)")
    second.login(b"Judge 2 (Elements)")
    second.read_until(b"CC", b"Judge 2 (Elements)")
    third = Console(port)
    third.login(b"Timer")
    heard = [m[2] for m in third.read_until(b"CC", b"Timer")]
    expect(sorted(heard[:-1]) == [b"Judge 1 (Elements)", b"Judge 2 (Elements)"],
           "the newcomer heard %r" % heard)


def senders(port):
    judge, watcher = Console(port), Console(port)
    judge.login(b"Judge 2 (Elements)")
    judge.read_until(b"CC", b"Judge 2 (Elements)")
    watcher.login(b"Timer")
    watcher.read_until(b"CC", b"Timer")
    judge.send(frame(b"SD", b"J1  ", b"F" + DC1 + b"9.00" + DC2))
    judge.send(frame(b"TP", b"J2  ", b"Judge 2 (Elements)"))
    judge.send(frame(b"FS", b"J2  ", b"1" + DC1 + b"9.00" + DC2))
    judge.send(frame(b"CD", b"J2  ", b"TIME"))
    judge.send(frame(b"CS", b"J1  ", b"Active"))
    judge.send(frame(b"sd", b"J2  ", b"F" + DC1 + b"8.00" + DC2))
    heard = watcher.read_until(b"sd")
    expect(heard == [(b"sd", b"J2  ", b"F" + DC1 + b"8.00" + DC2)],
           "the watcher heard %r" % heard)


def admission(port):
    waiting = Console(port, "127.0.0.2")
    waiting.login(b"Timer")
    judge = Console(port)
    judge.login(b"Referee", b"HJ  ")
    judge.read_until(b"CC", b"Referee")
    judge.send(frame(b"CM", b"HJ  ", b"probe"))
    judge.read_until(b"CM", b"probe")
    expect(waiting.nothing_waiting(), "a console not admitted heard the conversation")
    print("admit 127.0.0.2", flush=True)
    heard = [m[2] for m in waiting.read_until(b"CC", b"Timer")]
    expect(heard == [b"Referee", b"Timer"], "the admitted console heard %r" % heard)
    refused = Console(port, "127.0.0.3")
    refused.login(b"Referee 2", b"HJ2 ")
    print("refuse 127.0.0.3", flush=True)
    expect(refused.read()[0] == b"CE", "the refused console was not told")
    expect(refused.closed(), "the refused console stays connected")


def oversize(port):
    long_one = Console(port)
    long_one.send(SOH + b"CM" + b"x" * 5000)
    expect(long_one.closed(), "a message without end kept its connection")
    other = Console(port)
    other.send(frame(b"CM", b"J1  ", b"y" * 4200))
    expect(other.closed(), "an oversize message kept its connection")
    fine = Console(port)
    fine.login(b"Timer")
    fine.read_until(b"CC", b"Timer")


def twenty(port):
    count, each = 20, 40
    # One address a console, as on the pool deck.
    consoles = [Console(port, "127.0.1.%d" % (i + 1)) for i in range(count)]
    for i, console in enumerate(consoles):
        console.login(b"Console %d" % i)
        console.read_until(b"CC", b"Console %d" % i)
    start = threading.Barrier(count)
    failures = []

    def run(i):
        console = consoles[i]
        start.wait()
        for k in range(each):
            console.send(frame(b"CM", b"J1  ", b"%d-%d-" % (i, k) + b"z" * (i * 7)))
        last = {}
        got = 0
        while got < count * each:
            message = console.read()
            if message is None:
                failures.append("console %d was closed" % i)
                return
            if message[0] != b"CM":
                continue
            sender, k, filler = message[2].split(b"-")
            if filler != b"z" * (int(sender) * 7):
                failures.append("console %d got a cut message %r" % (i, message))
                return
            if int(k) != last.get(sender, -1) + 1:
                failures.append("console %d got %r out of order" % (i, message[2]))
                return
            last[sender] = int(k)
            got += 1

    threads = [threading.Thread(target=run, args=(i,)) for i in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    expect(not failures, "; ".join(failures[:3]))


def seats(port):
    """Run with the classic system: a seat's second name, and a second login, are refused."""
    first = Console(port)
    first.login(b"Judge 1 (Art. Impression)", b"J6  ")
    first.read_until(b"CC", b"Judge 1 (Art. Impression)")
    other = Console(port)
    other.login(b"Judge 1 (Impression)", b"J6  ")
    refusal = other.read_until(b"CE")[-1]
    expect(refusal[2] == b" that username is already connected.",
           "the seat's other name got %r" % (refusal,))
    expect(other.closed(), "the console on a seat already held stays connected")
    judge = Console(port)
    judge.login(b"Judge 2 (Difficulty)", b"J12 ")
    judge.read_until(b"CC", b"Judge 2 (Difficulty)")
    judge.login(b"Judge 3 (Difficulty)", b"J13 ")
    expect(judge.read_until(b"CE")[-1][0] == b"CE", "a second login was not refused")
    expect(judge.closed(), "the console that logged in twice stays connected")
    left = first.read_until(b"CD")[-1]
    expect(left[2] == b"Judge 2 (Difficulty)", "the first login's leaving was %r" % (left,))
    free = Console(port)
    free.login(b"Judge 3 (Difficulty)", b"J13 ")
    free.read_until(b"CC", b"Judge 3 (Difficulty)")


def strangers(port):
    """Connections from an address not admitted, far more than the limits: each is closed at
    once or after a few frames that are no login; the admitted consoles go on."""
    judge = Console(port)
    judge.login(b"Referee", b"HJ  ")
    judge.read_until(b"CC", b"Referee")
    crowd = []
    for _ in range(120):
        crowd.append(Console(port, "127.0.0.2"))
    print("measure", flush=True)
    garbage = frame(b"SD", b"J1  ", b"XYZZY" + DC1 + b"9.9" + DC2)
    for console in crowd:
        try:
            for _ in range(3):
                console.send(garbage)
        except (BrokenPipeError, ConnectionResetError):
            pass
    for console in crowd:
        expect(console.closed(), "a connection not admitted stays open after three frames")
    newcomer = Console(port)
    newcomer.login(b"Timer", b"TIME")
    newcomer.read_until(b"CC", b"Timer")
    judge.send(frame(b"CM", b"HJ  ", b"after"))
    newcomer.read_until(b"CM", b"after")


def flood(port):
    """One admitted console floods chat and a stranger floods score data; a judge's mark sent
    after them is relayed at once."""
    flooder = Console(port)
    flooder.login(b"Referee 2", b"HJ2 ")
    flooder.read_until(b"CC", b"Referee 2")
    chat = frame(b"CM", b"HJ2 ", b"c" * 68)
    stranger = Console(port, "127.0.0.2")
    marks = frame(b"SD", b"J1  ", b"F" + DC1 + b"9.90" + DC2)
    for sock, one in ((flooder.sock, chat), (stranger.sock, marks)):
        sock.setblocking(False)
        sent = 0
        try:
            while sent < 20000:
                sock.send(one * 50)
                sent += 50
        except (BlockingIOError, BrokenPipeError, ConnectionResetError):
            pass
        sock.settimeout(TIMEOUT)
    judge = Console(port, "127.0.1.1")
    judge.login(b"Judge 1 (Elements)", b"J1  ")
    judge.read_until(b"CC", b"Judge 1 (Elements)")
    watcher = Console(port, "127.0.1.2")
    watcher.login(b"Timer", b"TIME")
    watcher.read_until(b"CC", b"Timer")
    judge.send(frame(b"SD", b"J1  ", b"F" + DC1 + b"7.50" + DC2))
    heard = watcher.read_until(b"SD")[-1]
    expect(heard[2] == b"F" + DC1 + b"7.50" + DC2, "the watcher heard %r" % (heard,))
    expect(stranger.closed(), "the stranger's flood kept its connection")
    print("marked", flush=True)


def refused(port):
    """A waiting address the operator refused is told and closed, and stays refused: its next
    connections are closed at once, before any frame."""
    waiting = Console(port, "127.0.0.4")
    waiting.login(b"Timer", b"TIME")
    print("refuse 127.0.0.4", flush=True)
    expect(waiting.read_until(b"CE")[-1][2] == b" this console was not admitted.",
           "the refused console was not told")
    expect(waiting.closed(), "the refused console stays connected")
    for _ in range(5):
        again = Console(port, "127.0.0.4")
        try:
            again.login(b"Timer", b"TIME")
        except (BrokenPipeError, ConnectionResetError):
            pass
        expect(again.closed(), "a refused address was taken again")
    judge = Console(port, "127.0.1.1")
    judge.login(b"Referee", b"HJ  ")
    judge.read_until(b"CC", b"Referee")


def manager(port):
    """A console watches the meet manager's own frames: thousands, sent at once, all arrive
    within seconds, at no console's rate."""
    watcher = Console(port, "127.0.1.1")
    watcher.login(b"Timer", b"TIME")
    watcher.read_until(b"CC", b"Timer")
    print("watching", flush=True)
    start = time.monotonic()
    got = 0
    while got < 3000:
        message = watcher.read()
        expect(message is not None, "the watcher was closed")
        if message[0] == b"CM" and message[1] == b"Zor ":
            expect(message[2] == b"%d" % got, "frame %d came as %r" % (got, message[2]))
            got += 1
    expect(time.monotonic() - start < 15, "the meet manager's frames were held back")


if __name__ == "__main__":
    globals()[sys.argv[1]](int(sys.argv[2]))
    print("ok", flush=True)
