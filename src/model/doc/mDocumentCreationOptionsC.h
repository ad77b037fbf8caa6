// mDocumentCreationOptionsC, the creation options of a model node ("CREAOPTS"): the settings that
// tell the builders how to create a part, an assembly, a drawing or a port, and the attribute map
// whose first entry holds the attributes written onto the object built.
#pragma once

#include "model/doc/mDocumentCreationOptionAttrMapC.h"
#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/doc/mExtAttrListC.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The options node: "CREAOPTSETS" and "CREAOPTATTRMAP". A model node's options are its first
/// "CREAOPTS" child (reached with childByKey(keyword()), so reading them appends it empty when
/// missing). Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none. Views answered never own their node; reading them appends the missing child empty.
class mDocumentCreationOptionsC : public metaObjectC {
public:
    mDocumentCreationOptionsC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentCreationOptionsC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentCreationOptionsC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mDocumentCreationOptionsC() override = default;

    /// "CREAOPTS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("CREAOPTS"); }

    /// The "CREAOPTSETS" child.
    mDocumentCreationOptionSettingsC getSettings();
    /// The "CREAOPTATTRMAP" child.
    mDocumentCreationOptionAttrMapC getAttributeMap();
    /// The attribute list of the map's first "PAIR", whatever its key ("EXTATTRLIST" appended to
    /// the pair when missing); a list without node when the map holds no pair, and then nothing
    /// is added under the map.
    mExtAttrListC getAttributeList();
};
