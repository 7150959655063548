// The tree's folders for the tests, found when the test runs: tidewell_tree_path("tests/fixtures")
// is that folder of the tree the test was built from. The tests' TIDEWELL_DEMO, TIDEWELL_FIXTURES
// and the like expand to these calls, so that no compiled test holds an absolute path.
#pragma once

// The path stays valid for the life of the process.
const char* tidewell_tree_path(const char* relative);
