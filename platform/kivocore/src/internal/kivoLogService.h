// The core library's log service object, handed out by the getter getLogService.
#pragma once

#include "kivocore/mzILogService.h"

// The one log service of the process; never null, never freed.
mzILogService* kivoLogService();
