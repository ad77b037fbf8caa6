// m3dParamTranslationC, the translated text of an attribute value in one language ("PTRANS"), the
// value of the translations dictionary.
#pragma once

#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A translated text, the node's first child. Owns bit and copy rule as metaObjectC.
class m3dParamTranslationC : public metaObjStrC {
public:
    m3dParamTranslationC() = default;
    m3dParamTranslationC(metaTreePtrT node, int32_t owns) : metaObjStrC(node, owns) {}
    ~m3dParamTranslationC() override = default;

    /// "PTRANS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PTRANS"); }
};
