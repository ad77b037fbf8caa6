// Member references: their parts, their making for a connection point of a member, and their
// resolving to the member and the point (see memberReference.h).

#include "model/m3d/memberReference.h"

#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dConnectionsC.h"
#include "model/m3d/m3dDocumentContainerC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMemberDocumentC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/memberPath.h"

#include "model/meta/metaObjStrC.h"

namespace {

mzComStringC referenceSeparator() {
    return mzComStringC("@", -1);
}

// The position of the first "@"; -1 when there is none.
int32_t separatorAt(const mzComStringC& reference) {
    return reference.indexOf(referenceSeparator(), 0, 1);
}

} // namespace

mzComStringC connectionPointNameOf(const mzComStringC& reference) {
    const int32_t at = separatorAt(reference);
    return at < 0 ? mzComStringC() : reference.left(at);
}

stringPairC memberPathOf(const mzComStringC& reference) {
    const int32_t at = separatorAt(reference);
    return at < 0 ? stringPairC() : stringPairC(reference.mid(at + 1));
}

void replaceConnectionPointName(mzComStringC& reference, const mzComStringC& name) {
    const int32_t at = separatorAt(reference);
    const mzComStringC path = at < 0 ? mzComStringC() : reference.mid(at + 1);
    reference = name + referenceSeparator() + path;
}

mzComStringC& memberReferenceText(mzComStringC& out, const m3dDocumentC& assembly,
                                  const m3dDocumentContainerC& member,
                                  const mzComStringC& pointName) {
    out = mzComStringC();
    stringPairC path;
    if (!buildMemberPath(path, assembly, member)) {
        return out;
    }
    m3dDocumentC document = member.getDocument();
    if (!isPartDocument(document.object())) {
        return out;
    }
    m3dConnPointC point = document.getConnections().findByName(pointName);
    if (!point.isConnPoint()) {
        return out;
    }
    out = metaObjStrC(point.childByName("NAME"), 0).getString() + referenceSeparator() + path.first;
    return out;
}

m3dMemberC& memberOfReference(const mzComStringC& reference, m3dMemberC& member,
                              const m3dDocumentC& assembly) {
    stringPairC path = memberPathOf(reference);
    return findMemberByPath(path, member, assembly);
}

m3dConnPointC& connectionPointOfReference(const mzComStringC& reference, m3dConnPointC& point,
                                          const m3dDocumentC& assembly) {
    point = m3dConnPointC();
    m3dMemberC member;
    (void)memberOfReference(reference, member, assembly);
    const metaTreePtrT part = member.childNamedAt(m3dPartC::keyword());
    if (part == 0) {
        return point;
    }
    point = m3dPartC(part, 0).getConnections().findByName(connectionPointNameOf(reference));
    return point;
}
