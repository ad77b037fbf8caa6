// The list containers: all children by position, and the string list (see
// metaObjListContainerC.h).

#include "model/meta/metaObjListContainerC.h"

#include "model/meta/internal/tokenChainC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/metaValueValid.h"

// ---- metaObjListContainerC -------------------------------------------------------------------

metaObjListContainerC& metaObjListContainerC::operator=(const metaObjListContainerC& source) {
    metaObjectC::operator=(source);
    // The base assignment may have put another node behind this façade, so positions remembered
    // for the old one must go after it, not before.
    m_cache.invalidate();
    return *this;
}

int32_t metaObjListContainerC::count() const {
    // An empty façade passes node 0 to the cache and gets 0 back, which last(), padStrings() and
    // the point readers build on.
    return m_cache.count(getNodeHandle());
}

metaTreePtrT metaObjListContainerC::childAt(int32_t index, int32_t* found) const {
    const metaTreePtrT child = m_cache.childAt(getNodeHandle(), index);
    foundCell(found) = child != 0 ? 1 : 0;
    return child;
}

metaTreePtrT metaObjListContainerC::first() const {
    return m_cache.childAt(getNodeHandle(), 0);
}

metaTreePtrT metaObjListContainerC::last() const {
    const int32_t n = count();
    // The test keeps an empty list from asking for index -1; with three children the index asked
    // for is 2.
    return n > 0 ? m_cache.childAt(getNodeHandle(), n - 1) : 0;
}

int32_t metaObjListContainerC::indexOf(metaTreePtrT node) const {
    if (node == 0) {
        return -1;
    }
    // This walks the sibling chain and leaves the cache alone, so the cost grows with the
    // position. Children of any tag are counted, which makes the result a valid argument for
    // childAt: among A, B, C the node C passes 0 and 1 and gives 2.
    int32_t index = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        if (child == node) {
            return index;
        }
        ++index;
    }
    return -1;
}

mzComStringC metaObjListContainerC::tagAt(int32_t index, int32_t* found) const {
    const metaTreePtrT child = m_cache.childAt(getNodeHandle(), index);
    const bool named = metaApi::isNameNode(child);
    foundCell(found) = named ? 1 : 0;
    return named ? metaApi::getTag(child) : mzComStringC();
}

void metaObjListContainerC::setTagAt(int32_t index, const mzComStringC& tag, int32_t* done) {
    const metaTreePtrT child = m_cache.childAt(getNodeHandle(), index);
    // The && order matters: setTag runs just for a child that exists, and its own answer decides
    // the flag.
    foundCell(done) = child != 0 && metaApi::setTag(child, tag) ? 1 : 0;
}

// ---- metaObjListStrContainerC ----------------------------------------------------------------

mzComStringC metaObjListStrContainerC::stringAt(int32_t index, int32_t* found) const {
    const metaTreePtrT child = childAt(index);
    const bool isText = metaApi::isString(child);
    // Written after childAt, which was called without a flag and so has already set the scratch
    // cell for mere presence. This later write makes the cell tell whether the child is a string.
    foundCell(found) = isText ? 1 : 0;
    return isText ? metaApi::getString(child) : mzComStringC();
}

void metaObjListStrContainerC::setStringAt(int32_t index, const mzComStringC& text, int32_t* done) {
    const metaTreePtrT child = childAt(index);
    foundCell(done) = metaApi::isString(child) && metaApi::setString(child, text) ? 1 : 0;
}

int32_t metaObjListStrContainerC::indexOfString(const mzComStringC& text) const {
    int32_t index = 0;
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isString(child) && metaApi::getString(child) == text) {
            return index;
        }
        // Counts children that are no strings too, so the result fits stringAt and setStringAt:
        // for a number, "a", "b", the text "b" is at 2.
        ++index;
    }
    return -1;
}

pageMemC<mzComStringC> metaObjListStrContainerC::allStrings() const {
    pageMemC<mzComStringC> texts;
    for (metaTreePtrT child = metaApi::getFirstChild(getNodeHandle()); child != 0;
         child = metaApi::getNext(child)) {
        // The entry is appended before the kind is tested, so entry i belongs to child i even when
        // some children are no strings.
        mzComStringC& text = texts.append();
        if (metaApi::isString(child)) {
            text = metaApi::getString(child);
        }
    }
    return texts;
}

void metaObjListStrContainerC::appendString(const mzComStringC& text) {
    if (hasNode() == 0) {
        return;
    }
    tokenChainC chain;
    chain.add(metaApi::newStringToken(text));
    (void)chain.appendTo(getNodeHandle()); // a refused token is released with the builder
}

void metaObjListStrContainerC::padStrings(int32_t n, const mzComStringC& text) {
    if (hasNode() == 0) {
        return;
    }
    tokenChainC chain;
    // count() is read once, before anything is attached, and includes children of any kind. With 3
    // children and n = 5 the loop runs for 3 and 4 and adds two tokens; with n = 3 or less it adds
    // none.
    for (int32_t i = count(); i < n; ++i) {
        chain.add(metaApi::newStringToken(text));
    }
    (void)chain.appendTo(getNodeHandle());
}

void metaObjListStrContainerC::setStrings(const pageMemC<mzComStringC>& texts) {
    if (hasNode() == 0) {
        return;
    }
    // Removal comes first because appendTo adds behind whatever children are left. An empty texts
    // therefore just clears the list.
    removeChildren();
    tokenChainC chain;
    for (uint64_t i = 0; i < texts.count(); ++i) {
        chain.add(metaApi::newStringToken(texts.at(i)));
    }
    (void)chain.appendTo(getNodeHandle());
}
