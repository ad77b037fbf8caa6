// m3dFeatForeignInfoC, the description of a foreign feature's file ("FEATINFO"): its name and the
// name and version of its format.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// FILENAME (the file's name without any folder part), FMTNAME (the format, e.g. "STP") and
/// FMTVERSION, each a string. Readers answer "" when the key holds no string (the key is
/// appended empty when missing); nothing is read or written on an empty façade. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none.
class m3dFeatForeignInfoC : public m3dBaseObjC {
public:
    m3dFeatForeignInfoC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatForeignInfoC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dFeatForeignInfoC() override = default;

    /// "FEATINFO", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FEATINFO", -1); }

    void setFileName(const mzComStringC& text);
    void setFormatName(const mzComStringC& text);
    void setFormatVersion(const mzComStringC& text);
    mzComStringC getFileName();
    mzComStringC getFormatName();
};
