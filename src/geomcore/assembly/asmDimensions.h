// The PMI dimensions of an assembly (CreateDimensions 1): its custom-dimension sets as
// dimensions of the work part.
#pragma once

#include "buildercommon/mUGAsmC.h"

/// Every annotation set of the assembly's "ANNOTATIONSETS" (when it has one), in order, whose
/// tag is "ANNOTATIONSETCUSTOMDIM", through createAnnotationsForWorkPart. The caller has chosen
/// the "dimensions" layer. The PMI builder's errors pass on.
void createAssemblyDimensions(mUGAsmC& assembly);
