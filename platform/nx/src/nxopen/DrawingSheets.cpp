// Drawing sheets and the drafting application in the object interface.
#include "NXOpen/Drawings/DrawingSheet.h"

#include "NXOpen/BasePart.h"
#include "nxopen/partFronts.h"
#include "nxopen/proxies.h"
#include "records/drawingSheetsC.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

// Keeps drawing sheets as recorded objects of a part, with the drafting state beside them in the
// session's records. The part hands out its collections and its drafting manager as fronts, found
// by part tag and key. InsertSheet validates and records a sheet, Open makes it the current one of
// its part, and CurrentDrawingSheet reads that back as a proxy. Opening a sheet, activating it and
// entering drafting each also raise a counter.
Drawings::DraftingDrawingSheetCollection* Part::DraftingDrawingSheets() {
    return openCall("Part::DraftingDrawingSheets", [&](sessionC& session) {
        return partFront<Drawings::DraftingDrawingSheetCollection>(session, Tag(), "sheets+");
    });
}

Drawings::DrawingSheetCollection* Part::DrawingSheets() {
    return openCall("Part::DrawingSheets", [&](sessionC& session) {
        // The key differs from the "sheets+" of the other collection, so the two classes do not
        // ask for the same front.
        return partFront<Drawings::DrawingSheetCollection>(session, Tag(), "sheets");
    });
}

DraftingManager* Part::Drafting() {
    return openCall("Part::Drafting", [&](sessionC& session) {
        return partFront<DraftingManager>(session, Tag(), "drafting");
    });
}

namespace Drawings {

DrawingSheet* DraftingDrawingSheetCollection::InsertSheet(const NXString& name, int standardSize,
                                                          double scale, double scaleNumerator,
                                                          double scaleDenominator,
                                                          int projectionAngle) {
    return openCall("DraftingDrawingSheetCollection::InsertSheet", [&](sessionC& session) {
        session.part(m_part);
        // Names are unique among the sheets of one part; the search covers this part only, so
        // another part may use the same name.
        if (name.str().empty() || findRecorded(session, m_part, kDrawingSheetModel, name.str())) {
            fail(NX_ERR_INVALID_NAME, "drawing sheet name '" + name.str() + "'");
        }
        checkObjectName(name.str());
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values: 1:2 passes, 1:0 fails.
        if (!(scaleNumerator > 0.0) || !(scaleDenominator > 0.0)) {
            fail(NX_ERR_INVALID_ARGUMENT,
                 "scale " + recordedReal(scaleNumerator) + ":" + recordedReal(scaleDenominator));
        }
        // The settings are stored as text under these keys, so code that reads a sheet back
        // depends on their exact spelling.
        tag_t sheet = addRecordedObject(session, m_part, UF_stand_in_drawing_sheet_type,
                                        kDrawingSheetModel, name.str(),
                                        {{"standardSize", std::to_string(standardSize)},
                                         {"scale", recordedReal(scale)},
                                         {"numerator", recordedReal(scaleNumerator)},
                                         {"denominator", recordedReal(scaleDenominator)},
                                         {"projection", std::to_string(projectionAngle)}});
        return proxyAs<DrawingSheet>(session, sheet);
    });
}

void DrawingSheet::Open() {
    openCall("DrawingSheet::Open", [&](sessionC& session) {
        // The result is not used: the lookup comes first so that a tag it rejects leaves the
        // drafting state unchanged.
        recordedOf(session, Tag(), kDrawingSheetModel);
        draftingStateC& drafting = recordsOf(session).drafting;
        // There is one current sheet for each part, so opening a second sheet replaces the first,
        // while other parts keep theirs.
        drafting.currentSheets[session.owningPart(Tag())] = Tag();
        // Opening the same sheet again counts again; the first use of a tag starts from zero.
        ++drafting.sheetOpens[Tag()];
    });
}

void DrawingSheet::ActivateForSketching() {
    openCall("DrawingSheet::ActivateForSketching", [&](sessionC& session) {
        recordedOf(session, Tag(), kDrawingSheetModel);
        // Only the activation counter changes; the current sheet of the part stays what it was.
        ++recordsOf(session).drafting.sheetActivations[Tag()];
    });
}

DrawingSheet* DrawingSheetCollection::CurrentDrawingSheet() {
    return openCall("DrawingSheetCollection::CurrentDrawingSheet", [&](sessionC& session) {
        session.part(m_part);
        return proxyAs<DrawingSheet>(session, currentDrawingSheet(session, m_part));
    });
}

std::vector<DrawingSheet*>::iterator DrawingSheetCollection::begin() {
    return openCall("DrawingSheetCollection::begin", [&](sessionC& session) {
        // The sheets are listed anew from the records. They go through the member m_items because
        // an iterator into a local vector would dangle once this call returns.
        return iterationCopy(m_items,
                             proxiesAs<DrawingSheet>(
                                 session, recordedObjects(session, m_part, kDrawingSheetModel)))
            .begin();
    });
}

std::vector<DrawingSheet*>::iterator DrawingSheetCollection::end() {
    return openCall("DrawingSheetCollection::end", [&](sessionC& session) {
        // Uses the same member and the same list as begin, since a loop compares the two iterators
        // and they have to belong to one vector.
        return iterationCopy(m_items,
                             proxiesAs<DrawingSheet>(
                                 session, recordedObjects(session, m_part, kDrawingSheetModel)))
            .end();
    });
}

} // namespace Drawings

void DraftingManager::EnterDraftingApplication() {
    openCall("DraftingManager::EnterDraftingApplication", [&](sessionC& session) {
        session.part(m_part);
        // The application name belongs to the session, not to the part, so it replaces whatever
        // name was set before.
        session.applicationName = "UG_APP_DRAFTING";
        ++recordsOf(session).drafting.draftingEntries;
    });
}

} // namespace NXOpen
