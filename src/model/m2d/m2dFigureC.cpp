// m2dFigureC: its registration as the class of "FIGURE" nodes (see m2dFigureC.h).

#include "model/m2d/m2dFigureC.h"

#include "model/meta/metaObjectInterfaceHelperC.h"

namespace {

// Handed out through the m2dBaseObjC part, which document callers convert back to
// m2dDocumentC.
[[maybe_unused]] const bool kInM2dDocumentC =
    metaObjectInterfaceHelperC<m2dFigureC, m2dBaseObjC>::registerHelper<m2dDocumentC>();

} // namespace
