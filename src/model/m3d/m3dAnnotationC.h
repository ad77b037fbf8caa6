// m3dAnnotationC, an annotation of a part, an assembly or a feature.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An annotation of any kind; its scale and transform reach the class registered for its tag
/// (an annotation without class, such as "ANNOTATIONFEAT", answers 0 and stays as it is). Owns bit
/// and copy rule as metaObjectC; default-constructed it views no node and owns none.
class m3dAnnotationC : public m3dGeomOpBaseC {
public:
    m3dAnnotationC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dAnnotationC(const metaObjectC& other, int32_t ownsOverride)
        : m3dGeomOpBaseC(other, ownsOverride) {}
    ~m3dAnnotationC() override = default;

    /// The string of "FACD" (appended empty when missing), the text form of the runtime-class
    /// instance the annotation carries (annotationPayload.h reads it back); "" when the child
    /// holds no string or the façade is empty (found, when given, is then 0).
    mzComStringC getFacdString(int32_t* found = nullptr);
    /// Writes the text as the string of "FACD" (appended when missing); nothing for an empty
    /// façade.
    void setFacdString(const mzComStringC& text);
};
