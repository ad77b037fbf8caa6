// HISTORY: a container of features standing in for another feature; every child is run through
// the reader and built by the command of its keyword (sketches and planes included).
#include "geomcore/meta3dCommands.h"

#include "geomcore/features/featureCommandFrame.h"

#include "model/meta/metaObjEnumC.h"

namespace {

// Each child once, in sibling order; children inserted during the walk (a drilling's
// alternate features) are visited too. A keyword without command is skipped by the reader.
void walkHistory(metaReaderC& reader, metaTreePtrT firstChild, void* data) {
    metaObjEnumC walk(firstChild, false);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        reader.exeNode(child, data, 0);
    }
}

} // namespace

void meta3dComFeatDrillingHistoryC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(walkHistory(reader, node, data));
}
