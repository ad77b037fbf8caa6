// The typed identifier lists of a parametric document (m3dParamAnnotationReferencesC, ...,
// m3dParamRuntimeClassPropertyReferencesC), one class per list keyword of
// m3dParamReferences.def.
#pragma once

#include "model/meta/metaObjListValContainerT.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// Each list adds only its keyword to the list of identifiers: every child counts, whatever its
// tag, read as a number truncated toward zero (see metaObjListValContainerT). Owns bit and copy
// rule as metaObjectC; the child-node cache starts empty and holds its own lock.
#define PARAM_SINGLE_REFERENCE(owner, noun, key)
#define PARAM_REFERENCE_LIST(noun, key, listClass) PARAM_OWN_REFERENCE_LIST(key, listClass)
#define PARAM_OWN_REFERENCE_LIST(key, listClass)                                                   \
    class listClass : public metaObjListValContainerT<int32_t> {                                   \
    public:                                                                                        \
        listClass() = default;                                                                     \
        listClass(metaTreePtrT node, int32_t owns) : metaObjListValContainerT(node, owns) {}       \
        ~listClass() override = default;                                                           \
        static mzComStringC keyword() { return mzComStringC(key); }                                \
    };
#include "model/param/m3dParamReferences.def"
#undef PARAM_OWN_REFERENCE_LIST
#undef PARAM_REFERENCE_LIST
#undef PARAM_SINGLE_REFERENCE
