// The work part, warning source and exception text the geometry tools share.
#include "vormlib/internal/geomToolsSupport.h"

#include "geomcore/common/nxText.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"

NXOpen::Part* ugWorkPart() {
    return NXOpen::Session::GetSession()->Parts()->Work();
}

mzComStringC geometryEngineSource(NXOpen::Part* part) {
    const mzComStringC leaf = part != nullptr ? NXStr2Str(part->Leaf()) : mzComStringC("");
    return "Geometry engine; part '" + leaf + "'";
}

mzComStringC nxMessageOf(const NXOpen::NXException& error) {
    return utf8ToString(error.Message());
}
