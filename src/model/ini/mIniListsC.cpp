// The INI lookups (see mIniListsC.h).

#include "model/ini/mIniListsC.h"

#include "model/meta/metaObjStrC.h"

namespace {

// The last element of the container whose value under the key equals the wanted text ignoring
// case; an empty view when none. Reading the value appends it empty where it is missing.
template <class Element, class Container>
Element findLastByValue(const Container& list, const char* valueKey, const mzComStringC& wanted) {
    for (int32_t i = list.count() - 1; i >= 0; --i) {
        Element element = list.at(i);
        const mzComStringC value = metaObjStrC(element.childByName(valueKey), 0).getString();
        if (value.compare(wanted, 0) == 0) {
            return element;
        }
    }
    return Element();
}

} // namespace

mIniSectionC mIniSectionsC::findSection(const mzComStringC& name) const {
    return findLastByValue<mIniSectionC>(*this, "NAME", name);
}

mIniEntryC mIniEntriesC::findEntry(const mzComStringC& key) const {
    return findLastByValue<mIniEntryC>(*this, "KEY", key);
}

mzComStringC mIniEntriesC::getText(const mzComStringC& key, int32_t& found) const {
    mIniEntryC entry = findEntry(key);
    found = entry.isEntry() ? 1 : 0;
    return found != 0 ? entry.getText() : mzComStringC("");
}

mzComStringC mIniEntriesC::getText(const mzComStringC& key, const mzComStringC& defaultText) const {
    int32_t found = 0;
    const mzComStringC text = getText(key, found);
    return found != 0 ? text : defaultText;
}
