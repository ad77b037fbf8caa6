// Member paths: the cursor of a member path pair, and building a member's path and finding the
// member a path selects (see memberPath.h).

#include "model/m3d/memberPath.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMembersC.h"

#include "model/meta/metaTreeApi.h"

namespace {

// A new text each time: a text kept for the process would outlive the string service.
mzComStringC pathSeparator() {
    return mzComStringC("@", -1);
}

// The position a path element gives: a whole decimal number of digits only, else 0.
int32_t positionOf(const mzComStringC& element) {
    const int32_t length = element.length();
    if (length == 0) {
        return 0;
    }
    for (int32_t i = 0; i < length; ++i) {
        const char16_t unit = element[static_cast<uint32_t>(i)].unicode();
        if (unit < u'0' || unit > u'9') {
            return 0;
        }
    }
    bool ok = false;
    const int32_t position = element.toInt(&ok);
    return ok ? position : 0;
}

// The path with the level's position added at its end (outer levels go last).
void appendPosition(mzComStringC& path, int32_t position) {
    const mzComStringC number = mzComStringC::number(position);
    path = path.isEmpty() ? number : path + pathSeparator() + number;
}

} // namespace

void memberPathRewind(stringPairC& pair) {
    pair.second = pair.first;
}

int32_t memberPathHasMore(const stringPairC& pair) {
    return pair.second.length();
}

int32_t memberPathPopLast(stringPairC& pair) {
    const int32_t at = pair.second.lastIndexOf(pathSeparator(), -1, 1);
    if (at < 0) {
        const int32_t position = positionOf(pair.second);
        pair.second = mzComStringC();
        return position;
    }
    const int32_t position = positionOf(pair.second.mid(at + 1));
    pair.second = pair.second.left(at);
    return position;
}

bool buildMemberPath(stringPairC& pair, const m3dDocumentC& assembly,
                     const m3dDocumentContainerC& member) {
    if (!assembly.isAssembly()) {
        return false;
    }
    pair.first = mzComStringC();
    mzComStringC path;
    metaTreePtrT current = member.getNodeHandle();
    while (isMemberNode(current)) {
        const metaTreePtrT level = metaApi::getParent(current);
        const int32_t index = m3dMembersC(level, 0).indexOfMember(m3dMemberC(current, 0));
        if (index < 0) {
            return false;
        }
        appendPosition(path, index + 1);
        if (!m3dAsmC(level, 0).isAssembly()) {
            return false;
        }
        if (level == assembly.getNodeHandle()) {
            pair.first = path;
            pair.second = path;
            return true;
        }
        current = metaApi::getParent(level);
    }
    return false;
}

stringPairC& memberPathOfContainer(const m3dDocumentContainerC& member, stringPairC& pair,
                                   const m3dDocumentC& assembly) {
    pair = stringPairC();
    (void)buildMemberPath(pair, assembly, member);
    return pair;
}

m3dMemberC& findMemberByPath(stringPairC& pair, m3dMemberC& member, const m3dDocumentC& assembly) {
    member = m3dMemberC();
    if (!assembly.isAssembly()) {
        return member;
    }
    metaTreePtrT level = assembly.getNodeHandle();
    for (;;) {
        const m3dMembersC members(level, 0);
        const int32_t index = memberPathPopLast(pair) - 1;
        if (index < 0 || index >= members.getMemberCount()) {
            return member;
        }
        const m3dMemberC selected = members.getMember(index);
        if (memberPathHasMore(pair) == 0) {
            member = selected;
            return member;
        }
        level = selected.childNamedAt(m3dAsmC::keyword());
        if (level == 0) {
            return member;
        }
    }
}
