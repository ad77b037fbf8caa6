// mGeomRepAltFormatContentC: the new content node and its string children (see
// mGeomRepAltFormatContentC.h).

#include "model/doc/mGeomRepAltFormatContentC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

// keyword is static, so it can be called here before the base is constructed.
mGeomRepAltFormatContentC::mGeomRepAltFormatContentC(newNodeE, int32_t owns)
    : metaObjBinDataC(metaApi::newNamedNode(keyword()), owns) {}

mzComStringC mGeomRepAltFormatContentC::readString(const char* key, int32_t* found) {
    // getString is handed a valid pointer even when the caller does not ask whether a string was
    // found. Reading can add the key's child to the node.
    int32_t scratch = 0;
    return metaObjStrC(childByName(key), 0).getString(found != nullptr ? found : &scratch);
}

void mGeomRepAltFormatContentC::writeString(const char* key, const mzComStringC& text) {
    metaObjStrC(childByName(key), 0).setString(text);
}
