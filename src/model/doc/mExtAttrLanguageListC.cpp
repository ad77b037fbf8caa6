// mExtAttrLanguageListC: the language identifiers and the per-language lookups with their
// fallbacks (see mExtAttrLanguageListC.h).

#include "model/doc/mExtAttrLanguageListC.h"

#include "model/meta/metaTreeApi.h"

namespace {

const char kDefaultLanguage[] = "default";

// The attribute of the name in the list of the language's pair; a view without node when the
// language has no pair or its list lacks the name.
mExtAttrBaseC findInLanguage(mExtAttrLanguageListC& languages, const mzComStringC& language,
                             const mzComStringC& name) {
    auto pair = languages.findPair(language);
    if (pair.hasNode() == 0) {
        return mExtAttrBaseC();
    }
    return pair.getValue().findByName(name);
}

} // namespace

mExtAttrLanguageIdentC mExtAttrLanguageIdentC::create(int32_t owns) {
    return mExtAttrLanguageIdentC(metaApi::newNamedNode(keyword()), owns);
}

mExtAttrListC getExtAttrList(metaObjectC& owner) {
    return mExtAttrListC(owner.childByKey(mExtAttrListC::keyword()), 0);
}

mExtAttrLanguageListC getLanguageList(metaObjectC& owner) {
    return mExtAttrLanguageListC(owner.childByKey(mExtAttrLanguageListC::keyword()), 0);
}

mExtAttrBaseC getLanguageAttribute(metaObjectC& owner, const mzComStringC& language,
                                   const mzComStringC& name, bool useDefault) {
    mExtAttrLanguageListC languages = getLanguageList(owner);
    mExtAttrBaseC attribute = findInLanguage(languages, language, name);
    if (attribute.hasNode() != 0 || !useDefault) {
        return attribute;
    }
    attribute = findInLanguage(languages, mzComStringC(kDefaultLanguage), name);
    if (attribute.hasNode() != 0) {
        return attribute;
    }
    return getExtAttrList(owner).findByName(name);
}

mExtAttrListC getLanguageAttributeList(metaObjectC& owner, const mzComStringC& language,
                                       bool useDefault) {
    mExtAttrLanguageListC languages = getLanguageList(owner);
    auto pair = languages.findPair(language);
    if (pair.hasNode() != 0) {
        return pair.getValue();
    }
    if (!useDefault) {
        return mExtAttrListC();
    }
    pair = languages.findPair(mzComStringC(kDefaultLanguage));
    if (pair.hasNode() != 0) {
        return pair.getValue();
    }
    return getExtAttrList(owner);
}
