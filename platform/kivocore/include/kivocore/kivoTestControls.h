// Test controls of the core library stand-in: counters and failure switches that tests reach
// by symbol name in the loaded library. The plug-in itself never calls them.
#pragma once

#include <cstdint>

/// What the string service has done since the library was loaded.
struct kivoStringStatsS {
    uint64_t created;      // handles made
    uint64_t destroyed;    // handles freed by destroy
    uint64_t live;         // handles made and not yet freed
    uint64_t misuses;      // operations on a handle that is not (or no longer) a text
    uint64_t destroyCalls; // calls of destroy, with or without a text in the cell
};

/// Symbol "kivoTestStringStats": fills *out.
typedef void (*kivoTestStringStatsFn)(kivoStringStatsS* out);

/// Symbol "kivoTestFailStringService": while on, every string operation but destroy answers 1
/// and writes nothing. Returns the previous setting.
typedef bool (*kivoTestFailStringServiceFn)(bool on);
