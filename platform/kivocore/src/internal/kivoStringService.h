// The core library's string service object, handed out by the getter getStringService.
#pragma once

#include "kivocore/mzIStringService.h"

// The one string service of the process; never null, never freed.
mzIStringService* kivoStringService();
