// The current drawing sheet of a part.
#include "records/drawingSheetsC.h"

#include "records/recordStore.h"
#include "records/recordedObjects.h"

namespace nxstandin {

tag_t currentDrawingSheet(sessionC& session, tag_t part) {
    const auto& current = recordsOf(session).drafting.currentSheets;
    auto it = current.find(part);
    return it != current.end() && isRecorded(session, it->second, kDrawingSheetModel) ? it->second
                                                                                      : NULL_TAG;
}

} // namespace nxstandin
