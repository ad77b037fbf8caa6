// Routing objects of a part, kept as given: fitting and multi ports (type UF_route_port_type)
// with their origin, direction, flow direction, characteristics and a "PORT" feature of their
// own, and anchors (type UF_route_anchor_type) at a point. Kept in the part file.
#pragma once

#include "../NXMathTypes.h"
#include "../NXObject.h"

namespace NXOpen {
namespace Features {
class Feature;
}
namespace Routing {

class Port : public NXObject {
public:
    enum FlowDirectionType {
        FlowDirectionTypeEither = 0,
        FlowDirectionTypeIn = 1,
        FlowDirectionTypeOut = 2,
        FlowDirectionTypeOther = 3
    };

    using NXObject::NXObject;

    /* 0 either, 1 in, 2 out, 3 other; another number throws NX_ERR_INVALID_ARGUMENT. */
    void SetFlowDirection(int flow);
    /* The port's "PORT" feature (named apart from the port). */
    Features::Feature* AskFeature();
    /* A characteristic by name (set again: replaced), as a real, an integer or a text. */
    void SetCharacteristic(const NXString& name, double value);
    void SetCharacteristic(const NXString& name, int value);
    void SetCharacteristic(const NXString& name, const NXString& value);
};

class FittingPort : public Port {
public:
    using Port::Port;
};

class MultiPort : public Port {
public:
    using Port::Port;
};

class Anchor : public NXObject {
public:
    using NXObject::NXObject;
};

class FittingPortCollection {
public:
    explicit FittingPortCollection(tag_t part) : m_part(part) {}
    /* A zero direction throws NX_ERR_INVALID_ARGUMENT. */
    FittingPort* CreateFittingPort(const Point3d& origin, const Vector3d& direction);

private:
    tag_t m_part;
};

class MultiPortCollection {
public:
    explicit MultiPortCollection(tag_t part) : m_part(part) {}
    /* A zero direction throws NX_ERR_INVALID_ARGUMENT. */
    MultiPort* CreateMultiPort(const Point3d& origin, const Vector3d& direction);

private:
    tag_t m_part;
};

class AnchorCollection {
public:
    explicit AnchorCollection(tag_t part) : m_part(part) {}
    Anchor* CreateAnchor(const Point3d& point);

private:
    tag_t m_part;
};

class RouteManager {
public:
    explicit RouteManager(tag_t part) : m_fitting(part), m_multi(part), m_anchors(part) {}

    FittingPortCollection* FittingPorts() { return &m_fitting; }
    MultiPortCollection* MultiPorts() { return &m_multi; }
    AnchorCollection* Anchors() { return &m_anchors; }

private:
    FittingPortCollection m_fitting;
    MultiPortCollection m_multi;
    AnchorCollection m_anchors;
};

} // namespace Routing
} // namespace NXOpen
