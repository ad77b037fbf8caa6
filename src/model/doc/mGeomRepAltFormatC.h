// mGeomRepAltFormatC, the representation that carries a file of another format ("ALTFMTREP").
#pragma once

#include "model/doc/mGeomRepresentationC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

/// A representation holding an embedded file of another format. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none, as the registry makes its
/// prototypes.
class mGeomRepAltFormatC : public mGeomRepresentationC {
public:
    mGeomRepAltFormatC() = default;
    /// Views (owns 0) or owns the node.
    mGeomRepAltFormatC(metaTreePtrT node, int32_t owns) : mGeomRepresentationC(node, owns) {}
    ~mGeomRepAltFormatC() override = default;

    /// "ALTFMTREP", the tag of its nodes.
    static mzComStringC keyword();

    // Slots 0 to 2 are the base's: scale and transform leave the embedded bytes alone (0), and
    // a unit base finds nothing to change.

    /// Slot 3: the first "ALTFMTREPCONTENT" child as a plain view (not owning); a view without
    /// node when there is none. Creates nothing.
    metaObjectC getContent() override;
    /// Embeds the whole file at path as a new "ALTFMTREPCONTENT" (include
    /// mGeomRepAltFormatContentC.h) with "FMTNAME", "FMTVERSION", "FMTOPTIONS" and "FILENAME",
    /// appended as the last child: a content already there stays the first. False, with nothing
    /// added and an error in the log naming the path, when the file cannot be read whole; false
    /// for an empty façade.
    bool setContent(const mzComStringC& path, const mzComStringC& fileName,
                    const mzComStringC& formatName, const mzComStringC& formatVersion,
                    const mzComStringC& formatOptions);
};

template <> inline constexpr const char* metaObjectClassKeyword<mGeomRepAltFormatC> = "ALTFMTREP";
