// The classes of the recording models' objects in the object interface.
#include "nxopen/proxies.h"

#include "NXOpen/Annotations/Dimension.h"
#include "NXOpen/Drawings/DrawingSheet.h"
#include "NXOpen/Mechatronics/McdObjects.h"
#include "NXOpen/PartFamily/Template.h"
#include "NXOpen/Routing/RouteManager.h"
#include "records/recordedObjects.h"

namespace nxstandin {

namespace {

NXOpen::TaggedObject* makePmiProxy(tag_t tag, const std::string& kind) {
    if (kind == "vertical") {
        return new NXOpen::Annotations::PmiVerticalDimension(tag);
    }
    if (kind == "horizontal") {
        return new NXOpen::Annotations::PmiHorizontalDimension(tag);
    }
    if (kind == "parallel") {
        return new NXOpen::Annotations::PmiParallelDimension(tag);
    }
    if (kind == "radius") {
        return new NXOpen::Annotations::PmiRadiusDimension(tag);
    }
    if (kind == "majorAngular") {
        return new NXOpen::Annotations::MajorAngularDimension(tag);
    }
    return new NXOpen::Annotations::CoordinateNote(tag);
}

template <class T> NXOpen::TaggedObject* make(tag_t tag) {
    return new T(tag);
}

NXOpen::TaggedObject* makeMcdProxy(tag_t tag, const std::string& kind) {
    namespace M = NXOpen::Mechatronics;
    using makeT = NXOpen::TaggedObject* (*)(tag_t);
    static const std::pair<const char*, makeT> kKinds[] = {
        {"RigidBody", make<M::RigidBody>},
        {"ProxyObject", make<M::ProxyObject>},
        {"FixedJoint", make<M::FixedJoint>},
        {"HingeJoint", make<M::HingeJoint>},
        {"SlidingJoint", make<M::SlidingJoint>},
        {"CylindricalJoint", make<M::CylindricalJoint>},
        {"PositionControl", make<M::PositionControl>},
        {"GraphControl", make<M::GraphControl>},
        {"MotionProfile", make<M::MotionProfile>},
        {"SignalAdapter", make<M::SignalAdapter>},
        {"AdapterSignal", make<M::AdapterSignal>},
        {"GanttOperation", make<M::GanttOperation>},
        {"TransportSurface", make<M::TransportSurface>},
        {"CollisionBody", make<M::CollisionBody>},
        {"CollisionSensor", make<M::CollisionSensor>},
        {"DistanceSensor", make<M::DistanceSensor>},
        {"PMNavFolderObject", make<M::PMNavFolderObject>},
    };
    for (const auto& [name, maker] : kKinds) {
        if (kind == name) {
            return maker(tag);
        }
    }
    return new M::McdObject(tag);
}

} // namespace

NXOpen::TaggedObject* makeRecordProxy(tag_t tag, const objectRecordC& record) {
    if (record.type == UF_stand_in_family_type) {
        return new NXOpen::PartFamily::Template(tag);
    }
    const auto* data = record.as<recordedDataC>();
    if (!data) {
        return isDisplayableType(record.type)
                   ? static_cast<NXOpen::TaggedObject*>(new NXOpen::DisplayableObject(tag))
                   : new NXOpen::NXObject(tag);
    }
    switch (record.type) {
    case UF_rigid_body_type:
    case UF_stand_in_mcd_type:
        return makeMcdProxy(tag, lastValue(*data, "kind"));
    case UF_stand_in_pmi_type:
        return makePmiProxy(tag, lastValue(*data, "kind"));
    case UF_stand_in_drawing_sheet_type:
        return new NXOpen::Drawings::DrawingSheet(tag);
    case UF_family_attribute_type:
        return new NXOpen::PartFamily::FamilyAttribute(tag);
    case UF_route_port_type:
        if (lastValue(*data, "kind") == "multi") {
            return new NXOpen::Routing::MultiPort(tag);
        }
        return new NXOpen::Routing::FittingPort(tag);
    case UF_route_anchor_type:
        return new NXOpen::Routing::Anchor(tag);
    case UF_no_c_type:
        if (data->model == "familyInstance") {
            return new NXOpen::PartFamily::Instance(tag);
        }
        return new NXOpen::NXObject(tag);
    default:
        return new NXOpen::NXObject(tag);
    }
}

} // namespace nxstandin
