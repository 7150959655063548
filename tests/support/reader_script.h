#pragma once

#include <stdio.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include <tidewell_test_paths.h>

namespace tw {

// The lines a Python reader script prints about a file, as a set: the spreadsheet tests check
// what an independent reader finds in the files the writers make. The system's own Python
// runs it, the one the Debian packages of the readers install into. Empty when the script
// failed; its messages then go to the test's output.
inline std::set<std::string> ReaderFacts(const std::filesystem::path& script,
                                         const std::filesystem::path& file,
                                         const std::string& options = {}) {
    auto quoted = [](const std::filesystem::path& path) {
        std::string out = "'";
        for (char c : path.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    const std::string command =
        "/usr/bin/python3 " + quoted(script) + " " + quoted(file) + " " + options;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return {};
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (pclose(pipe) != 0) return {};
    std::set<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.insert(line);
    return lines;
}

// The readers of the two spreadsheet formats.
inline std::filesystem::path XlsReader() {
    return tidewell_tree_path("tests/platform/xls/read_xls.py");
}
inline std::filesystem::path XlsxTool() {
    return tidewell_tree_path("tests/platform/xlsx/xlsx_tool.py");
}

}  // namespace tw
