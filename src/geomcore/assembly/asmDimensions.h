// The PMI dimensions of an assembly (CreateDimensions 1): every ANNOTATIONSETCUSTOMDIM set of
// the assembly's annotation sets, in order, as dimensions of the work part.
// NOT BUILT YET: the dimension builder of a part's annotations has not landed; the step logs
// that it is not built and makes nothing.
#pragma once

#include "geomcore/common/mUGAsmC.h"

/// NOT BUILT YET: for an assembly with custom-dimension sets, logs "PMI dimensions of
/// assemblies are not built yet"; makes nothing.
void createAssemblyDimensions(mUGAsmC& assembly);
