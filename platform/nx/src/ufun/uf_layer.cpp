// C interface: layers and layer categories of the work part.
#include "uf_layer.h"

#include "session/categoryC.h"
#include "session/entryGuard.h"
#include "session/layerStatus.h"

using namespace nxstandin;

namespace {

// Compares names exactly, upper and lower case included, and returns the first match or null. The
// record stays owned by the part state, so the pointer must not outlive it.
const objectRecordC* findCategory(const partStateC& state, const std::string& name) {
    for (const auto& record : state.objects) {
        if (record->type == UF_stand_in_category_type && record->name == name) {
            return record.get();
        }
    }
    return nullptr;
}

} // namespace

extern "C" {

int UF_LAYER_ask_work_layer(int* layer) {
    return ufCall("UF_LAYER_ask_work_layer", [&](sessionC& session) {
        required(layer, "layer");
        *layer = session.part(session.workPartOrFail()).state->layers.workLayer;
        return 0;
    });
}

int UF_LAYER_ask_status(int layer, int* status) {
    return ufCall("UF_LAYER_ask_status", [&](sessionC& session) {
        required(status, "status");
        // The number is checked before the work part is looked up, so a bad layer is reported as
        // such even when no part is open.
        checkLayerNumber(layer);
        *status = session.part(session.workPartOrFail()).state->layers.statusOf(layer);
        return 0;
    });
}

int UF_LAYER_set_status(int layer, int status) {
    return ufCall("UF_LAYER_set_status", [&](sessionC& session) {
        checkLayerNumber(layer);
        setLayerStatus(session, session.workPartOrFail(), layer, status);
        return 0;
    });
}

int UF_LAYER_ask_category_tag(const char* name, tag_t* category) {
    return ufCall("UF_LAYER_ask_category_tag", [&](sessionC& session) {
        required(category, "category");
        std::string wanted = required(name, "name");
        // An unknown name is not a failure: the category becomes NULL_TAG and the code is 0.
        const objectRecordC* record =
            findCategory(*session.part(session.workPartOrFail()).state, wanted);
        *category = record ? record->tag : NULL_TAG;
        return 0;
    });
}

int UF_LAYER_create_category(const UF_LAYER_category_info_t* info, tag_t* category) {
    return ufCall("UF_LAYER_create_category", [&](sessionC& session) {
        required(info, "info");
        required(category, "category");
        std::string name = required(info->name, "info->name");
        if (name.empty()) {
            fail(NX_ERR_INVALID_NAME, "empty category name");
        }
        tag_t part = session.workPartOrFail();
        // Names are kept unique within the part. A second category of the same name could not be
        // reached through findCategory, which stops at the first.
        if (findCategory(*session.part(part).state, name)) {
            fail(NX_ERR_CATEGORY_EXISTS, name);
        }
        auto data = std::make_shared<categoryDataC>();
        // The description is optional and a null one becomes empty text, unlike the name, which
        // has to be present and not empty.
        data->description = info->descr ? info->descr : "";
        // Entries keep their index, 0 to 255, with no shift between the caller's mask and the
        // stored layers.
        for (size_t i = 0; i < 256; ++i) {
            data->layers[i] = info->layer_mask[i];
        }
        // The record is completed before it is added, since it is then moved into the session and
        // must not be used afterwards.
        objectRecordC record;
        record.type = UF_stand_in_category_type;
        record.name = name;
        record.payload = data;
        *category = session.addObject(part, std::move(record));
        return 0;
    });
}

int UF_LAYER_cycle_by_layer(int layer, tag_t* object) {
    return ufCall("UF_LAYER_cycle_by_layer", [&](sessionC& session) {
        // The tag is both input and output. The caller starts with NULL_TAG and passes each answer
        // back in until NULL_TAG returns, so it has to be initialised before the first call.
        required(object, "object");
        checkLayerNumber(layer);
        *object = session.nextObject(
            session.workPartOrFail(), *object, [layer](const objectRecordC& record) {
                // Records that are not displayable are passed over even when their layer number
                // matches.
                return isDisplayableType(record.type) && record.layer == layer;
            });
        return 0;
    });
}

} // extern "C"
