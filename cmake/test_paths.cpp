/*
 * Joins relative paths to the tree's folder and keeps one stored copy of each distinct result
 * under a lock, so equal requests share a pointer.
 */
#include "tidewell_test_paths.h"

#include <deque>
#include <mutex>
#include <string>

const char* tidewell_tree_path(const char* relative) {
    static std::mutex mutex;
    static std::deque<std::string> paths;  // a deque never moves what it holds
    std::lock_guard<std::mutex> lock(mutex);
    std::string path = TIDEWELL_TREE;
    if (*relative != '\0') path += '/' + std::string(relative);
    for (const std::string& known : paths)
        if (known == path) return known.c_str();
    return paths.emplace_back(std::move(path)).c_str();
}
