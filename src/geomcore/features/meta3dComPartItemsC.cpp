// ITEMS: the walk over a part's feature list, handing every buildable feature to the reader in
// list order, with the warnings NX gives for the features each made. Sketches and planes are
// passed over: the features that need them build them; any other keyword is passed over with a
// warning.
#include "geomcore/meta3dCommands.h"

#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/features/itemWarnings.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjectC.h"

namespace {

// The keywords handed to the reader, in the order a child's tag is tested (exact, with case).
constexpr const char* kBuiltItemKeywords[] = {
    "CUT", "BASE", "SWEEP", "FEATPATTERN", "FOEFEAT", "DRILLING", "HISTORY", "BLEND",
};

bool isBuiltItem(metaTreePtrT child) {
    const metaObjectC item(child, 0);
    for (const char* keyword : kBuiltItemKeywords) {
        if (item.hasTag(mzComStringC(keyword)) != 0) {
            return true;
        }
    }
    return false;
}

// The enumerator starts again after a change of the list and skips what it has visited, so
// items a feature inserts during the walk (a drilling's replacements) are built too, once.
void walkItems(metaReaderC& reader, metaTreePtrT firstChild, void* data) {
    metaObjEnumC walk(firstChild, false);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        if (isBuiltItem(child)) {
            const uint64_t records = featureRecordCount(data);
            reader.exeNode(child, data, 0);
            passFeatureWarnings(reader, child, data, records);
        } else {
            warnItemPassedOver(reader, child);
        }
    }
}

} // namespace

void meta3dComPartItemsC::execute(metaReaderC& reader, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(walkItems(reader, node, data));
}
