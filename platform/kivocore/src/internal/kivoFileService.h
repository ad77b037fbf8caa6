// The core library's file and text-stream service objects, handed out by the getters
// getFileService and getTextStreamService.
#pragma once

#include "kivocore/mzIFileService.h"

// The one service of each kind in the process; never null, never freed.
mzIFileService* kivoFileService();
mzITextStreamService* kivoTextStreamService();
