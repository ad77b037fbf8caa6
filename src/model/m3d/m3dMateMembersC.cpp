// m3dMateMembersC: reading and writing the two member references of a mate (see
// m3dMateMembersC.h).

#include "model/m3d/m3dMateMembersC.h"

#include "model/m3d/m3dMemberC.h"
#include "model/m3d/memberReference.h"

namespace {

constexpr int32_t kReferenceCount = 2;

} // namespace

int32_t m3dMateMembersC::getReferenceTexts(mzComStringC& first, mzComStringC& second) const {
    first = stringAt(0);
    second = stringAt(1);
    return 1;
}

int32_t m3dMateMembersC::getMemberReferences(stringPairC& first, stringPairC& second) const {
    if (!isMemberNode(*this)) {
        return 0;
    }
    first = memberPathOf(stringAt(0));
    second = memberPathOf(stringAt(1));
    return 1;
}

int32_t m3dMateMembersC::getConnectionPointNames(mzComStringC& first, mzComStringC& second) const {
    if (!isMemberNode(*this)) {
        return 0;
    }
    first = connectionPointNameOf(stringAt(0));
    second = connectionPointNameOf(stringAt(1));
    return 1;
}

int32_t m3dMateMembersC::setReferenceTexts(const mzComStringC& first, const mzComStringC& second) {
    padStrings(kReferenceCount, mzComStringC());
    setStringAt(0, first);
    setStringAt(1, second);
    return 1;
}

int32_t m3dMateMembersC::renameConnectionPoints(const mzComStringC& first,
                                                const mzComStringC& second) {
    if (!isMemberNode(*this)) {
        return 0;
    }
    mzComStringC firstText = stringAt(0);
    mzComStringC secondText = stringAt(1);
    replaceConnectionPointName(firstText, first);
    replaceConnectionPointName(secondText, second);
    return setReferenceTexts(firstText, secondText);
}
