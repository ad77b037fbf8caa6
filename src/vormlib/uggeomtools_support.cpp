// The work part, parts of tags, modelling tolerance, warning source and exception text the
// geometry tools share.
#include "vormlib/internal/geomToolsSupport.h"

#include "buildercommon/nxText.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"

// Free helpers that look up session state or turn NX text into this library's strings, keeping
// nothing between calls.
NXOpen::Part* ugWorkPart() {
    return NXOpen::Session::GetSession()->Parts()->Work();
}

NXOpen::BasePart* ugBasePartOfTag(tag_t part) {
    // An object that is no part fails the cast and gives null.
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
}

double ugModellingTolerance() {
    double tolerance = 0.0;
    (void)UF_MODL_ask_distance_tolerance(&tolerance);
    return tolerance;
}

mzComStringC geometryEngineSource(NXOpen::Part* part) {
    // A null part gives an empty leaf, so the text reads "Geometry engine; part ''".
    const mzComStringC leaf = part != nullptr ? NXStr2Str(part->Leaf()) : mzComStringC("");
    return "Geometry engine; part '" + leaf + "'";
}

mzComStringC nxMessageOf(const NXOpen::NXException& error) {
    return utf8ToString(error.Message());
}
