// m2dDrawingC: its registration as the class of "DRAWING" nodes (see m2dDrawingC.h).

#include "model/m2d/m2dDrawingC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the m2dBaseObjC part, which document callers convert back to
// m2dDocumentC.
VORMNX_MODEL_CLASS_ROW(kInM2dDocumentC, m2dDrawingC, m2dBaseObjC, m2dDocumentC);

} // namespace
