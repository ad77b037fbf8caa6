// The core library's binary and data-stream services, handed out by the getters
// getBinaryService and getDataStreamService.
#pragma once

#include <cstdint>

#include "kivocore/mzIDataStreamService.h"

// The services of the process; never null, never freed.
mzIBinaryService* kivoBinaryService();
mzIDataStreamService* kivoDataStreamService();

// How many blocks and streams are alive, and how many operations named a handle that was none.
void kivoDataStreamStats(uint64_t* liveBinaries, uint64_t* liveStreams, uint64_t* misuses);
