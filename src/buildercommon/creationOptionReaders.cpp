// The builders' typed readers of creation options and preference values.
#include "buildercommon/creationOptionReaders.h"

#include "buildercommon/mUGMemberC.h"

#include "model/meta/metaObjStrC.h"

// Reads typed values out of document nodes by wrapping the named child in a typed view and asking
// that view for the value. The found flag is dropped here, so callers cannot tell a missing unit
// from a stored 0.
double getDesignUnitBase(const metaObjectC& preferences) {
    int32_t found = 0;
    return metaObjDoubleC(preferences.childNamedAt(mzComStringC("DESIGNUNITBASE")), 0)
        .getDouble(&found);
}

int32_t getValueAsInt(mDocumentCreationOptionSettingC setting) {
    return setting.getValue().toInt();
}

mDocumentCreationOptionsC getMemberCreationOptions(metaObjectC& node) {
    if (!node.hasNode()) {
        return {};
    }
    return mDocumentCreationOptionsC(node.childByKey(mDocumentCreationOptionsC::keyword()), 0);
}

mDocumentCreationOptionsC getMemberCreationOptions(mUGMemberC& member) {
    // The cast picks the metaObjectC overload; without it this function would call itself without
    // end.
    return getMemberCreationOptions(static_cast<metaObjectC&>(member));
}

bool hasMemberCreationOptions(const mUGMemberC& member) {
    return member.hasChildNamed(mDocumentCreationOptionsC::keyword()) != 0;
}
