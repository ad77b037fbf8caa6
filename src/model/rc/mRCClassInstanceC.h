// mRCClassInstanceC, a runtime class instance ("RCCINS"): the class name, one value per property
// of its class and one nested instance per instantiated base class; built from definitions and
// read through lookups by name.
#pragma once

#include "model/rc/mRCBaseC.h"

#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mRCClassDefinitionC;
class mRCClassInstanceBaseClassesC;
class mRCClassInstancePropertiesC;
class mRCClassInstancePropertyC;

/// An instance: NAME, the property values RCIPL and the base instances RCCIBC (present only
/// when a base was instantiated). Inherited properties are reached through the nested base
/// instances by the lookups, which search a class before its bases. Owns bit and copy rule as
/// metaObjectC; an owning instance releases its tree when it ends. The accessors, the builders and
/// the lookups create NAME, RCIPL and RCCIBC empty when they read them and they are missing;
/// hasBaseClasses and isClassInstance create nothing.
class mRCClassInstanceC : public mRCBaseC {
public:
    mRCClassInstanceC() = default;
    mRCClassInstanceC(metaTreePtrT node, int32_t owns) : mRCBaseC(node, owns) {}
    ~mRCClassInstanceC() override = default;

    static mzComStringC keyword();
    /// An instance over a new free node tagged "RCCINS" (under no parent), owning it when owns
    /// is set; otherwise the caller hands the node on (attaches or releases it).
    static mRCClassInstanceC newFreeInstance(int32_t owns);

    // ---- records (mRCClassInstanceC.cpp) --------------------------------------------------
    /// Views (not owning) of the RCIPL and RCCIBC children, created empty when missing.
    mRCClassInstancePropertiesC getProperties();
    mRCClassInstanceBaseClassesC getBaseClasses();
    /// True when an RCCIBC child exists.
    bool hasBaseClasses() const;
    /// The RCCIBC child (created) takes the content of the other façade's node.
    void setBaseClasses(const metaObjectC& other);
    /// True when there is a node, it is a name node and its tag is "RCCINS".
    bool isClassInstance() const;
    static bool isClassInstance(metaTreePtrT node);

    // ---- building (mRCClassInstanceC_build.cpp) -------------------------------------------
    /// Fills this instance from the definition: NAME, then the properties (as
    /// mRCClassInstancePropertyListBaseC::buildFromDefinition), then one nested base instance
    /// per base entry whose item modifier is 0 or absent and whose class is in the container,
    /// in entry order, each built the same way. Entries of classes not in the container are
    /// passed over; RCCIBC is created only for the first base built. Nothing is removed first.
    /// A base or class property leading back to a class being built, or a nesting deeper than
    /// 64 levels, is left out and its class name logged once per build. Nothing on a façade
    /// without node.
    void buildFromDefinition(mRCClassDefinitionC& definition, const metaObjectC& container);
    /// Builds a new instance of the class named in the container: false, with the output
    /// untouched, when the container has no such definition (or the class leads back to
    /// itself); otherwise the output owns a new free "RCCINS" node built from the definition
    /// (a node it owned before is released) and true is answered.
    static bool createClassInstance(const metaObjectC& container, const mzComStringC& className,
                                    mRCClassInstanceC& out);

    // ---- lookups (mRCClassInstanceC_lookup.cpp) -------------------------------------------
    /// Appends views of this instance's properties and then of its base instances' (depth
    /// first, own before base) to the list; a property whose NAME the list already holds is
    /// left out. Nothing from an instance whose NAME is the stop class unless includeStop is
    /// set, and never anything from the bases of such an instance. Instances nested deeper
    /// than 64 levels are not visited.
    void collectProperties(pageMemC<mRCClassInstancePropertyC>& list, const mzComStringC& stopClass,
                           bool includeStop);
    /// The same with the empty stop class, included.
    void collectProperties(pageMemC<mRCClassInstancePropertyC>& list);
    /// A view of the first property named so, searched in this instance and then in its base
    /// instances (depth first), with the stop class as collectProperties; not case-sensitive
    /// compares lower-cased names. A property without node when there is none.
    mRCClassInstancePropertyC findProperty(const mzComStringC& name, const mzComStringC& stopClass,
                                           bool includeStop, bool caseSensitive);
    /// The same with the empty stop class, included.
    mRCClassInstancePropertyC findProperty(const mzComStringC& name, bool caseSensitive);
    /// A view (not owning) of this instance when its NAME is the class name, else of the first
    /// base instance (depth first) whose NAME is; an empty instance when there is none.
    mRCClassInstanceC findBaseInstance(const mzComStringC& className);
};
