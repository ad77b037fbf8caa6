// The core library's path service object, handed out by the getter getPathService.
#pragma once

#include "kivocore/mzIPathService.h"

// The one path service of the process (it offers mzIPathService2); never null, never freed.
mzIPathService* kivoPathService();
