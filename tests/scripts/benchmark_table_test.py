#!/usr/bin/env python3
"""scripts/benchmark_table.py on a small set of results: each program beside its baseline of the
same size, the median of the repetitions (never the mean), times in any unit as milliseconds, the
growth on the meet's row, counters, a failed case, a missing baseline and a run of one."""

import pathlib
import subprocess
import sys
import unittest

TREE = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = TREE / "scripts" / "benchmark_table.py"
RESULTS = TREE / "tests" / "fixtures" / "benchmarks" / "results.json"

EXPECTED = """\
| job | size | program ms | baseline ms | ratio | growth | counters (program / baseline) |
|---|---|---:|---:|---:|---:|---|
| booklet | a quarter | 30.0 | 25.0 | 1.20× |  | peak_MB 40.0 / 81.0 |
| booklet | the meet | 120 | 100 | 1.20× | 4.17× | peak_MB 110 / 81.0 |
| booklet | 4× | 500 | 400 | 1.25× |  | peak_MB 390 / 81.0 |
| startup | a quarter | 100 | – |  |  |  |
| startup | the meet | 138 | 48.0 | 2.88× |  | cpu_ms 185 / 39.0 |
| startup | 4× | error: the start failed | – |  |  |  |
"""


def run(*files):
    return subprocess.run([sys.executable, str(SCRIPT), *map(str, files)], capture_output=True,
                          text=True, encoding="utf-8", check=False)


class BenchmarkTable(unittest.TestCase):
    def test_pairs_each_program_with_its_baseline(self):
        done = run(RESULTS)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout, EXPECTED)

    def test_unreadable_results_fail_with_a_message(self):
        done = run(pathlib.Path("/dev/null"))
        self.assertEqual(done.returncode, 1)
        self.assertIn("cannot read the results", done.stderr)


if __name__ == "__main__":
    unittest.main()
