// mDocumentAttrC: the document's classification, kept as text and as a tree and read from either
// (see mDocumentAttrC.h).

#include "model/m2d/mDocumentAttrC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

namespace {

constexpr const char* kInfoKey = "CLASSIFICATIONINFO";

// The parsed tree of the text with its records in memory form, owning it; no node when the
// text is empty or the tree service refuses it. Only the first top-level node of the text is
// kept: a list is one node.
metaObjectC parsedList(const mzComStringC& text) {
    if (text.isEmpty()) {
        return metaObjectC();
    }
    metaObjectC parsed = metaObjectC::loadFromString(text, 1, 1);
    const metaTreePtrT root = parsed.getNodeHandle();
    for (metaTreePtrT next = metaApi::getNext(root); next != 0; next = metaApi::getNext(root)) {
        metaApi::releaseNode(metaApi::detach(next));
    }
    return parsed;
}

} // namespace

mzComStringC mDocumentAttrC::getClassificationInfo() {
    return metaObjStrC(childByName(kInfoKey), 0).getString();
}

mDocClassifyListC mDocumentAttrC::getClassifyList() {
    if (hasNode() == 0) {
        return mDocClassifyListC();
    }
    if (const metaTreePtrT child = childNamedAt(mDocClassifyListC::keyword())) {
        return mDocClassifyListC(child, 0);
    }
    metaObjectC parsed = parsedList(getClassificationInfo());
    const metaTreePtrT root = parsed.getNodeHandle();
    if (root == 0) {
        return mDocClassifyListC();
    }
    parsed.clearOwns();
    if (!parsed.hasTag(mDocClassifyListC::keyword())) {
        return mDocClassifyListC(root, 1);
    }
    if (attachNode(root, 0) == 0) {
        // Not linked: it stays the answer's own.
        return mDocClassifyListC(root, 1);
    }
    return mDocClassifyListC(root, 0);
}

void mDocumentAttrC::setClassificationInfo(const mzComStringC& text) {
    metaObjStrC(childByName(kInfoKey), 0).setString(text);
    const metaTreePtrT child = childNamedAt(mDocClassifyListC::keyword());
    if (child == 0) {
        return;
    }
    const metaObjectC parsed = parsedList(text);
    if (parsed.hasNode() == 0) {
        (void)removeChildByKey(mDocClassifyListC::keyword());
        return;
    }
    metaObjectC(child, 0).assignContent(parsed.getNodeHandle(), 1);
}

void mDocumentAttrC::setClassifyList(const mDocClassifyListC& list) {
    if (hasNode() == 0) {
        return;
    }
    if (const metaTreePtrT child = childNamedAt(mDocClassifyListC::keyword())) {
        if (list.hasNode() == 0) {
            (void)removeChildByKey(mDocClassifyListC::keyword());
        } else {
            metaObjectC(child, 0).assignContent(list.getNodeHandle(), 1);
        }
    }
    metaObjStrC(childByName(kInfoKey), 0).setString(list.toText(1, 0));
}
