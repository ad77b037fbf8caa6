// The proxy factory: which class of the object interface represents which object.
#include "nxopen/proxies.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Datum.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/Expression.h"
#include "NXOpen/FacetedBody.h"
#include "NXOpen/PDM/PartOperationCreateBuilder.h"
#include "NXOpen/PhysicalMaterial.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Section.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/Unit.h"
#include "NXOpen/View.h"
#include "geom/geomPayloads.h"
#include "records/recordStore.h"
#include "records/recordedDataC.h"
#include "session/entryGuard.h"

namespace nxstandin {

namespace {

using makeProxyT = NXOpen::TaggedObject* (*)(tag_t tag, const objectRecordC& record);

template <class T> NXOpen::TaggedObject* make(tag_t tag, const objectRecordC&) {
    return new T(tag);
}

// Objects without a C-interface type: the class follows the payload.
NXOpen::TaggedObject* makeUntyped(tag_t tag, const objectRecordC& record) {
    if (NXOpen::TaggedObject* assembly = makeAssemblyProxy(tag, record)) {
        return assembly;
    }
    if (record.as<recordedDataC>()) {
        return makeRecordProxy(tag, record);
    }
    if (const auto* smart = record.as<smartDataC>()) {
        switch (smart->role) {
        case smartDataC::roleE::Direction:
            return new NXOpen::Direction(tag);
        case smartDataC::roleE::Axis:
            return new NXOpen::Axis(tag);
        case smartDataC::roleE::Plane:
            return new NXOpen::Plane(tag);
        case smartDataC::roleE::Xform:
            return new NXOpen::Xform(tag);
        }
    }
    if (const auto* rules = record.as<ruleSetDataC>()) {
        return rules->collector ? static_cast<NXOpen::TaggedObject*>(new NXOpen::ScCollector(tag))
                                : new NXOpen::Section(tag);
    }
    return new NXOpen::NXObject(tag);
}

struct proxyRowC {
    int type;
    int subtype; // -1: any
    makeProxyT make;
};

// clang-format off
const proxyRowC kProxyRows[] = {
    {UF_stand_in_expression_type, -1,                     make<NXOpen::Expression>},
    {UF_stand_in_category_type,   -1,                     make<NXOpen::NXObject>},
    {UF_point_type,               -1,                     make<NXOpen::Point>},
    {UF_line_type,                -1,                     make<NXOpen::Line>},
    {UF_circle_type,              -1,                     make<NXOpen::Arc>},
    {UF_conic_type,               -1,                     make<NXOpen::Ellipse>},
    {UF_stand_in_csys_type,       -1,                     make<NXOpen::CartesianCoordinateSystem>},
    {UF_stand_in_matrix_type,     -1,                     make<NXOpen::NXObject>},
    {UF_datum_axis_type,          -1,                     make<NXOpen::DatumAxis>},
    {UF_datum_plane_type,         -1,                     make<NXOpen::DatumPlane>},
    {UF_sketch_type,              -1,                     make<NXOpen::Sketch>},
    {UF_feature_type,             -1,                     makeFeatureProxy},
    {UF_solid_type,               UF_solid_body_subtype,  make<NXOpen::Body>},
    {UF_solid_type,               UF_solid_face_subtype,  make<NXOpen::Face>},
    {UF_solid_type,               UF_solid_edge_subtype,  make<NXOpen::Edge>},
    {UF_faceted_model_type,       -1,                     make<NXOpen::FacetedBody>},
    {UF_component_type,           -1,                     make<NXOpen::Assemblies::Component>},
    {UF_stand_in_root_occurrence_type, -1,                make<NXOpen::Assemblies::Component>},
    {UF_reference_set_type,       -1,                     make<NXOpen::ReferenceSet>},
    {UF_stand_in_drawing_sheet_type, -1,                  makeRecordProxy},
    {UF_stand_in_family_type,     -1,                     makeRecordProxy},
    {UF_family_attribute_type,    -1,                     makeRecordProxy},
    {UF_route_port_type,          -1,                     makeRecordProxy},
    {UF_route_anchor_type,        -1,                     makeRecordProxy},
    {UF_stand_in_pmi_type,        -1,                     makeRecordProxy},
    {UF_rigid_body_type,          -1,                     makeRecordProxy},
    {UF_stand_in_mcd_type,        -1,                     makeRecordProxy},
    {UF_no_c_type,                -1,                     makeUntyped},
};
// clang-format on

makeProxyT makerFor(const sessionC& session, tag_t tag, const tagEntryC& entry) {
    if (entry.kind == tagEntryC::kindE::Part) {
        return [](tag_t part, const objectRecordC&) -> NXOpen::TaggedObject* {
            return new NXOpen::Part(part);
        };
    }
    if (entry.kind == tagEntryC::kindE::SessionObject) {
        for (const unitC& unit : session.units) {
            if (unit.tag == tag) {
                return make<NXOpen::Unit>;
            }
        }
        if (session.records && session.records->pdm &&
            session.records->pdm->logicalObjects.count(tag)) {
            return make<NXOpen::PDM::LogicalObject>;
        }
        if (session.records && session.records->materials.count(tag)) {
            return make<NXOpen::PhysicalMaterial>;
        }
        if (session.records && recordObjectAlive(*session.records, tag)) {
            return make<NXOpen::NXObject>; // items, revisions, folders
        }
        if (session.ui.interactive.viewParts.count(tag)) {
            return make<NXOpen::ModelingView>;
        }
        return nullptr; // lists have no class in the object interface
    }
    if (session.status(tag) != UF_OBJ_ALIVE) {
        return make<NXOpen::NXObject>; // a dead object keeps a proxy whose calls throw
    }
    auto [type, subtype] = session.typeOf(tag);
    for (const proxyRowC& row : kProxyRows) {
        if (row.type == type && (row.subtype < 0 || row.subtype == subtype)) {
            return row.make;
        }
    }
    return isDisplayableType(type) ? make<NXOpen::DisplayableObject> : make<NXOpen::NXObject>;
}

} // namespace

NXOpen::TaggedObject* proxyOf(sessionC& session, tag_t tag) {
    auto found = session.proxies.find(tag);
    if (found != session.proxies.end()) {
        return found->second.get();
    }
    const tagEntryC* entry = session.tagEntry(tag);
    if (!entry) {
        return nullptr;
    }
    makeProxyT maker = makerFor(session, tag, *entry);
    if (!maker) {
        return nullptr;
    }
    static const objectRecordC kNoRecord;
    const objectRecordC* record = &kNoRecord;
    bool hasRecord =
        entry->kind == tagEntryC::kindE::PartObject || entry->kind == tagEntryC::kindE::Derived;
    if (hasRecord && session.status(tag) == UF_OBJ_ALIVE) {
        record = &session.object(tag);
    }
    NXOpen::TaggedObject* proxy = maker(tag, *record);
    session.proxies.emplace(tag, std::unique_ptr<NXOpen::TaggedObject>(proxy));
    return proxy;
}

tag_t tagOf(const NXOpen::TaggedObject* object, const char* argument) {
    if (!object) {
        fail(NX_ERR_INVALID_ARGUMENT, std::string(argument) + " is null");
    }
    return object->Tag();
}

} // namespace nxstandin

NXOpen::TaggedObject* NXOpen::NXObjectManager::Get(tag_t tag) {
    return nxstandin::openCall("NXObjectManager::Get", [&](nxstandin::sessionC& session) {
        return nxstandin::proxyOf(session, tag);
    });
}
