// Groups, the option base and types (see mDllIfaceOptBaseC.h).

#include "model/iface/mDllIfaceOptBaseC.h"

#include "model/iface/internal/optionIds.h"

#include "model/meta/metaObjStrC.h"

#include <array>

namespace {

// Reads and writes the identifiers and type names of option elements, and classifies a type name
// by looking it up in a fixed table. Both type queries share that lookup, so a new base type needs
// just one row, whose flag says whether its values are text.
struct baseTypeS {
    const char* name;
    bool isText;
};

constexpr std::array<baseTypeS, 9> kBaseTypes = {{
    {"int", false},
    {"str", true},
    {"dbl", false},
    {"intsel", false},
    {"strsel", true},
    {"file", true},
    {"bool", false},
    {"compound", false},
    {"dir", true},
}};

// The row of the base type named by the text; null when it names none.
const baseTypeS* baseTypeNamed(const mzComStringC& typ) {
    for (const baseTypeS& row : kBaseTypes) {
        if (typ == mzComStringC(row.name)) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

mzComStringC mDllIfaceOptGroupC::getId() {
    return optionIds::read(*this);
}

void mDllIfaceOptGroupC::setId(const mzComStringC& id) {
    optionIds::write(*this, id);
}

mzComStringC mDllIfaceOptBaseC::getId() {
    return optionIds::read(*this);
}

void mDllIfaceOptBaseC::setId(const mzComStringC& id) {
    optionIds::write(*this, id);
}

mzComStringC mDllIfaceOptBaseC::getTyp() {
    return metaObjStrC(childByName("TYP"), 0).getString();
}

void mDllIfaceOptBaseC::setTyp(const char* typ) {
    metaObjStrC(childByName("TYP"), 0).setString(typ);
}

bool mDllIfaceOptBaseC::isBaseType() {
    // The presence test must come first: getTyp would append an empty "TYP", and a mere query
    // would change the tree.
    return hasTyp() && baseTypeNamed(getTyp()) != nullptr;
}

bool mDllIfaceOptBaseC::isStringType() {
    if (!hasTyp()) {
        return false;
    }
    const baseTypeS* row = baseTypeNamed(getTyp());
    // "strsel" gives true and "int" false; a name outside the table has no row and also gives
    // false.
    return row != nullptr && row->isText;
}
