// m3dParamRuntimeClassC, a runtime class of the document, an entity of its "PRCCS" collection.
#pragma once

#include "model/param/m3dParamEntityC.h"

/// A runtime class of the document. Its nodes carry no keyword of this model and the class is not
/// registered: its scale and transform are the entity base's. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m3dParamRuntimeClassC : public m3dParamEntityC {
public:
    m3dParamRuntimeClassC() = default;
    /// Over a node (owns 0: a view), or over another view's node by the copy rule.
    using m3dParamEntityC::m3dParamEntityC;
    ~m3dParamRuntimeClassC() override = default;
};
