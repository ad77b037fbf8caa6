// The preferences of the mesh documents: mMeshPrefsC and the part's ("MESHPARTPREFS") and the
// assembly's ("MESHASMPREFS") blocks, each holding the document's unit base "UNITBASE".
#pragma once

#include "model/mesh/mMesh3dBaseC.h"

#include "model/m2d/mDocumentPrefsC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The preferences of a mesh document: its mesh part and its document-preferences part view one
/// node (reach the node through object()). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class mMeshPrefsC : public mMesh3dBaseC, public mDocumentPrefsC {
public:
    mMeshPrefsC() = default;
    /// Views (owns 0) or owns the node.
    mMeshPrefsC(metaTreePtrT node, int32_t owns)
        : mMesh3dBaseC(node, owns), mDocumentPrefsC(node, owns) {}
    /// The copy rule (owns taken from the source; an owning source's node is cloned).
    mMeshPrefsC(const mMeshPrefsC& source) = default;
    mMeshPrefsC& operator=(const mMeshPrefsC& source) = default;
    ~mMeshPrefsC() override = default;

    using mMesh3dBaseC::object;
};

/// "MESHPARTPREFS", the preferences of a mesh part.
class mMeshPartPrefsC : public mMeshPrefsC {
public:
    mMeshPartPrefsC() = default;
    mMeshPartPrefsC(metaTreePtrT node, int32_t owns) : mMeshPrefsC(node, owns) {}
    ~mMeshPartPrefsC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHPARTPREFS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};

/// "MESHASMPREFS", the preferences of a mesh assembly.
class mMeshAsmPrefsC : public mMeshPrefsC {
public:
    mMeshAsmPrefsC() = default;
    mMeshAsmPrefsC(metaTreePtrT node, int32_t owns) : mMeshPrefsC(node, owns) {}
    ~mMeshAsmPrefsC() override = default;

    static mzComStringC keyword() { return mzComStringC("MESHASMPREFS"); }
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
