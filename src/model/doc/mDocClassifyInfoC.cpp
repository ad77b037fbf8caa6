// mDocClassifyInfoC: the name, the id list and the lookups by class id of a scheme (see
// mDocClassifyInfoC.h).

#include "model/doc/mDocClassifyInfoC.h"

#include "model/doc/mDocClassifyIdListC.h"

#include "model/meta/metaObjStrC.h"

namespace {

// Looks up the memberships of a classification scheme by class id. getIdInfosFor collects every
// membership that matches directly or through a parent class, and getIdInfoAt and findIdInfo both
// select from that result. The result is gathered anew on each call, so repeated calls by index
// scan the whole id list each time.
constexpr const char* kNameKey = "NAME";

} // namespace

mzComStringC mDocClassifyInfoC::getName() {
    return metaObjStrC(childByName(kNameKey), 0).getString();
}

void mDocClassifyInfoC::setName(const mzComStringC& name) {
    metaObjStrC(childByName(kNameKey), 0).setString(name);
}

mDocClassifyIdListC mDocClassifyInfoC::getIdList() {
    return mDocClassifyIdListC(*this);
}

pageMemC<mDocClassifyIdInfoC> mDocClassifyInfoC::getIdInfosFor(const mzComStringC& classId) {
    pageMemC<mDocClassifyIdInfoC> found;
    // Returning early keeps the scheme without a node away from the id list lookup.
    if (hasNode() == 0) {
        return found;
    }
    const mDocClassifyIdListC idList = getIdList();
    for (int32_t i = 0; i < idList.idInfoCount(); ++i) {
        mDocClassifyIdInfoC idInfo = idList.idInfoAt(i);
        if (idInfo.matchesClass(classId)) {
            // Matches keep child order, which getIdInfoAt and findIdInfo depend on.
            found.append(idInfo);
        }
    }
    return found;
}

mDocClassifyIdInfoC mDocClassifyInfoC::getIdInfoAt(const mzComStringC& classId, int32_t index) {
    const pageMemC<mDocClassifyIdInfoC> found = getIdInfosFor(classId);
    // The index counts matches, not children: with classes "A", "B", "A", index 1 for "A" is the
    // third membership and index 2 gives an empty view. The sign is tested before the cast, which
    // would turn -1 into a huge number.
    if (index < 0 || static_cast<uint64_t>(index) >= found.count()) {
        return mDocClassifyIdInfoC();
    }
    return found.at(static_cast<uint64_t>(index));
}

mDocClassifyIdInfoC mDocClassifyInfoC::findIdInfo(const mzComStringC& classId,
                                                  const mzComStringC& fieldTag,
                                                  const mzComStringC& fieldValue,
                                                  const mzComStringC& wanted) {
    pageMemC<mDocClassifyIdInfoC> found = getIdInfosFor(classId);
    for (uint64_t i = 0; i < found.count(); ++i) {
        mDocClassifyIdInfoC& idInfo = found.at(i);
        // The default is the empty text, so an empty wanted value also matches a membership that
        // lacks the variable.
        if (idInfo.getVariableValueBy(fieldTag, fieldValue, mzComStringC()) == wanted) {
            return idInfo;
        }
    }
    return mDocClassifyIdInfoC();
}
