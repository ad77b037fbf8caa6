// m3dParamRuntimeClassPropertyC, a property of a runtime class of the document, an entity of its
// "PRCCPS" collection: name, type, expression and value, all texts.
#pragma once

#include "model/param/m3dParamEntityC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A property of a runtime class of the document. Its nodes carry no keyword of this model and the
/// class is not registered: its scale and transform are the entity base's. Owns bit and copy rule
/// as metaObjectC; default-constructed it views no node and owns none.
class m3dParamRuntimeClassPropertyC : public m3dParamEntityC {
public:
    m3dParamRuntimeClassPropertyC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamRuntimeClassPropertyC() override = default;

    /// PNAME, PTYPE ("S" for a text property, anything else numeric), PEXPR and PVALUE; each
    /// appended empty when missing, "" with found 0 when it holds no text.
    mzComStringC getName(int32_t* found = nullptr);
    mzComStringC getType(int32_t* found = nullptr);
    mzComStringC getExpression(int32_t* found = nullptr);
    mzComStringC getValue(int32_t* found = nullptr);
};
