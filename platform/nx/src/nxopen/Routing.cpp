// Routing ports and anchors in the object interface.
#include "NXOpen/Routing/RouteManager.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "geom/featureEngine.h"
#include "nxopen/partFronts.h"
#include "nxopen/proxies.h"
#include "records/recordedObjects.h"
#include "session/entryGuard.h"

#include <cmath>

using namespace nxstandin;

namespace NXOpen {

namespace {

// Stores routing ports and anchors as recorded objects of a part, each a list of key and value
// strings under one of these two model names. A port is made together with a feature, whose local
// id is written into the record so that AskFeature can find the feature again. Later changes
// append pairs instead of editing old ones, which is why AskFeature reads its key with lastValue.
// Calls on an existing port first go through recordedOf with the port model.
const char* const kPortModel = "routingPort";
const char* const kAnchorModel = "routingAnchor";

// The same key is used three times, so only the order x, y, z tells the coordinates apart. Point
// (1, 2, 3) under "origin" becomes three "origin" pairs holding 1, 2 and 3 in that order.
recordedValuesT pointValues(const char* key, double x, double y, double z) {
    return {{key, recordedReal(x)}, {key, recordedReal(y)}, {key, recordedReal(z)}};
}

// Makes the feature first and the port record second, because the record needs the feature's local
// id. The checks on the part and the direction come before both, so a port refused by them leaves
// no feature behind. The result is the tag of the port record, not of the feature.
tag_t makePort(sessionC& session, tag_t part, const char* kind, const Point3d& origin,
               const Vector3d& direction) {
    session.part(part);
    // The length is tested rather than the single components: (0, 0, 1e-13) is refused, while (0,
    // 0, 5) passes. The vector is stored as given and not scaled to unit length.
    if (std::sqrt(direction.X * direction.X + direction.Y * direction.Y +
                  direction.Z * direction.Z) < 1e-12) {
        fail(NX_ERR_INVALID_ARGUMENT, "a port needs a direction");
    }
    featureDataC feature;
    feature.type = "PORT";
    tag_t made = commitFeature(session, part, feature);
    recordedValuesT values{{"kind", kind},
                           {"feature", std::to_string(session.tagEntry(made)->localId)}};
    for (const auto& value : pointValues("origin", origin.X, origin.Y, origin.Z)) {
        values.push_back(value);
    }
    for (const auto& value : pointValues("direction", direction.X, direction.Y, direction.Z)) {
        values.push_back(value);
    }
    // Gives a new port a flow value from the start; SetFlowDirection later appends another "flow"
    // pair after this one.
    values.emplace_back("flow", "0");
    return addRecordedObject(session, part, UF_route_port_type, kPortModel, "", values);
}

// Shared by the three SetCharacteristic overloads, which pass their value already turned into
// text. The type becomes part of the key, so "real:size" and "integer:size" are separate entries,
// and setting one does not replace the other.
void setCharacteristic(const char* callName, tag_t port, const std::string& type,
                       const NXString& name, const std::string& value) {
    openCall(callName, [&](sessionC& session) {
        // The returned record is not needed here; the call makes sure the tag belongs to a port
        // before anything is appended.
        recordedOf(session, port, kPortModel);
        if (name.str().empty()) {
            fail(NX_ERR_INVALID_NAME, "a characteristic needs a name");
        }
        appendRecorded(session, port, {{type + ":" + name.str(), value}});
    });
}

} // namespace

Routing::RouteManager* Part::RouteManager() {
    return openCall("Part::RouteManager", [&](sessionC& session) {
        return partFront<Routing::RouteManager>(session, Tag(), "routing");
    });
}

namespace Routing {

FittingPort* FittingPortCollection::CreateFittingPort(const Point3d& origin,
                                                      const Vector3d& direction) {
    return openCall("FittingPortCollection::CreateFittingPort", [&](sessionC& session) {
        return proxyAs<FittingPort>(session,
                                    makePort(session, m_part, "fitting", origin, direction));
    });
}

MultiPort* MultiPortCollection::CreateMultiPort(const Point3d& origin, const Vector3d& direction) {
    return openCall("MultiPortCollection::CreateMultiPort", [&](sessionC& session) {
        return proxyAs<MultiPort>(session, makePort(session, m_part, "multi", origin, direction));
    });
}

Anchor* AnchorCollection::CreateAnchor(const Point3d& point) {
    return openCall("AnchorCollection::CreateAnchor", [&](sessionC& session) {
        // Looks the part up before the anchor is added; the result itself is not used.
        session.part(m_part);
        tag_t anchor = addRecordedObject(session, m_part, UF_route_anchor_type, kAnchorModel, "",
                                         pointValues("point", point.X, point.Y, point.Z));
        return proxyAs<Anchor>(session, anchor);
    });
}

void Port::SetFlowDirection(int flow) {
    openCall("Port::SetFlowDirection", [&](sessionC& session) {
        recordedOf(session, Tag(), kPortModel);
        // Both bounds are allowed values. The test relies on FlowDirectionTypeEither being the
        // lowest enumerator and FlowDirectionTypeOther the highest, with no gaps between them.
        if (flow < FlowDirectionTypeEither || flow > FlowDirectionTypeOther) {
            fail(NX_ERR_INVALID_ARGUMENT, "flow direction " + std::to_string(flow));
        }
        appendRecorded(session, Tag(), {{"flow", std::to_string(flow)}});
    });
}

Features::Feature* Port::AskFeature() {
    return openCall("Port::AskFeature", [&](sessionC& session) {
        const recordedDataC& data = recordedOf(session, Tag(), kPortModel);
        const std::string id = lastValue(data, "feature");
        // Searches the port's own part, since a local id has meaning only within a part. The
        // record keeps the id as text, so the candidate's number is turned into text for the
        // comparison. A search that finds nothing ends in NX_ERR_OBJECT_DEAD below.
        tag_t feature = session.nextObject(
            session.owningPart(Tag()), NULL_TAG,
            [&](const objectRecordC& record) { return std::to_string(record.localId) == id; });
        if (!feature) {
            fail(NX_ERR_OBJECT_DEAD, "the port's feature is gone");
        }
        return proxyAs<Features::Feature>(session, feature);
    });
}

void Port::SetCharacteristic(const NXString& name, double value) {
    setCharacteristic("Port::SetCharacteristic", Tag(), "real", name, recordedReal(value));
}

void Port::SetCharacteristic(const NXString& name, int value) {
    setCharacteristic("Port::SetCharacteristic", Tag(), "integer", name, std::to_string(value));
}

void Port::SetCharacteristic(const NXString& name, const NXString& value) {
    setCharacteristic("Port::SetCharacteristic", Tag(), "text", name, value.str());
}

} // namespace Routing

} // namespace NXOpen
