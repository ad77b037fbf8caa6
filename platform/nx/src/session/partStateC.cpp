// Record lookup and copy-on-write change of a part's content.
#include "session/partStateC.h"

#include "session/nxErrorC.h"

#include "uf_defs.h"

#include <algorithm>

namespace nxstandin {

void checkObjectName(const std::string& name) {
    constexpr size_t kMaxObjectName = 384;
    if (name.size() > kMaxObjectName) {
        fail(NX_ERR_INVALID_NAME, "longer than 384 characters");
    }
}

int checkLayerNumber(int layer) {
    if (layer < UF_LAYER_MIN_LAYER || layer > UF_LAYER_MAX_LAYER) {
        fail(NX_ERR_INVALID_LAYER, "layer " + std::to_string(layer));
    }
    return layer;
}

bool isDisplayableType(int type) {
    switch (type) {
    case UF_point_type:
    case UF_line_type:
    case UF_circle_type:
    case UF_conic_type:
    case UF_spline_type:
    case UF_component_type:
    case UF_solid_type:
    case UF_sketch_type:
    case UF_faceted_model_type:
    case UF_datum_axis_type:
    case UF_datum_plane_type:
    case UF_axis_like_type:
        return true;
    default:
        return false;
    }
}

int layerStateC::statusOf(int layer) const {
    if (layer == workLayer) {
        return UF_LAYER_WORK_LAYER;
    }
    uint8_t stored = status[static_cast<size_t>(layer)];
    return stored == 0 ? UF_LAYER_ACTIVE_LAYER : stored;
}

namespace {

bool lessById(const std::shared_ptr<objectRecordC>& record, uint32_t localId) {
    return record->localId < localId;
}

} // namespace

const objectRecordC* partStateC::find(uint32_t localId) const {
    auto it = std::lower_bound(objects.begin(), objects.end(), localId, lessById);
    if (it == objects.end() || (*it)->localId != localId) {
        return nullptr;
    }
    return it->get();
}

objectRecordC* partStateC::edit(uint32_t localId) {
    auto it = std::lower_bound(objects.begin(), objects.end(), localId, lessById);
    if (it == objects.end() || (*it)->localId != localId) {
        return nullptr;
    }
    if (it->use_count() > 1) {
        *it = std::make_shared<objectRecordC>(**it);
    }
    return it->get();
}

void partStateC::append(std::shared_ptr<objectRecordC> record) {
    objects.push_back(std::move(record));
}

void partStateC::insert(std::shared_ptr<objectRecordC> record) {
    auto it = std::lower_bound(objects.begin(), objects.end(), record->localId, lessById);
    objects.insert(it, std::move(record));
}

bool partStateC::remove(uint32_t localId) {
    auto it = std::lower_bound(objects.begin(), objects.end(), localId, lessById);
    if (it == objects.end() || (*it)->localId != localId) {
        return false;
    }
    objects.erase(it);
    return true;
}

size_t partStateC::upperBound(uint32_t localId) const {
    auto it = std::upper_bound(objects.begin(), objects.end(), localId,
                               [](uint32_t id, const std::shared_ptr<objectRecordC>& record) {
                                   return id < record->localId;
                               });
    return static_cast<size_t>(it - objects.begin());
}

} // namespace nxstandin
