// The platform's recursive lock (the Linux form of a Windows critical section), kept in storage
// that its owner provides, so that it can sit inside records that have no constructor.
#pragma once

#include <cstdint>

// Storage for one recursive mutex. The bytes mean nothing until osInitializeCriticalSection
// has run on them, and nothing again after osDeleteCriticalSection; the owner keeps track of
// which is the case. A thread may enter a section it already holds; it leaves it as often.
struct osCriticalSectionS {
    alignas(8) unsigned char m_storage[40];
};

void osInitializeCriticalSection(osCriticalSectionS* section);
void osDeleteCriticalSection(osCriticalSectionS* section);
// Blocks until the calling thread holds the section.
void osEnterCriticalSection(osCriticalSectionS* section);
void osLeaveCriticalSection(osCriticalSectionS* section);
