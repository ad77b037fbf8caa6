// The properties of an option item (see mDllIfaceOptItemC.h; values are in
// mDllIfaceOptItemC_values.cpp).

#include "model/iface/mDllIfaceOptItemC.h"

#include "model/meta/metaObjStrC.h"

// Writes and reads an item's descriptive properties, each held in a named child reached through a
// temporary non-owning view. Numbers are stored through the double façade, whatever the item's
// type.
void mDllIfaceOptItemC::setDesc(const mzComStringC& description) {
    metaObjStrC(childByName("DESC"), 0).setString(description);
}

mzComStringC mDllIfaceOptItemC::getGroup() {
    return metaObjStrC(childByName("GROUP"), 0).getString();
}

void mDllIfaceOptItemC::setGroup(const mzComStringC& group) {
    metaObjStrC(childByName("GROUP"), 0).setString(group);
}

void mDllIfaceOptItemC::setHig(double value) {
    metaObjDoubleC(childByName("HIG"), 0).setDouble(value);
}

void mDllIfaceOptItemC::setDefVal(double value) {
    metaObjDoubleC(childByName("DEFVAL"), 0).setDouble(value);
}

bool mDllIfaceOptItemC::hasDefVal() const {
    // Tests only that the node exists, without creating it, so a "DEFVAL" holding no token also
    // counts.
    return hasChildNamed(mzComStringC("DEFVAL")) != 0;
}
