// Making geometry objects and reading their frames.
#include "geom/geomObjects.h"

#include "geom/vectorMath.h"

#include <cmath>

namespace nxstandin {

int curveType(const curveDataC& curve) {
    switch (curve.shape) {
    case curveDataC::shapeE::Point:
        return UF_point_type;
    case curveDataC::shapeE::Line:
        return UF_line_type;
    case curveDataC::shapeE::Arc:
        return UF_circle_type;
    case curveDataC::shapeE::Ellipse:
        return UF_conic_type;
    }
    return UF_point_type;
}

tag_t makeGeometryObject(sessionC& session, tag_t part, int type,
                         std::shared_ptr<const objectPayloadC> payload) {
    objectRecordC record;
    record.type = type;
    record.color = 1;
    record.payload = std::move(payload);
    return session.addObject(part, std::move(record));
}

tag_t makeCurve(sessionC& session, tag_t part, const curveDataC& curve) {
    return makeGeometryObject(session, part, curveType(curve), std::make_shared<curveDataC>(curve));
}

tag_t makeMatrix(sessionC& session, tag_t part, const mat3T& values) {
    if (!isOrthonormal(values, 1e-8)) {
        fail(NX_ERR_MATRIX_NOT_ORTHONORMAL);
    }
    auto data = std::make_shared<matrixDataC>();
    data->values = values;
    return makeGeometryObject(session, part, UF_stand_in_matrix_type, data);
}

tag_t matrixObjectFor(sessionC& session, tag_t part, const mat3T& values) {
    for (const auto& record : session.part(part).state->objects) {
        const auto* matrix = record->as<matrixDataC>();
        if (!matrix) {
            continue;
        }
        bool same = true;
        for (size_t i = 0; i < values.size() && same; ++i) {
            same = std::fabs(matrix->values[i] - values[i]) <= 1e-12;
        }
        if (same) {
            return record->tag;
        }
    }
    auto data = std::make_shared<matrixDataC>();
    data->values = values;
    return makeGeometryObject(session, part, UF_stand_in_matrix_type, data);
}

tag_t makeCsys(sessionC& session, tag_t part, const vec3T& origin, const mat3T& matrix) {
    auto data = std::make_shared<csysDataC>();
    data->origin = origin;
    data->matrix = matrix;
    data->matrixId = session.tagEntry(matrixObjectFor(session, part, matrix))->localId;
    return makeGeometryObject(session, part, UF_stand_in_csys_type, data);
}

tag_t makeSmart(sessionC& session, tag_t part, const smartDataC& smart) {
    return makeGeometryObject(session, part, UF_no_c_type, std::make_shared<smartDataC>(smart));
}

uint32_t localIdIn(const sessionC& session, tag_t part, tag_t object, const char* what) {
    session.object(object);
    const tagEntryC* entry = session.tagEntry(object);
    if (entry->part != part) {
        fail(NX_ERR_INVALID_ARGUMENT, std::string(what) + " belongs to another part");
    }
    return entry->localId;
}

tag_t tagOfLocal(const sessionC& session, tag_t part, uint32_t localId) {
    const objectRecordC* record = session.part(part).state->find(localId);
    return record ? record->tag : NULL_TAG;
}

bool planeFrameOfObject(const sessionC& session, tag_t object, vec3T& origin, mat3T& matrix) {
    const objectRecordC& record = session.object(object);
    if (const auto* datum = record.as<datumDataC>()) {
        if (record.type != UF_datum_plane_type) {
            return false;
        }
        origin = datum->origin;
        return frameFromZX(datum->direction, datum->xDirection, matrix);
    }
    if (const auto* smart = record.as<smartDataC>()) {
        if (smart->role == smartDataC::roleE::Xform) {
            origin = smart->origin;
            matrix = smart->matrix;
            return true;
        }
        origin = smart->origin;
        return smart->role == smartDataC::roleE::Plane &&
               frameFromZX(smart->vector, {1, 0, 0}, matrix);
    }
    if (const auto* csys = record.as<csysDataC>()) {
        origin = csys->origin;
        matrix = csys->matrix;
        return true;
    }
    if (const auto* sketch = record.as<sketchDataC>()) {
        origin = sketch->origin;
        matrix = sketch->matrix;
        return true;
    }
    return false;
}

} // namespace nxstandin
