// The base class list of a runtime class definition ("RCBL"): its entries ("RCBE"), each naming a
// base class, and the item modifier of an entry ("RCIM"), which says whether the base is built.
#pragma once

#include "model/rc/mRCBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The item modifier of a base entry: the record is itself an integer value node; 0 (or no
/// value) means the base class is instantiated, any other value that it is not.
class mRCItemModifierC : public mRCBaseC, public metaObjIntC {
public:
    mRCItemModifierC(metaTreePtrT node, int32_t owns)
        : mRCBaseC(node, owns), metaObjIntC(node, owns) {}
    ~mRCItemModifierC() override = default;

    static mzComStringC keyword();
};

/// One base entry: NAME, the name of a base class, and its item modifier RCIM.
class mRCBaseClassDefinitionEntryC : public mRCBaseC {
public:
    mRCBaseClassDefinitionEntryC(metaTreePtrT node, int32_t owns) : mRCBaseC(node, owns) {}
    ~mRCBaseClassDefinitionEntryC() override = default;

    static mzComStringC keyword();
    /// A view (not owning) of the RCIM child, created empty when missing.
    mRCItemModifierC getItemModifier();
};

/// The base entries of a definition, in order; only children tagged "RCBE" count.
class mRCBaseClassDefinitionEntriesC
    : public metaObjKeyContainerTemplateC<mRCBaseClassDefinitionEntryC>,
      public mRCBaseC {
public:
    mRCBaseClassDefinitionEntriesC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns), mRCBaseC(node, owns) {}
    ~mRCBaseClassDefinitionEntriesC() override = default;

    static mzComStringC keyword();
    /// A view (not owning) of the i-th RCBE child; an empty view when there is none.
    mRCBaseClassDefinitionEntryC entryAt(int32_t index) const { return at(index); }
};
