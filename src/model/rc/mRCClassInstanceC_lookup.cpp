// The lookups of an instance: collecting its properties with its bases', finding a property and
// finding a base instance by name, each searching a class before its bases (see
// mRCClassInstanceC.h).

#include "model/rc/mRCClassInstanceC.h"

#include "model/rc/internal/rcFields.h"
#include "model/rc/internal/rcNestingChainC.h"
#include "model/rc/mRCClassInstanceBaseClassesC.h"
#include "model/rc/mRCClassInstancePropertyListBaseC.h"

namespace {

// Searches an instance and its nested base instances depth first, own records before those of the
// bases. Each search starts with a fresh rcNestingChainC and passes it down a recursive helper,
// whose scope object ends the descent when the chain refuses a node. collect gathers into the
// caller's list and asks holdsName first, so a property hides a later one of the same name; find
// and findBase stop at the first hit. Only find can ignore case, and it expects its search texts
// already lower-cased.
bool holdsName(pageMemC<mRCClassInstancePropertyC>& list, const mzComStringC& name) {
    for (uint64_t i = 0; i < list.count(); ++i) {
        if (rcFields::nameOf(list.at(i)) == name) {
            return true;
        }
    }
    return false;
}

// An instance with properties a and b and a base with b and c gives a, b, c, where b is the
// instance's own. Entries the caller left in the list count as well: if it already holds c, the
// base's c is not added. Names are compared exactly here, so "Width" and "width" are both kept.
void collect(mRCClassInstanceC& instance, pageMemC<mRCClassInstancePropertyC>& list,
             const mzComStringC& stopClass, bool includeStop, rcNestingChainC& chain) {
    // The scope lives until the function returns, so it spans the recursion into the bases below.
    const rcNestingScopeC scope(chain, instance.getNodeHandle());
    if (!scope.entered()) {
        return;
    }
    const mzComStringC name = rcFields::nameOf(instance);
    const bool isStop = name == stopClass;
    // An excluded stop instance ends this branch before its properties are read; sibling bases are
    // still visited by the caller's loop.
    if (isStop && !includeStop) {
        return;
    }
    mRCClassInstancePropertiesC properties = instance.getProperties();
    // One count is enough, because the loop appends to the caller's list and not to these
    // properties.
    const int32_t count = properties.mRCClassInstancePropertyListT::count();
    for (int32_t i = 0; i < count; ++i) {
        mRCClassInstancePropertyC property = properties.propertyAt(i);
        if (!holdsName(list, rcFields::nameOf(property))) {
            list.append(property);
        }
    }
    // An included stop instance has given its own properties by now, but its bases stay out in
    // either case.
    if (isStop) {
        return;
    }
    mRCClassInstanceBaseClassesC bases = instance.getBaseClasses();
    const int32_t baseCount = bases.count();
    for (int32_t i = 0; i < baseCount; ++i) {
        mRCClassInstanceC base = bases.instanceAt(i);
        collect(base, list, stopClass, includeStop, chain);
    }
}

// The record's NAME, lower-cased when the search ignores case.
mzComStringC comparedName(metaObjectC& record, bool caseSensitive) {
    // The record is not const because reading NAME may create it.
    mzComStringC name = rcFields::nameOf(record);
    if (!caseSensitive) {
        name.makeLower();
    }
    return name;
}

// The search of findProperty with the name and stop class already lower-cased when it ignores
// case.
mRCClassInstancePropertyC find(mRCClassInstanceC& instance, const mzComStringC& name,
                               const mzComStringC& stopClass, bool includeStop, bool caseSensitive,
                               rcNestingChainC& chain) {
    const rcNestingScopeC scope(chain, instance.getNodeHandle());
    if (!scope.entered()) {
        return mRCClassInstancePropertyC();
    }
    // Both sides must have the same case treatment: without the lowering in findProperty, a stop
    // class "Base" would never equal the "base" computed here, and the search would run on past
    // it.
    const bool isStop = comparedName(instance, caseSensitive) == stopClass;
    if (isStop && !includeStop) {
        return mRCClassInstancePropertyC();
    }
    mRCClassInstancePropertiesC properties = instance.getProperties();
    // Counted again after each property.
    for (int32_t i = 0; i < properties.mRCClassInstancePropertyListT::count(); ++i) {
        mRCClassInstancePropertyC property = properties.propertyAt(i);
        if (comparedName(property, caseSensitive) == name) {
            return property;
        }
    }
    // Reached only when the included stop instance has no match of its own; its bases are not
    // searched.
    if (isStop) {
        return mRCClassInstancePropertyC();
    }
    mRCClassInstanceBaseClassesC bases = instance.getBaseClasses();
    const int32_t baseCount = bases.count();
    for (int32_t i = 0; i < baseCount; ++i) {
        mRCClassInstanceC base = bases.instanceAt(i);
        mRCClassInstancePropertyC found =
            find(base, name, stopClass, includeStop, caseSensitive, chain);
        // A miss comes back as a property without node and so has no name, which sends the search
        // on to the next base.
        if (found.hasName() != 0) {
            return found;
        }
    }
    return mRCClassInstancePropertyC();
}

mRCClassInstanceC findBase(mRCClassInstanceC& instance, const mzComStringC& className,
                           rcNestingChainC& chain) {
    const rcNestingScopeC scope(chain, instance.getNodeHandle());
    if (!scope.entered()) {
        return mRCClassInstanceC();
    }
    // The instance itself is tested before its bases, so asking for its own class name answers a
    // view of it. The comparison is exact, including case.
    if (rcFields::nameOf(instance) == className) {
        // The view must not own the node, even when the instance does, or the tree would be
        // released twice.
        return mRCClassInstanceC(instance.getNodeHandle(), 0);
    }
    mRCClassInstanceBaseClassesC bases = instance.getBaseClasses();
    for (int32_t i = 0; i < bases.count(); ++i) {
        mRCClassInstanceC base = bases.instanceAt(i);
        mRCClassInstanceC found = findBase(base, className, chain);
        // A miss is an instance without node, which fails this test.
        if (found.isClassInstance()) {
            return found;
        }
    }
    return mRCClassInstanceC();
}

} // namespace

void mRCClassInstanceC::collectProperties(pageMemC<mRCClassInstancePropertyC>& list,
                                          const mzComStringC& stopClass, bool includeStop) {
    rcNestingChainC chain;
    collect(*this, list, stopClass, includeStop, chain);
}

void mRCClassInstanceC::collectProperties(pageMemC<mRCClassInstancePropertyC>& list) {
    collectProperties(list, mzComStringC(), true);
}

mRCClassInstancePropertyC mRCClassInstanceC::findProperty(const mzComStringC& name,
                                                          const mzComStringC& stopClass,
                                                          bool includeStop, bool caseSensitive) {
    // The parameters are const and makeLower changes its text in place, so the lowering works on
    // local copies. With caseSensitive false, "Width" is searched as "width" and matches a stored
    // "WIDTH".
    mzComStringC searched = name;
    mzComStringC stop = stopClass;
    if (!caseSensitive) {
        searched.makeLower();
        stop.makeLower();
    }
    // Each call needs its own chain, as it records the nesting of this one search.
    rcNestingChainC chain;
    return find(*this, searched, stop, includeStop, caseSensitive, chain);
}

mRCClassInstancePropertyC mRCClassInstanceC::findProperty(const mzComStringC& name,
                                                          bool caseSensitive) {
    return findProperty(name, mzComStringC(), true, caseSensitive);
}

mRCClassInstanceC mRCClassInstanceC::findBaseInstance(const mzComStringC& className) {
    rcNestingChainC chain;
    return findBase(*this, className, chain);
}
