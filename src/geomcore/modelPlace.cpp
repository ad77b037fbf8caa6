// Where a node stands in the model, as every failure and warning of the builders names it: the
// node described (line, keyword, NAME) and its place text in the model file of the build
// running on this thread (both kept by the builders' shared place, modelPlace.h).
#include "geomcore/internal/build3dSteps.h"
#include "geomcore/ugReader3dC.h"

#include "buildercommon/modelPlace.h"

#include "model/meta/metaTreeApi.h"

ugReader3dC::failedNodeS ugReader3dC::describe(metaTreePtrT node) noexcept {
    failedNodeS where;
    where.failed = true;
    where.node = node;
    try {
        where.line = metaApi::getLocation(node);
        where.keyword = metaApi::getTag(node);
        where.name = modelPlace::nameOf(node);
    } catch (...) {
        // What could be read stays; the failure itself leaves in any case.
    }
    return where;
}

namespace build3dSteps {

mzComStringC currentModelFile() {
    return modelPlace::currentModelFile();
}

mzComStringC currentModelPlace(metaTreePtrT node) {
    return modelLocationText(ugReader3dC::describe(node), currentModelFile());
}

mzComStringC modelLocationText(const ugReader3dC::failedNodeS& node, const mzComStringC& file) {
    if (!node.failed) {
        return mzComStringC();
    }
    return modelPlace::locationText(node.line, node.keyword, node.name, file);
}

} // namespace build3dSteps
