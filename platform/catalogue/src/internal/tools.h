// The makers of the catalogue's tool classes, one fresh object per creation.
#pragma once

#include "kivocat/ScriptObject.h"

namespace kivocat::internal {

objectRefC makeDictionary();
objectRefC makeArrayTool();
objectRefC makePathname();
objectRefC makeGeoFormatManager();
objectRefC makeObjectHost();
objectRefC makeProcessTool();
objectRefC makeExceptionTool();
objectRefC makeMatrixTool();
objectRefC makeConfigTool();

} // namespace kivocat::internal
