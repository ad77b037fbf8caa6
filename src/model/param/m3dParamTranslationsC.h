// m3dParamTranslationsC, the translations of an attribute value ("PTRANSS"): a dictionary of
// "PAIR" children from a language ("PLANG") to the translated text ("PTRANS").
#pragma once

#include "model/param/m3dParamLanguageC.h"
#include "model/param/m3dParamTranslationC.h"

#include "model/meta/metaObjDictTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One translation: its language and its text.
using m3dParamTranslationPairC = metaObjDictPairTemplateC<m3dParamLanguageC, m3dParamTranslationC>;

/// The dictionary. Pairs keep the order they were added in and a language may occur more than
/// once (lookups find the first); children of other tags are neither counted nor matched.
/// Languages match when the tree service finds the two language nodes equal, case-sensitively.
/// Owns bit and copy rule as metaObjectC; the child-node cache starts empty.
class m3dParamTranslationsC : public metaObjDictTemplateC<m3dParamLanguageC, m3dParamTranslationC> {
public:
    m3dParamTranslationsC() = default;
    m3dParamTranslationsC(metaTreePtrT node, int32_t owns) : metaObjDictTemplateC(node, owns) {}
    ~m3dParamTranslationsC() override = default;

    /// "PTRANSS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PTRANSS"); }
};
