#pragma once
// The result records of the test plug-in's entries, shared by the plug-in and the tests that call
// them through looked-up symbols, so that both sides of each call use one type.

#include <cstdint>

/// What one load, save and reload of a model file with a reference and a checksum record gave.
struct vormnxTestRoundTripS {
    int32_t loaded;           // the file was read
    char targetLoaded[128];   // the reference's target as text, after the load
    int32_t saved;            // the tree service's answer to the save
    char targetReloaded[128]; // the target as text, after loading the saved file
    int32_t checksumValue;    // "CRCVALUE" in the saved file
    int32_t checksumHolds;    // the reloaded record verifies against its part
};

/// What one thread's use of the component library's initialisation record did.
struct vormnxTestComInitS {
    uint64_t initialisations;   // calls of the initialisation while the thread ran
    uint64_t uninitialisations; // calls of the uninitialisation, also at the thread's end
    int32_t recordResult;       // the result stored in the thread's record
};
