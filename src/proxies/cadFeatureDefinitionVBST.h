// The wrapper layers of features that live in the catalogue's scripts: cadFeatureDefinitionVBST
// (the feature's own forwards) and one layer per kind.
#pragma once

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadObjectVBST.h"

namespace KivoCadProxies {

/// The cadObjectC forwards of its base, the feature's own forwards and GetObjectType asked of
/// the script; over cadFeatureDefinitionC itself the wrapper of a feature of no special kind.
template <class I> class cadFeatureDefinitionVBST : public cadObjectVBST<I> {
public:
    using cadObjectVBST<I>::cadObjectVBST;

    mzComStringC GetObjectType() override {
        return forwardToScript<mzComStringC, kvTyped>(this->m_script, "GetObjectType");
    }
    CAD_FEATURE_DEFINITION_ROWS(KV_FORWARD_X, KV_FORWARD_S)
};

/// The layer of a kind: the kind's own forwards over cadFeatureDefinitionVBST.
#define KV_FEATURE_KIND_WRAPPER(WRAPPER, ROWS)                                                     \
    template <class I> class WRAPPER : public cadFeatureDefinitionVBST<I> {                        \
    public:                                                                                        \
        using cadFeatureDefinitionVBST<I>::cadFeatureDefinitionVBST;                               \
        ROWS(KV_FORWARD_X, KV_FORWARD_S)                                                           \
    };

KV_FEATURE_KIND_WRAPPER(cadAxisFeatureDefinitionVBST, CAD_AXIS_FEATURE_DEFINITION_ROWS)
KV_FEATURE_KIND_WRAPPER(cadComponentFeatureDefinitionVBST, CAD_COMPONENT_FEATURE_DEFINITION_ROWS)
KV_FEATURE_KIND_WRAPPER(cadCsysFeatureDefinitionVBST, CAD_CSYS_FEATURE_DEFINITION_ROWS)
KV_FEATURE_KIND_WRAPPER(cadImportFeatureDefinitionVBST, CAD_IMPORT_FEATURE_DEFINITION_ROWS)
KV_FEATURE_KIND_WRAPPER(cadPlaneFeatureDefinitionVBST, CAD_PLANE_FEATURE_DEFINITION_ROWS)

} // namespace KivoCadProxies
