// mAttachmentDataC, the payload of an attachment ("ATTDATA"): the attached file's bytes, kept as
// a binary payload with its copying to and from files.
#pragma once

#include "model/meta/metaObjBinDataC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The bytes of an attached file ("CODE", "SIZE", "DATA" as every binary payload). Owns bit and
/// copy rule as metaObjectC; default-constructed it views no node and owns none.
class mAttachmentDataC : public metaObjBinDataC {
public:
    mAttachmentDataC() = default;
    /// Views (owns 0) or owns the node.
    mAttachmentDataC(metaTreePtrT node, int32_t owns) : metaObjBinDataC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mAttachmentDataC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjBinDataC(other, ownsOverride) {}
    ~mAttachmentDataC() override = default;

    /// "ATTDATA", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ATTDATA"); }
    static mzComStringC getClassName() { return keyword(); }
};
