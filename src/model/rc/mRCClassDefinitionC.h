// mRCClassDefinitionC, a runtime class definition ("RCCDEF"): its name, its typed properties and
// its base classes; the lookups of definitions in a definition container and the derivation test.
#pragma once

#include "model/rc/mRCBaseC.h"
#include "model/rc/mRCBaseClassDefinitionEntriesC.h"
#include "model/rc/mRCClassDefinitionPropertiesC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A class definition: NAME, the property list RCDPL and the base class list RCBL. Class names
/// are resolved in a definition container: any node whose children tagged "RCCDEF" are the
/// definitions available; the caller chooses it. Names compare exactly (case-sensitively). Owns
/// bit and copy rule as metaObjectC. Nothing here throws or logs.
class mRCClassDefinitionC : public mRCBaseC {
public:
    mRCClassDefinitionC() = default;
    mRCClassDefinitionC(metaTreePtrT node, int32_t owns) : mRCBaseC(node, owns) {}
    ~mRCClassDefinitionC() override = default;

    static mzComStringC keyword();

    /// Views (not owning) of the RCDPL and RCBL children, created empty when missing.
    mRCClassDefinitionPropertiesC getProperties();
    mRCBaseClassDefinitionEntriesC getBaseClasses();

    /// True when there is a node, it is a name node and its tag is "RCCDEF".
    bool isClassDefinition() const;
    static bool isClassDefinition(metaTreePtrT node);

    /// The number of the container's children tagged "RCCDEF".
    static int32_t countDefinitions(const metaObjectC& container);
    /// A view of the i-th such child; an empty definition when there is none.
    static mRCClassDefinitionC definitionAt(const metaObjectC& container, int32_t index);
    /// A view of the first definition whose NAME equals the name exactly; an empty definition
    /// (no node) when none does. Reading a NAME creates it empty on a definition without one.
    static mRCClassDefinitionC findDefinition(const metaObjectC& container,
                                              const mzComStringC& name);

    /// True when a base entry of this definition whose class is in the container names the
    /// base class, or its class derives from it (depth first, in entry order). Entries whose
    /// class is not in the container are passed over, even when they name the base class; the
    /// item modifier plays no part. A class met again on the chain being walked (a class that is
    /// its own base, directly or through others) or a chain deeper than 64 classes is not
    /// walked again: that branch answers false.
    bool derivesFrom(const metaObjectC& container, const mzComStringC& baseName);
};
