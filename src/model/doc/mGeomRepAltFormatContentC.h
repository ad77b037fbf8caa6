// mGeomRepAltFormatContentC, the content of an alternative-format representation
// ("ALTFMTREPCONTENT"): the bytes of an embedded file of another format with the format's name,
// version and options and the name of the file they came from.
#pragma once

#include "model/meta/metaObjBinDataC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The file's bytes are the node's binary payload ("CODE", "SIZE", "DATA"); "FMTNAME",
/// "FMTVERSION", "FMTOPTIONS" and "FILENAME" are strings (each appended when missing, read as ""
/// when it holds none). Consumers select a representation by its format name. Owns bit and copy
/// rule as metaObjectC; default-constructed it views no node and owns none.
class mGeomRepAltFormatContentC : public metaObjBinDataC {
public:
    /// Picks the constructor that makes a new node.
    enum class newNodeE { kNew };

    mGeomRepAltFormatContentC() = default;
    /// Views (owns 0) or owns the node.
    mGeomRepAltFormatContentC(metaTreePtrT node, int32_t owns) : metaObjBinDataC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mGeomRepAltFormatContentC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjBinDataC(other, ownsOverride) {}
    /// Over a new free node (no parent) tagged "ALTFMTREPCONTENT", owned when owns is set.
    mGeomRepAltFormatContentC(newNodeE, int32_t owns);

    /// A view over a new free "ALTFMTREPCONTENT" node, owning it when owns is set.
    static mGeomRepAltFormatContentC create(int32_t owns) {
        return mGeomRepAltFormatContentC(newNodeE::kNew, owns);
    }

    /// "ALTFMTREPCONTENT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ALTFMTREPCONTENT", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// The format's name; found (when given) is 1 when "FMTNAME" holds a string, else 0.
    mzComStringC getFormatName(int32_t* found = nullptr) { return readString(kFormatName, found); }
    void setFormatName(const mzComStringC& text) { writeString(kFormatName, text); }
    mzComStringC getFormatVersion() { return readString(kFormatVersion); }
    void setFormatVersion(const mzComStringC& text) { writeString(kFormatVersion, text); }
    mzComStringC getFormatOptions() { return readString(kFormatOptions); }
    void setFormatOptions(const mzComStringC& text) { writeString(kFormatOptions, text); }
    mzComStringC getFileName() { return readString(kFileName); }
    void setFileName(const mzComStringC& text) { writeString(kFileName, text); }

private:
    static constexpr const char kFormatName[] = "FMTNAME";
    static constexpr const char kFormatVersion[] = "FMTVERSION";
    static constexpr const char kFormatOptions[] = "FMTOPTIONS";
    static constexpr const char kFileName[] = "FILENAME";

    mzComStringC readString(const char* key, int32_t* found = nullptr);
    void writeString(const char* key, const mzComStringC& text);
};
