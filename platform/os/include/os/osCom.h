// The per-thread initialisation of the component library (the Linux form of CoInitialize and
// CoUninitialize): a count per thread and nothing else, with process-wide totals for tests.
#pragma once

#include <cstdint>

// Initialises the component library for the calling thread: 0 for the thread's first
// initialisation, 1 when the thread is already initialised (its count goes up either way).
// reserved is ignored, as on Windows where it must be null.
int32_t osCoInitialize(void* reserved);
// Counts the calling thread's initialisations down (nothing when it has none).
void osCoUninitialize();

// Test control: the calling thread's current count, and the process-wide totals of calls.
struct osComStatsS {
    uint64_t m_initialisations;
    uint64_t m_uninitialisations;
};
int32_t osComThreadCount();
osComStatsS osComStats();
