#!/usr/bin/env python3
"""Prints the whole-meet benchmarks' figures as one Markdown table.

usage: scripts/benchmark_table.py RESULTS.json...

Each file is the JSON a Google Benchmark program writes (--benchmark_format=json). A case named
"<job>/program/<q>" is paired with "<job>/baseline/<q>", q counting quarters of the meet (1, 4,
16; 0 the demo competition); a name may go on with what the library adds ("/manual_time", "/real_time", ...). Each
case's figure is the median of its repetitions (or its one run when it ran once). A row gives the
job, the size, both times in milliseconds, their ratio, and on the meet's own row the growth
(the program at four times the meet over the program at the meet), then the cases' counters.
"""

import json
import re
import sys

NAME = re.compile(r"^(?P<job>.+)/(?P<kind>program|baseline)/(?P<quarters>\d+)(?:/.*)?$")
SIZES = {0: "the demo", 1: "a quarter", 4: "the meet", 16: "4×"}
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
# What the library writes beside each case: everything else is a counter.
FIELDS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type",
          "repetitions", "repetition_index", "threads", "aggregate_name", "aggregate_unit",
          "iterations", "real_time", "cpu_time", "time_unit", "error_occurred",
          "error_message", "label"}


def figure(number):
    return f"{number:.1f}" if abs(number) < 100 else f"{number:.0f}"


class Case:
    def __init__(self, entry):
        self.error = entry.get("error_message", "failed") if entry.get("error_occurred") else None
        self.ms = entry.get("real_time", 0.0) * TO_MS.get(entry.get("time_unit", "ns"), 1e-6)
        self.counters = {key: value for key, value in entry.items()
                         if key not in FIELDS and isinstance(value, (int, float))}

    def time(self):
        return f"error: {self.error}" if self.error else figure(self.ms)


def read_cases(paths):
    """{(job, quarters): {"program": Case, "baseline": Case}}, in the order the jobs ran."""
    cases = {}
    for path in paths:
        with open(path, encoding="utf-8") as results:
            entries = json.load(results).get("benchmarks", [])
        # The median of the repetitions where there is one; else the single run.
        medians = {e["run_name"] for e in entries if e.get("aggregate_name") == "median"}
        for entry in entries:
            run = entry.get("run_name", entry.get("name", ""))
            if run in medians and entry.get("aggregate_name") != "median":
                continue
            if run not in medians and entry.get("run_type") == "aggregate":
                continue
            match = NAME.match(run)
            if not match:
                continue
            key = (match["job"], int(match["quarters"]))
            cases.setdefault(key, {})[match["kind"]] = Case(entry)
    return cases


def counters_text(pair):
    program, baseline = pair.get("program"), pair.get("baseline")
    names = list(program.counters if program else {})
    names += [name for name in (baseline.counters if baseline else {}) if name not in names]
    parts = []
    for name in names:
        values = [case.counters.get(name) for case in (program, baseline)]
        shown = [figure(value) if value is not None else "–" for value in values]
        parts.append(f"{name} {shown[0]} / {shown[1]}")
    return "; ".join(parts)


def table(cases):
    lines = ["| job | size | program ms | baseline ms | ratio | growth | counters (program / baseline) |",
             "|---|---|---:|---:|---:|---:|---|"]
    jobs = list(dict.fromkeys(job for job, _ in cases))
    for job in jobs:
        for quarters in sorted(q for j, q in cases if j == job):
            pair = cases[(job, quarters)]
            program, baseline = pair.get("program"), pair.get("baseline")
            ratio = ""
            if program and baseline and not program.error and not baseline.error and baseline.ms:
                ratio = f"{program.ms / baseline.ms:.2f}×"
            growth = ""
            larger = cases.get((job, 4 * quarters), {}).get("program")
            if quarters == 4 and program and larger and not program.error and not larger.error \
                    and program.ms:
                growth = f"{larger.ms / program.ms:.2f}×"
            lines.append("| " + " | ".join([
                job, SIZES.get(quarters, f"{quarters}/4"),
                program.time() if program else "–", baseline.time() if baseline else "–",
                ratio, growth, counters_text(pair)]) + " |")
    return "\n".join(lines)


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        cases = read_cases(argv[1:])
    except (OSError, ValueError, KeyError, TypeError) as problem:
        print(f"cannot read the results: {problem}", file=sys.stderr)
        return 1
    if not cases:
        print("no <job>/program/<q> or <job>/baseline/<q> case in the results", file=sys.stderr)
        return 1
    print(table(cases))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
