// The base class list of a definition: the keywords of its records and the item modifier of an
// entry (see mRCBaseClassDefinitionEntriesC.h).

#include "model/rc/mRCBaseClassDefinitionEntriesC.h"

mzComStringC mRCItemModifierC::keyword() {
    return mzComStringC("RCIM");
}

mzComStringC mRCBaseClassDefinitionEntryC::keyword() {
    return mzComStringC("RCBE");
}

mRCItemModifierC mRCBaseClassDefinitionEntryC::getItemModifier() {
    return mRCItemModifierC(childByKey(mRCItemModifierC::keyword()), 0);
}

mzComStringC mRCBaseClassDefinitionEntriesC::keyword() {
    return mzComStringC("RCBL");
}
