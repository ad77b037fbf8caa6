// The implementation templates of the feature definitions: the feature level and its kinds
// (axis, coordinate system, plane, component), each expanding its interface's table of rows
// into public thunks that call the protected hook "on" + method name through the invoker, so a
// hook's cadExceptionC reaches the script with its code, source and description.
#pragma once

#include "proxy/model/modelImplT.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"

namespace KivoCadProxies {

KV_HOOKS_LAYER(cadFeatureDefinitionHooksT, CAD_FEATURE_DEFINITION_ROWS)

/// The feature level: GetObjectType answers "cadFeatureDefinitionC" for every kind; the kind
/// is told by GetFeatureType alone. No state.
template <class I> class cadFeatureDefinitionImplT : public cadFeatureDefinitionHooksT<I> {
public:
    mzComStringC GetObjectType() override { return mzComStringC(u"cadFeatureDefinitionC"); }
};

/// A kind's level over the feature level: the kind's rows as thunks over their hooks.
#define KV_FEATURE_KIND_IMPL(NAME, ROWS)                                                           \
    template <class I> class NAME : public cadFeatureDefinitionImplT<I> {                          \
        using kvHooks = NAME;                                                                      \
                                                                                                   \
    public:                                                                                        \
        ROWS(KV_THUNK_X, KV_THUNK_S)                                                               \
                                                                                                   \
    protected:                                                                                     \
        ROWS(KV_HOOK_X, KV_HOOK_S)                                                                 \
    };

KV_FEATURE_KIND_IMPL(cadAxisFeatureDefinitionImplT, CAD_AXIS_FEATURE_DEFINITION_ROWS)
KV_FEATURE_KIND_IMPL(cadCsysFeatureDefinitionImplT, CAD_CSYS_FEATURE_DEFINITION_ROWS)
KV_FEATURE_KIND_IMPL(cadPlaneFeatureDefinitionImplT, CAD_PLANE_FEATURE_DEFINITION_ROWS)
KV_FEATURE_KIND_IMPL(cadComponentFeatureDefinitionImplT, CAD_COMPONENT_FEATURE_DEFINITION_ROWS)

} // namespace KivoCadProxies
