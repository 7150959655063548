"""A flood against the connections window's server: an admitted console sends chat as fast as
its socket takes it, and connections from an address not admitted pour in and send score data;
then the judges send three rounds of marks and wait for their acknowledgements. Lines on
stdout say how far it got; the consoles stay connected until stdin closes."""

import os
import socket
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from console_clients import Console, DC1, DC2, frame  # noqa: E402

port, elements, seats = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
flooder = Console(port)
flooder.login(b"Referee 2", b"HJ2 ")
flooder.read_until(b"CC", b"Referee 2")
chat = frame(b"CM", b"HJ2 ", b"c" * 68)
flooder.sock.setblocking(False)
try:
    for _ in range(2000):
        flooder.sock.send(chat * 50)
except BlockingIOError:
    pass
strangers = []
for _ in range(60):
    stranger = Console(port, "127.0.0.2")
    try:
        stranger.send(frame(b"SD", b"J1  ", b"F" + DC1 + b"XYZZY" + DC2) * 1000)
    except (BrokenPipeError, ConnectionResetError, socket.timeout):
        pass
    strangers.append(stranger)
# The event's element and impression judges, one address each, send three rounds of marks; the
# last round is what their boxes must show, each acknowledged once a round.
judges = []
for role in list(range(1, seats + 1)) + list(range(6, 6 + seats)):
    code = b"J%-3d" % role
    name = (b"Judge %d (Elements)" % role if role <= 5
            else b"Judge %d (Impression)" % (role - 5))
    judge = Console(port, "127.0.0.%d" % (role + 2))
    judge.login(name, code)
    judge.read_until(b"CC", name)
    judges.append((role, code, judge))
for mark in (b"6.00", b"7.00", b"8.50"):
    for role, code, judge in judges:
        if role <= 5:
            judge.send(frame(b"SD", code, b"F" + DC1 + (mark + DC2) * elements))
        else:
            judge.send(frame(b"SD", code, (mark + DC2) * 3))
for role, code, judge in judges:
    for _ in range(3):
        judge.read_until(b"TX", code + DC1)
print("acknowledged", flush=True)
sys.stdin.read()
