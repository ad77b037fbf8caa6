// mDocClassifyIdInfoC: the fields of a class membership and its lookups by class and by
// variable (see mDocClassifyIdInfoC.h).

#include "model/doc/mDocClassifyIdInfoC.h"

#include "model/doc/mDocClassifyVarListC.h"

#include "model/meta/metaObjStrC.h"

namespace {

// Gives access to one class membership: its ids, its parent classes and the values of its
// variables. The value lookups by name and by id both end in getVariableValueBy, which searches
// the variable list and falls back to the caller's default. Field reads may append missing
// children, so the lookups test for a node first and are not const.
constexpr const char* kClassIdKey = "CLASSID";
constexpr const char* kInstIdKey = "INSTID";

} // namespace

mzComStringC mDocClassifyIdInfoC::getClassId() {
    return metaObjStrC(childByName(kClassIdKey), 0).getString();
}

mzComStringC mDocClassifyIdInfoC::getInstId() {
    return metaObjStrC(childByName(kInstIdKey), 0).getString();
}

void mDocClassifyIdInfoC::setClassId(const mzComStringC& classId) {
    metaObjStrC(childByName(kClassIdKey), 0).setString(classId);
}

void mDocClassifyIdInfoC::setInstId(const mzComStringC& instId) {
    metaObjStrC(childByName(kInstIdKey), 0).setString(instId);
}

mDocClassifyIdInfoParentListC mDocClassifyIdInfoC::getParentList() {
    return mDocClassifyIdInfoParentListC(childByKey(mDocClassifyIdInfoParentListC::keyword()), 0);
}

mDocClassifyVarListC mDocClassifyIdInfoC::getVarList() {
    // The list's constructor finds or appends the child itself, unlike getParentList, which looks
    // it up by key here.
    return mDocClassifyVarListC(*this);
}

bool mDocClassifyIdInfoC::matchesClass(const mzComStringC& classId) {
    if (hasNode() == 0) {
        return false;
    }
    // The membership's own class is compared first; a hit returns before getParentList could
    // append an empty parent list.
    if (getClassId() == classId) {
        return true;
    }
    // A membership of class "B" with parents "A" and "R" matches "B", "A" and "R"; indexOfString
    // gives 0 for "A", so 0 must count as a hit.
    return getParentList().indexOfString(classId) >= 0;
}

mzComStringC mDocClassifyIdInfoC::getVariableValueBy(const mzComStringC& fieldTag,
                                                     const mzComStringC& fieldValue,
                                                     const mzComStringC& defaultValue) {
    if (hasNode() == 0) {
        return defaultValue;
    }
    mDocClassifyVarInfoC variable = getVarList().findVariable(fieldTag, fieldValue);
    // This covers both a search without a hit and a hit on a node of another kind; either one
    // yields the default.
    if (!mDocClassifyVarListC::isVarInfo(variable)) {
        return defaultValue;
    }
    // From here the default no longer applies: a variable that exists with an empty value answers
    // the empty text.
    return variable.getValue();
}

mzComStringC mDocClassifyIdInfoC::getVariableValue(const mzComStringC& name,
                                                   const mzComStringC& defaultValue) {
    return getVariableValueBy(mDocClassifyVarInfoC::varNameKeyword(), name, defaultValue);
}

mzComStringC mDocClassifyIdInfoC::getVariableValueById(const mzComStringC& id,
                                                       const mzComStringC& defaultValue) {
    return getVariableValueBy(mDocClassifyVarInfoC::varIdKeyword(), id, defaultValue);
}

mDocClassifyVarInfoC mDocClassifyIdInfoC::getVariable(const mzComStringC& name) {
    return getVarList().findVariable(mDocClassifyVarInfoC::varNameKeyword(), name);
}
