// The table of feature-proxy and geometry makers (see featureMakers.h).

#include "proxy/model/featureMakers.h"

#include "proxy/features/AxisFeatureDefinition.h"
#include "proxy/features/ComponentFeatureDefinition.h"
#include "proxy/features/CsysFeatureDefinition.h"
#include "proxy/features/PlaneFeatureDefinition.h"
#include "proxy/features/UnknownFeatureDefinition.h"
#include "proxy/geometry/NXFeatureDefinitionGeometryC.h"
#include "proxy/geometry/NXModelRepresentationGeometryC.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzLogChannel.h"

namespace KivoCadProxies::UGNX {

namespace {

// The kinds' own rows, one per kind.
featureMakersS builtMakers() {
    featureMakersS rows;
    rows.m_plane = &PlaneFeatureDefinition::make;
    rows.m_axis = &AxisFeatureDefinition::make;
    rows.m_csys = &CsysFeatureDefinition::make;
    rows.m_unknown = &UnknownFeatureDefinition::make;
    rows.m_component = &ComponentFeatureDefinition::make;
    rows.m_featureGeometry = &NXFeatureDefinitionGeometryC::make;
    rows.m_representationGeometry = &NXModelRepresentationGeometryC::make;
    return rows;
}

featureMakersS& installedMakers() {
    // The table is built on the first call, so code running during static initialisation can
    // already use it. Later calls share this one object, which is why an installed table reaches
    // every maker function here.
    static featureMakersS makers = builtMakers();
    return makers;
}

void logKindNotBuilt(const char* kind) {
    MZ_LOG_ERROR(mzComStringC("feature proxy kind ") + kind + " not built");
}

// The row of a kind and the kind's name in the log line.
struct featureRowS {
    featureMakerFn m_maker;
    const char* m_name;
};

// Pairs the maker with its log name so that both come from one choice of kind. An empty row is
// passed on as a null maker, and the caller must test it before the call.
featureRowS rowOf(featureKindE kind) {
    const featureMakersS& rows = installedMakers();
    switch (kind) {
    case featureKindE::Plane:
        return {rows.m_plane, "plane"};
    case featureKindE::Axis:
        return {rows.m_axis, "axis"};
    case featureKindE::Csys:
        return {rows.m_csys, "csys"};
    case featureKindE::Component:
        return {rows.m_component, "component"};
    case featureKindE::Unknown:
        // Unknown leaves the switch to share the final return with values outside the enumeration.
        // Without a default label, compilers can warn when a new kind has no case.
        break;
    }
    return {rows.m_unknown, "unknown"};
}

} // namespace

const featureMakersS& featureMakers() {
    // The reference is to the live table, so a caller that keeps it sees rows installed later.
    return installedMakers();
}

featureMakersS installFeatureMakers(const featureMakersS& makers) {
    // This must be a copy taken before the assignment, since a reference would show the new rows.
    // Passing the returned table back to this function restores the earlier state.
    const featureMakersS previous = installedMakers();
    installedMakers() = makers;
    return previous;
}

ProxyPtrT<cadFeatureDefinitionC> makeFeatureProxy(featureKindE kind, tag_t owner, tag_t tag) {
    const featureRowS row = rowOf(kind);
    // With m_axis empty, for example, kind Axis logs "feature proxy kind axis not built" and
    // returns an empty pointer. Nothing is thrown, so callers have to allow for null.
    if (row.m_maker == nullptr) {
        logKindNotBuilt(row.m_name);
        return ProxyPtrT<cadFeatureDefinitionC>();
    }
    return row.m_maker(owner, tag);
}

ProxyPtrT<cadFeatureDefinitionGeometryC> makeFeatureGeometry(tag_t feature) {
    // The geometry makers have their own signatures and no featureKindE value, so they are read
    // from the table directly instead of through rowOf.
    const featureGeometryMakerFn maker = installedMakers().m_featureGeometry;
    if (maker == nullptr) {
        logKindNotBuilt("feature geometry");
        return ProxyPtrT<cadFeatureDefinitionGeometryC>();
    }
    return maker(feature);
}

ProxyPtrT<cadModelRepresentationGeometryC> makeRepresentationGeometry(tag_t part) {
    const representationGeometryMakerFn maker = installedMakers().m_representationGeometry;
    // The same rule as for features: an empty row is logged and answered with a null pointer, not
    // an exception.
    if (maker == nullptr) {
        logKindNotBuilt("representation geometry");
        return ProxyPtrT<cadModelRepresentationGeometryC>();
    }
    return maker(part);
}

} // namespace KivoCadProxies::UGNX
