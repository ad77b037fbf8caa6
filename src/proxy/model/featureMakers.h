// The table of makers through which the feature factory and the two geometry makers construct
// the NX feature proxies and geometry collections: one row per proxy kind, filled by the
// classes of those kinds. A kind whose row is empty makes nothing: a null pointer and the log
// line "feature proxy kind <kind> not built".
#pragma once

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"

#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// A new feature proxy of one kind over (owner representation tag, feature or object tag).
using featureMakerFn = ProxyPtrT<cadFeatureDefinitionC> (*)(tag_t owner, tag_t tag);
/// A new geometry collection over a feature tag or a part tag.
using featureGeometryMakerFn = ProxyPtrT<cadFeatureDefinitionGeometryC> (*)(tag_t feature);
using representationGeometryMakerFn = ProxyPtrT<cadModelRepresentationGeometryC> (*)(tag_t part);

/// The rows, one per kind; every kind's class fills its row at load time, and only a test
/// installs an empty one.
struct featureMakersS {
    featureMakerFn m_plane = nullptr;
    featureMakerFn m_axis = nullptr;
    featureMakerFn m_csys = nullptr;
    featureMakerFn m_unknown = nullptr;
    featureMakerFn m_component = nullptr;
    featureGeometryMakerFn m_featureGeometry = nullptr;
    representationGeometryMakerFn m_representationGeometry = nullptr;
};

/// The rows in use. NX's thread.
const featureMakersS& featureMakers();
/// Puts rows in place (the kinds' classes at load time; tests); answers the rows before.
featureMakersS installFeatureMakers(const featureMakersS& makers);

/// The kinds the factory tells apart, each made through its row.
enum class featureKindE { Plane, Axis, Csys, Unknown, Component };
/// A new proxy of the kind through its row; null and the log line when the row is empty.
ProxyPtrT<cadFeatureDefinitionC> makeFeatureProxy(featureKindE kind, tag_t owner, tag_t tag);

/// A new geometry collection of one NX feature through its row (null and the log line when the
/// row is empty).
ProxyPtrT<cadFeatureDefinitionGeometryC> makeFeatureGeometry(tag_t feature);
/// A new geometry collection of all solid bodies of a part through its row (null and the log
/// line when the row is empty).
ProxyPtrT<cadModelRepresentationGeometryC> makeRepresentationGeometry(tag_t part);

} // namespace KivoCadProxies::UGNX
