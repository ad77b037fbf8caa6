// Reference sets of the object interface and the reference-set calls of parts.
#include "NXOpen/ReferenceSet.h"

#include "NXOpen/BasePart.h"
#include "assembly/componentOps.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

ReferenceSet* BasePart::CreateReferenceSet() {
    return openCall("BasePart::CreateReferenceSet", [&](sessionC& session) {
        return proxyAs<ReferenceSet>(
            session, createReferenceSet(session, Tag(), "", {0, 0, 0}, kIdentityMatrix, {}));
    });
}

void BasePart::DeleteReferenceSet(ReferenceSet* referenceSet) {
    openCall("BasePart::DeleteReferenceSet", [&](sessionC& session) {
        tag_t set = tagOf(referenceSet, "referenceSet");
        referenceSetData(session, set);
        if (session.owningPart(set) != Tag()) {
            fail(NX_ERR_INVALID_ARGUMENT, "the reference set belongs to another part");
        }
        session.deleteObject(set);
    });
}

std::vector<ReferenceSet*> BasePart::GetAllReferenceSets() {
    return openCall("BasePart::GetAllReferenceSets", [&](sessionC& session) {
        return proxiesAs<ReferenceSet>(session, referenceSetsOf(session, Tag()));
    });
}

void ReferenceSet::SetName(const NXString& name) {
    openCall("ReferenceSet::SetName", [&](sessionC& session) {
        checkObjectName(name.str());
        checkReferenceSetName(session, Tag(), name.str());
        session.editObject(Tag()).name = name.str();
    });
}

void ReferenceSet::AddObjectsToReferenceSet(const std::vector<NXObject*>& objects) {
    openCall("ReferenceSet::AddObjectsToReferenceSet", [&](sessionC& session) {
        addReferenceSetMembers(session, Tag(), tagsOf(objects, "object"));
    });
}

void ReferenceSet::RemoveObjectsFromReferenceSet(const std::vector<NXObject*>& objects) {
    openCall("ReferenceSet::RemoveObjectsFromReferenceSet", [&](sessionC& session) {
        removeReferenceSetMembers(session, Tag(), tagsOf(objects, "object"));
    });
}

std::vector<NXObject*> ReferenceSet::AskAllDirectMembers() {
    return openCall("ReferenceSet::AskAllDirectMembers", [&](sessionC& session) {
        return proxiesAs<NXObject>(session, referenceSetMembers(session, Tag()));
    });
}

} // namespace NXOpen
