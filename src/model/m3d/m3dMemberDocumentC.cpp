// m3dMemberDocumentC: the climb to the outermost document and the part test (see
// m3dMemberDocumentC.h).

#include "model/m3d/m3dMemberDocumentC.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dPartC.h"

#include "model/meta/metaTreeApi.h"

m3dAsmC m3dMemberDocumentC::getTopDocument() const {
    metaTreePtrT current = getNodeHandle();
    while (current != 0) {
        const metaTreePtrT owner = metaApi::getParent(current);
        if (!isMemberNode(owner)) {
            break;
        }
        current = metaApi::getParent(owner);
    }
    return m3dAsmC(current, 0);
}

bool isPartDocument(const metaObjectC& object) {
    return object.hasTag(m3dPartC::keyword()) != 0;
}
