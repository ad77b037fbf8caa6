// The core library's environment and resolver service objects, handed out by the getters
// getEnvService and getResolverService.
#pragma once

#include "kivocore/mzIEnvService.h"

// The one service of each kind in the process; never null, never freed.
mzIEnvService* kivoEnvService();
mzIResolverService* kivoResolverService();
