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

/// What the path service holds.
struct kivoPathStatsS {
    uint64_t live;    // path handles made and not yet released
    uint64_t misuses; // operations on a handle that is not (or no longer) a path
};

/// Symbol "kivoTestPathStats": fills *out.
typedef void (*kivoTestPathStatsFn)(kivoPathStatsS* out);

/// Symbol "kivoTestPathServiceExtended": while off, the path service answers no to
/// "mzIPathService2" (the interface of a library without it). On by default; returns the
/// previous setting.
typedef bool (*kivoTestPathServiceExtendedFn)(bool on);

/// What the file and text-stream services have done.
struct kivoFileStatsS {
    uint64_t made;        // file objects made since the library was loaded
    uint64_t live;        // file objects not yet released
    uint64_t liveStreams; // text streams not yet released
    uint64_t misuses;     // operations on a handle that is not (or no longer) a file or stream
};

/// Symbol "kivoTestFileStats": fills *out.
typedef void (*kivoTestFileStatsFn)(kivoFileStatsS* out);

/// Symbol "kivoTestGetterCalls": how often the exported service getter of that name was
/// called since the library was loaded (0 for a name that is no getter).
typedef uint64_t (*kivoTestGetterCallsFn)(const char* symbol);

/// Symbol "kivoTestAddTranslation": enters the translation of text in domain into the
/// catalogue the string service's translate consults; a null domain empties the catalogue.
typedef void (*kivoTestAddTranslationFn)(const char16_t* domain, const char16_t* text,
                                         const char16_t* translation);
