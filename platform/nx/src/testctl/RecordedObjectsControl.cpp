// Inspectors of the data-only recording models: PMI, routing, mechatronics and the product
// interface.
#include "nxstandin/TestQueries.h"

#include "records/recordedObjects.h"
#include "testctl/internal/controlCall.h"

#include <algorithm>

namespace nxstandin::inspect {

namespace {

// Finds the recorded objects of a part by model name and copies out their tag, type, name and
// values. The walk starts at NULL_TAG, feeds each object found back in as the next starting point,
// and ends when NULL_TAG comes back. The public functions differ in the model names they pass, and
// productInterface also turns the ids stored in its entries into tags.
std::vector<recordedObjectInfoC> objectsOf(tag_t part, const std::vector<std::string>& models) {
    return control([&](sessionC& session) {
        std::vector<recordedObjectInfoC> found;
        for (tag_t at = NULL_TAG;;) {
            at = session.nextObject(part, at, [&](const objectRecordC& record) {
                // Objects with another payload give null and are passed over before the model is
                // read.
                const auto* data = record.as<recordedDataC>();
                return data && std::find(models.begin(), models.end(), data->model) != models.end();
            });
            if (at == NULL_TAG) {
                return found;
            }
            const objectRecordC& record = session.object(at);
            found.push_back({at, record.type, record.name, record.as<recordedDataC>()->values});
        }
    });
}

} // namespace

std::vector<recordedObjectInfoC> pmiObjects(tag_t part) {
    return objectsOf(part, {"pmi"});
}

std::vector<recordedObjectInfoC> routingObjects(tag_t part) {
    return objectsOf(part, {"routingPort", "routingAnchor"});
}

std::vector<recordedObjectInfoC> mcdObjects(tag_t part) {
    return objectsOf(part, {"mcd"});
}

std::vector<tag_t> productInterface(tag_t part) {
    std::vector<recordedObjectInfoC> entries = objectsOf(part, {"productInterface"});
    return control([&](sessionC& session) {
        std::vector<tag_t> objects;
        for (const recordedObjectInfoC& entry : entries) {
            const std::string id = entry.last("object");
            // The entry holds a local id as text, so ids are compared as text: 42 matches "42" but
            // not "042". An id that no object has leaves a NULL_TAG, which keeps one place for
            // each entry.
            objects.push_back(session.nextObject(part, NULL_TAG, [&](const objectRecordC& record) {
                return std::to_string(record.localId) == id;
            }));
        }
        return objects;
    });
}

} // namespace nxstandin::inspect
