// metaValueValid, the found cell that the typed reads write when their caller passes no found
// flag of its own, and the helper that picks the cell a read writes.
#pragma once

#include <cstdint>

/// 1 when the last read of a typed value or list element that wrote it found a value of the
/// right kind, else 0. Every read given no found flag writes it, and callers may pass its
/// address as their flag. One cell per thread: a read on one thread never disturbs the flag
/// another thread reads right after its own call.
inline thread_local int32_t metaValueValid = 0;

/// The caller's found flag, or metaValueValid when it passed none.
inline int32_t& foundCell(int32_t* found) {
    return found != nullptr ? *found : metaValueValid;
}
