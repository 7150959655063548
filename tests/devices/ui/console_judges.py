"""Three element judges and a timer on their consoles for the connections window's test: they
log in, the judges send their marks for each of the routine's elements and wait for the meet
manager's acknowledgements; the timer waits to be disconnected. Lines on stdout say how far
they got; the consoles stay connected until stdin closes."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from console_clients import Console, DC1, DC2, frame  # noqa: E402

port, elements = int(sys.argv[1]), int(sys.argv[2])
judges = []
for k in (1, 2, 3):
    judge = Console(port)
    judge.login(b"Judge %d (Elements)" % k, b"J%d  " % k)
    judge.read_until(b"CC", b"Judge %d (Elements)" % k)
    judges.append(judge)
timer = Console(port)
timer.login(b"Timer", b"TIME")
timer.read_until(b"CC", b"Timer")
timer.send(frame(b"CS", b"TIME", b"Active"))
for k, judge in enumerate(judges, 1):
    judge.send(frame(b"SD", b"J%d  " % k, b"F" + DC1 + (b"%d.50" % (5 + k) + DC2) * elements))
for k, judge in enumerate(judges, 1):
    judge.read_until(b"TX", b"J%d  " % k + DC1)
print("ready", flush=True)
timer.read_until(b"CD", b"TIME")
print("timer told", flush=True)
sys.stdin.read()
