// Inspectors of drafting: notes, drawing sheets and the session's drafting state.
#include "nxstandin/TestQueries.h"

#include "records/drawingSheetsC.h"
#include "records/recordStore.h"
#include "records/recordedDataC.h"
#include "records/recordedObjects.h"
#include "testctl/internal/controlCall.h"

#include <cstdlib>

namespace nxstandin::inspect {

// Takes one snapshot of drafting, mixing two scopes: the preference, display and entry values come
// from state kept for the whole session, while the current sheet, the sheets and the notes are
// those of the given part. Sheets are listed by their model, whereas notes are found by stepping
// through the part's objects with a filter. Both keep their content as text under keys, so numbers
// are parsed on the way out.
draftingInfoC drafting(tag_t part) {
    return control([&](sessionC& session) {
        draftingInfoC info;
        const draftingStateC& state = recordsOf(session).drafting;
        info.preferenceSets = state.preferenceSets;
        info.displayState = state.displayState;
        info.draftingEntries = state.draftingEntries;
        info.currentSheet = currentDrawingSheet(session, part);
        for (tag_t sheet : recordedObjects(session, part, kDrawingSheetModel)) {
            const recordedDataC& data = recordedOf(session, sheet, kDrawingSheetModel);
            // Text that does not begin with a number gives 0 instead of an error, as atoi does in
            // practice for the integers below.
            auto real = [&](const char* key) {
                return std::strtod(lastValue(data, key).c_str(), nullptr);
            };
            drawingSheetInfoC made;
            made.tag = sheet;
            made.name = session.object(sheet).name;
            made.standardSize = std::atoi(lastValue(data, "standardSize").c_str());
            made.scale = real("scale");
            made.numerator = real("numerator");
            made.denominator = real("denominator");
            made.projectionAngle = std::atoi(lastValue(data, "projection").c_str());
            // A sheet missing from the map counts as 0, and the lookup adds no entry to it.
            auto count = [](const std::map<tag_t, int>& counts, tag_t at) {
                auto it = counts.find(at);
                return it == counts.end() ? 0 : it->second;
            };
            made.opens = count(state.sheetOpens, sheet);
            made.activations = count(state.sheetActivations, sheet);
            info.sheets.push_back(std::move(made));
        }
        // NULL_TAG starts the search, each found tag is where the next step continues, and
        // NULL_TAG coming back ends it. The filter tests the data pointer before reading its
        // model.
        for (tag_t at = NULL_TAG;;) {
            at = session.nextObject(part, at, [](const objectRecordC& record) {
                const auto* data = record.as<recordedDataC>();
                return record.type == UF_stand_in_note_type && data && data->model == "note";
            });
            if (at == NULL_TAG) {
                break;
            }
            const auto& data = *session.object(at).as<recordedDataC>();
            noteInfoC note;
            note.tag = at;
            note.lines = data.all("line");
            std::vector<std::string> position = data.all("position");
            // At most three coordinates are read; missing ones keep the structure's initial
            // values.
            for (size_t i = 0; i < 3 && i < position.size(); ++i) {
                note.position[i] = std::strtod(position[i].c_str(), nullptr);
            }
            // Here at(0) throws when the note has no such value, unlike a short position, which is
            // accepted.
            note.orientation = std::atoi(data.all("orientation").at(0).c_str());
            // The entry number is both part of the key and the index of the result: 30 reads
            // "integer30".
            for (int entry : {30, 89}) {
                note.integers[entry] =
                    std::atoi(data.all("integer" + std::to_string(entry)).at(0).c_str());
            }
            for (int entry : {3, 44, 45}) {
                note.reals[entry] =
                    std::strtod(data.all("real" + std::to_string(entry)).at(0).c_str(), nullptr);
            }
            info.notes.push_back(std::move(note));
        }
        return info;
    });
}

} // namespace nxstandin::inspect
