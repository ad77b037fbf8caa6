// Building a neutral part as the file conversion does, for the tests of the builders: the text
// parsed, the pool set on every document, build3d run with the application name "vormnx", and
// the saved part opened again from its file after every part was closed. Use it inside a
// build3dTest::build3dTestC test (the catalogue and a fresh NX session are set up there).
#pragma once

#include "NXOpen/BasePart.h"
#include "uf_defs.h"

#include <cstdint>
#include <string>

namespace partBuildTest {

/// What one conversion came to.
struct convertedPartS {
    /// build3d's answer; 0 also when it threw (threw is then set).
    int32_t answer = 0;
    bool threw = false;
    std::string errorText;
    std::string lastPartFileName;
    /// The part opened again from lastPartFileName after NX closed every part; null when the
    /// build did not answer 1, reopening was not asked for or the file did not open.
    NXOpen::Part* reopened = nullptr;
};

/// Parses the neutral text (a PART or ASSEMBLY document), sets the creation setting "PoolPath"
/// of every document to pool (unless pool is empty), and runs build3d with application name
/// "vormnx" as the conversion does. With reopen set and answer 1: closes every part and opens
/// lastPartFileName again.
convertedPartS convertNeutralText(const std::string& neutralText, const std::string& pool,
                                  bool reopen = true);

/// The total volume and face count of the part's solid bodies, from the NX stand-in.
double solidVolume(tag_t part);
int faceCount(tag_t part);

} // namespace partBuildTest
