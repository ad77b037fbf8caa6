// The instance property lists: the instance's own list with its lookup by name and the keywords
// (see mRCClassInstancePropertyListBaseC.h; the building is in
// mRCClassInstancePropertyListBaseC_build.cpp).

#include "model/rc/mRCClassInstancePropertyListBaseC.h"

#include "model/rc/internal/rcFields.h"

// Finds the properties of an instance by name and appends new ones, and supplies the keywords of
// the two instance lists. findProperty scans in list order and, given a kind, falls back on
// addProperty and then names the new child.
mzComStringC mRCClassInstancePropertiesC::keyword() {
    return mzComStringC("RCIPL");
}

mRCClassInstancePropertyC mRCClassInstancePropertiesC::findProperty(const mzComStringC& name,
                                                                    const mzComStringC& kind) {
    const int32_t count = mRCClassInstancePropertyListT::count();
    for (int32_t i = 0; i < count; ++i) {
        mRCClassInstancePropertyC property = at(i);
        if (rcFields::nameOf(property) == name) {
            return property;
        }
    }
    // An empty kind makes the call a pure lookup that adds no property.
    if (kind.isEmpty()) {
        return mRCClassInstancePropertyC();
    }
    mRCClassInstancePropertyC added = addProperty(kind);
    // Without this NAME the next call for the same name would miss the new child and append
    // another.
    rcFields::writeText(added, rcFields::kName, name);
    return added;
}

mRCClassInstancePropertyC mRCClassInstancePropertiesC::addProperty(const mzComStringC& kind) {
    // Existing names are not looked at, so direct callers can add duplicates; findProperty then
    // answers the first.
    return mRCClassInstancePropertyC(mRCClassInstancePropertyListT::addChild(kind), 0);
}

mzComStringC mRCClassInstanceArrayDataC::keyword() {
    return mzComStringC("RCIPAP");
}
