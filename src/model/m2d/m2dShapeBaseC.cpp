// m2dShapeBaseC: the classification and the extended attributes of a drawing shape, and the
// item filter by classification (see m2dShapeBaseC.h).

#include "model/m2d/m2dShapeBaseC.h"

#include "model/m2d/m2dShapeAttrC.h"

#include "model/doc/mExtAttrLanguageListC.h"
#include "model/meta/metaTreeApi.h"

#include <vector>

namespace {

constexpr char kClassificationAttribute[] = "QTR_CLASSIFICATION";

// The tokens of the filter text, up to the first empty one.
std::vector<mzComStringC> filterTokens(mzComStringC rest) {
    const mzComStringC separator(",");
    std::vector<mzComStringC> tokens;
    while (true) {
        mzComStringC token;
        rest.splitFirst(token, separator);
        if (token.isEmpty()) {
            return tokens;
        }
        tokens.push_back(token);
    }
}

bool keepsItem(const std::vector<mzComStringC>& tokens, const mzComStringC& classification) {
    if (tokens.empty()) {
        return classification.isEmpty();
    }
    for (const mzComStringC& token : tokens) {
        if (classification.contains(token, 1)) {
            return true;
        }
    }
    return false;
}

} // namespace

mzComStringC& m2dShapeBaseC::getClassification(mzComStringC& classification) {
    if (m2dShapeAttrC::isShapeAttr(getNodeHandle())) {
        return m2dShapeAttrC(getNodeHandle(), 0).getClassification(classification);
    }
    classification = mzComStringC();
    if (!hasExtAttrList()) {
        return classification;
    }
    mExtAttrBaseC attribute = getExtAttrList().findByName(mzComStringC(kClassificationAttribute));
    if (metaApi::isNameNode(attribute.getNodeHandle())) {
        classification = attribute.valueString();
    }
    return classification;
}

mExtAttrListC m2dShapeBaseC::getExtAttrList() {
    return ::getExtAttrList(*this);
}

bool m2dShapeBaseC::hasExtAttrList() const {
    return hasChildNamed(mExtAttrListC::keyword()) != 0;
}

void filterByClassification(const metaObjectC& items, const mzComStringC& filter) {
    const std::vector<mzComStringC> tokens = filterTokens(filter);
    metaTreePtrT child = metaApi::getFirstChild(items.getNodeHandle());
    for (metaTreePtrT next = child != 0 ? metaApi::getNext(child) : 0; next != 0;
         next = metaApi::getNext(next)) {
        child = next;
    }
    // From the last child to the first, as removing one leaves the earlier ones where they are.
    while (child != 0) {
        const metaTreePtrT previous = metaApi::getPrevious(child);
        m2dShapeBaseC item(child, 0);
        mzComStringC classification;
        if (!keepsItem(tokens, item.getClassification(classification))) {
            // Owned once detached, so the view releases the node when it goes.
            (void)item.detach(1);
        }
        child = previous;
    }
}
