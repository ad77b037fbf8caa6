// m2dFigureC: its registration as the class of "FIGURE" nodes (see m2dFigureC.h).

#include "model/m2d/m2dFigureC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the m2dBaseObjC part, which document callers convert back to
// m2dDocumentC.
VORMNX_MODEL_CLASS_ROW(kInM2dDocumentC, m2dFigureC, m2dBaseObjC, m2dDocumentC);

} // namespace
