// m3dDocumentDisplayC, the display placement of a document ("DOCDISPPLAY"): the orientation the
// document is to be shown in, as a placement matrix.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/metaObjPoint3dC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A document's display placement; its "MAT" child holds 16 numbers in storage order (read as
/// the identity when it does not hold exactly 16). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none.
class m3dDocumentDisplayC : public m3dBaseObjC {
public:
    m3dDocumentDisplayC() = default;
    /// Views (owns 0) or owns the node.
    m3dDocumentDisplayC(metaTreePtrT node, int32_t owns) : m3dBaseObjC(node, owns) {}
    ~m3dDocumentDisplayC() override = default;

    /// "DOCDISPPLAY", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCDISPPLAY", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }

    /// "MAT" (appended when missing), a view not owning it.
    mObjMatrix4x4C getMatrixNode() {
        return mObjMatrix4x4C(childByKey(mObjMatrix4x4C::keyword()), 0);
    }
    /// Whether the placement has a "MAT" child (nothing is appended).
    bool hasMatrix() const { return hasChildNamed(mObjMatrix4x4C::keyword()) != 0; }
};
