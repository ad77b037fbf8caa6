// pShellBaseC and pShellVariantC: text values of shell nodes, variants made free or added under
// a node (see pShellBaseC.h, pShellVariantC.h).

#include "model/doc/pShellBaseC.h"

#include "model/doc/pShellVariantC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

// Reads and writes the string values held by named children of a node, and adds name/value
// variants below it. Both text helpers go through childByName, so reading a missing key also
// changes the tree. addVariant builds a complete free node first and uses it as the search
// pattern.
mzComStringC pShellBaseC::readText(const char* key) {
    int32_t found = 0;
    return metaObjStrC(childByName(key), 0).getString(&found);
}

void pShellBaseC::writeText(const char* key, const mzComStringC& text) {
    metaObjStrC(childByName(key), 0).setString(text);
}

pShellVariantC pShellBaseC::addVariant(const mzComStringC& name, const mzComStringC& value,
                                       bool replace) {
    if (hasNode() == 0) {
        return pShellVariantC(0, 0);
    }
    pShellVariantC made = pShellVariantC::create(1);
    made.setName(name);
    made.setValue(value);
    // Name and value must be set before this search: L=10 does not match L=20, so both stay as
    // siblings.
    const metaTreePtrT existing =
        metaApi::findMatching(childAtPosition(0), made.getNodeHandle(), 1);
    if (pShellVariantC::isVariant(existing)) {
        if (!replace) {
            // The unused new node is released when made, its owner, goes out of scope.
            return pShellVariantC(existing, 0);
        }
        removeNode(existing, 1);
    }
    return pShellVariantC(attachNode(made.getNodeHandle(), 1), 0);
}

pShellVariantC pShellVariantC::create(int32_t owns) {
    return pShellVariantC(metaApi::newNamedNode(keyword()), owns != 0 ? 1 : 0);
}

bool pShellVariantC::isVariant(metaTreePtrT node) {
    return node != 0 && metaApi::isNameNode(node) && metaApi::getTag(node) == keyword();
}
