// m3dParamAttributeInstanceC: the translations of its value, a dictionary under "PTRANSS" (see
// m3dParamAttributeInstanceC.h).

#include "model/param/m3dParamAttributeInstanceC.h"

#include "model/meta/metaValueValid.h"

// Keeps translations of an attribute value as language and text pairs under one child node. Every
// method goes through getTranslations, which appends that child when missing, so even counting or
// looking up can change the tree.
m3dParamTranslationsC m3dParamAttributeInstanceC::getTranslations() {
    return m3dParamTranslationsC(childByKey(m3dParamTranslationsC::keyword()), 0);
}

int32_t m3dParamAttributeInstanceC::addTranslation(const mzComStringC& language,
                                                   const mzComStringC& translation) {
    // Does not look for an existing pair: adding one language twice makes the count 2, and
    // getTranslation still answers the first text.
    m3dParamTranslationPairC pair = getTranslations().addPair();
    pair.getKey().setString(language);
    pair.getValue().setString(translation);
    return 1;
}

int32_t m3dParamAttributeInstanceC::getTranslationCount() {
    return getTranslations().countPairs();
}

mzComStringC m3dParamAttributeInstanceC::getTranslation(const mzComStringC& language) {
    m3dParamTranslationPairC pair = getTranslations().findPair(language);
    if (pair.hasNode() == 0) {
        metaValueValid = 0;
        return mzComStringC();
    }
    return pair.getValue().getString(&metaValueValid);
}
