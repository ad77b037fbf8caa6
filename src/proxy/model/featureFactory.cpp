// The factory of NX feature proxies: the kind of proxy for any tag a representation, a
// selection or a geometry object meets, made through the table of makers.

#include "proxy/model/FeatureDefinition.h"

#include "proxy/model/featureMakers.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"

#include "NXOpen/Features/Feature.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <string>

namespace KivoCadProxies::UGNX {

namespace {

// Two tests decide the proxy: the feature tag must lead to an NXOpen Feature, and that feature's
// type text then picks the kind. The tag handed on differs by outcome: without a feature tag the
// proxy is Unknown over the object's own tag, while an object that is not a Feature gives Unknown
// over featureTag.
ProxyPtrT<cadFeatureDefinitionC> featureProxyOf(tag_t owner, tag_t tag, tag_t featureTag) {
    if (featureTag == NULL_TAG) {
        return makeFeatureProxy(featureKindE::Unknown, owner, tag);
    }
    auto* feature =
        dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(featureTag));
    if (feature == nullptr) {
        return makeFeatureProxy(featureKindE::Unknown, owner, featureTag);
    }
    return makeFeatureProxy(featureKindOfType(NXStr2Str(feature->FeatureType())), owner,
                            featureTag);
}

// The status is dropped on purpose of the preset: a call that fails without writing leaves
// NULL_TAG, which callers read as no feature.
tag_t objectFeature(tag_t object) {
    tag_t feature = NULL_TAG;
    (void)UF_MODL_ask_object_feat(object, &feature);
    return feature;
}

} // namespace

featureKindE featureKindOfType(const mzComStringC& featureType) {
    struct kindRowS {
        const char* m_type;
        featureKindE m_kind;
    };
    static constexpr kindRowS kRows[] = {
        {"DATUM_PLANE", featureKindE::Plane}, {"ABSOLUTE_DATUM_PLANE", featureKindE::Plane},
        {"DATUM_AXIS", featureKindE::Axis},   {"ABSOLUTE_DATUM_AXIS", featureKindE::Axis},
        {"DATUM_CSYS", featureKindE::Csys},   {"ABSOLUTE_DATUM_CSYS", featureKindE::Csys},
    };
    // The type text must match a whole row: "ABSOLUTE_DATUM_AXIS" gives Axis through its own row,
    // not through "DATUM_AXIS", and a text without a row ends as Unknown.
    for (const kindRowS& row : kRows) {
        if (featureType.compare(mzComStringC(row.m_type), 0) == 0) {
            return row.m_kind;
        }
    }
    return featureKindE::Unknown;
}

ProxyPtrT<cadFeatureDefinitionC> createFeatureDefinition(tag_t ownerRepresentation, tag_t tag) {
    int type = 0;
    int subtype = 0;
    if (UF_OBJ_ask_type_and_subtype(tag, &type, &subtype) != 0) {
        // Type 0 matches no case below, so a tag that cannot be queried still gets an Unknown
        // proxy over itself.
        type = 0;
    }
    switch (type) {
    case 3:
    case 5:
    case 6:
    case 9:
    case 70:
    case 134:
        // The kind stays Unknown here whatever the feature's type. The proxy holds the feature's
        // tag, so it holds NULL_TAG when no feature is found.
        return makeFeatureProxy(featureKindE::Unknown, ownerRepresentation, objectFeature(tag));
    case 63:
    case -2:
        return makeFeatureProxy(featureKindE::Component, ownerRepresentation, tag);
    case 196:
    case 197:
        return featureProxyOf(ownerRepresentation, tag, objectFeature(tag));
    case 205:
        // The tag serves as its own feature, so the type text is read from it directly.
        return featureProxyOf(ownerRepresentation, tag, tag);
    default:
        return makeFeatureProxy(featureKindE::Unknown, ownerRepresentation, tag);
    }
}

} // namespace KivoCadProxies::UGNX
