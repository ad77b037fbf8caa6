// The three-level assembly the tests of assemblies, members, member paths and mates share, and
// the lookups of its documents and members by name.
#pragma once

#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMembersC.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <string>

namespace assemblyTestFixture {

// Assembly A: member 1 holds part P1 with the connection point CP1; then the mates; member 2
// holds assembly B, whose member 1 holds part P2 and member 2 part P3 with the point PIN1; then
// A's connection points; member 3 holds no document.
inline const char kThreeLevels[] =
    "ASSEMBLY(NAME(\"A\")"
    " MEMBER(PART(NAME(\"P1\") CONNECT(CONNPOINT(NAME(\"CP1\")))))"
    " MATES(TRANSZ(MEMBER(\"CP1@1\" \"PIN1@2@2\") VALUE(10)))"
    " MEMBER(ASSEMBLY(NAME(\"B\")"
    " MEMBER(PART(NAME(\"P2\")))"
    " MEMBER(PART(NAME(\"P3\") CONNECT(CONNPOINT(NAME(\"PIN1\")))))))"
    " CONNECT()"
    " MEMBER(MAT(1 0 0 0 0 1 0 0 0 0 1 0 5 0 0 1)))";

// The node of the document named so below the root (the root included).
inline metaTreePtrT documentNamed(const metaObjectC& root, const std::string& name) {
    return m3dTestSupport::findNamed(root.getNodeHandle(), name);
}

// The member that holds the document named so (its document's parent).
inline m3dMemberC memberOf(const metaObjectC& root, const std::string& documentName) {
    return m3dMemberC(metaApi::getParent(documentNamed(root, documentName)), 0);
}

// The third top-level member, the one without document.
inline m3dMemberC memberWithoutDocument(const metaObjectC& root) {
    return m3dMembersC(root.getNodeHandle(), 0).getMember(2);
}

} // namespace assemblyTestFixture
