// The twenty entity collections of a parametric document (m3dParamModelsC, ...,
// m3dParamRuntimeClassPropertiesC), each a keyed container over one collection node under
// "PDOC" whose children are the entities of one class; made from the rows of
// m3dParamCollections.def.
#pragma once

#include "model/param/m3dParamAnnotationC.h"
#include "model/param/m3dParamAnnotationInstanceC.h"
#include "model/param/m3dParamAttachmentC.h"
#include "model/param/m3dParamAttachmentInstanceC.h"
#include "model/param/m3dParamAttributeC.h"
#include "model/param/m3dParamAttributeInstanceC.h"
#include "model/param/m3dParamClassificationC.h"
#include "model/param/m3dParamClassificationEntryC.h"
#include "model/param/m3dParamClassificationEntryInstanceC.h"
#include "model/param/m3dParamClassificationValueC.h"
#include "model/param/m3dParamClassificationValueInstanceC.h"
#include "model/param/m3dParamFeatureC.h"
#include "model/param/m3dParamFeatureInstanceC.h"
#include "model/param/m3dParamFeatureVectorC.h"
#include "model/param/m3dParamFeatureVectorDescC.h"
#include "model/param/m3dParamLocationC.h"
#include "model/param/m3dParamModelC.h"
#include "model/param/m3dParamModelInstanceC.h"
#include "model/param/m3dParamRuntimeClassC.h"
#include "model/param/m3dParamRuntimeClassPropertyC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// Each collection adds only its keyword to the keyed container of its entity class. Owns bit
// and copy rule as metaObjectC; default-constructed a collection views no node. The child-node
// cache starts empty and holds its own lock.
#define PARAM_COLLECTION(noun, nouns, getter, collection, key, entity, reportsAppend)              \
    class collection : public metaObjKeyContainerTemplateC<entity> {                               \
    public:                                                                                        \
        using entityT = entity;                                                                    \
        static constexpr bool kReportsAppend = (reportsAppend) != 0;                               \
        collection() = default;                                                                    \
        collection(metaTreePtrT node, int32_t owns) : metaObjKeyContainerTemplateC(node, owns) {}  \
        ~collection() override = default;                                                          \
        static mzComStringC keyword() { return mzComStringC(key); }                                \
    };
#include "model/param/m3dParamCollections.def"
#undef PARAM_COLLECTION
