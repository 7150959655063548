"""A flood against the connections window's server: an admitted console sends chat as fast as
its socket takes it, and connections from an address not admitted pour in and send score data;
then a judge sends the marks of every element and waits for the acknowledgement. Lines on
stdout say how far it got; the consoles stay connected until stdin closes."""

import os
import socket
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from console_clients import Console, DC1, DC2, frame  # noqa: E402

port, elements = int(sys.argv[1]), int(sys.argv[2])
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
judge = Console(port, "127.0.0.3")
judge.login(b"Judge 1 (Elements)", b"J1  ")
judge.read_until(b"CC", b"Judge 1 (Elements)")
judge.send(frame(b"SD", b"J1  ", b"F" + DC1 + (b"8.50" + DC2) * elements))
judge.read_until(b"TX", b"J1  " + DC1)
print("acknowledged", flush=True)
sys.stdin.read()
