// The part identity record and its MIDENT reader.
#include "buildercommon/ugPartAttrC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

// Makes the identity record's node through the metatree API and reads an identity back through a
// view of the MIDENT child that owns nothing.
ugPartAttrC::ugPartAttrC(int32_t owns) : metaObjectC(metaApi::newNamedNode(keyword()), owns) {}

const mzComStringC& getMIdent(metaObjectC& object, mzComStringC* ident, int32_t* found) {
    int32_t present = 0;
    *ident = metaObjStrC(object.childByName("MIDENT"), 0).getString(&present);
    if (found != nullptr) {
        *found = present;
    }
    // Refers to the caller's own string, so it is valid only as long as that is.
    return *ident;
}
