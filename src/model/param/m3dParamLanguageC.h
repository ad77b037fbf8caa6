// m3dParamLanguageC, the language of one translation of an attribute value ("PLANG"), the key of
// the translations dictionary.
#pragma once

#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A language text, the node's first child. Owns bit and copy rule as metaObjectC.
class m3dParamLanguageC : public metaObjStrC {
public:
    m3dParamLanguageC() = default;
    m3dParamLanguageC(metaTreePtrT node, int32_t owns) : metaObjStrC(node, owns) {}
    m3dParamLanguageC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjStrC(other, ownsOverride) {}
    ~m3dParamLanguageC() override = default;

    /// "PLANG", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PLANG"); }
    /// A language over a new free "PLANG" node that belongs to no tree, owning it when the flag
    /// is set.
    static m3dParamLanguageC createKey(int32_t owns) {
        return m3dParamLanguageC(createKeyNode(keyword(), 0).getNodeHandle(), owns);
    }
};
