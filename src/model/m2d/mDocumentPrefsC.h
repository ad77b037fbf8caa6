// mDocumentPrefsC, the preferences block of a document (it holds the document's unit base), the
// base that the 2D, 3D and mesh documents' preference classes share.
#pragma once

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectC.h"

#include <cstdint>

/// A document's preferences block. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class mDocumentPrefsC : public metaObjectC {
public:
    mDocumentPrefsC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentPrefsC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentPrefsC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mDocumentPrefsC() override = default;

    /// The "UNITBASE" number (the child is appended empty when missing); 0 when it holds none.
    /// *found (when given) is 1 when a number is stored, else 0.
    double getUnitBase(int32_t* found = nullptr) {
        return metaObjDoubleC(childByName(kUnitBaseKey), 0).getDouble(found);
    }
    /// The "UNITBASE" number read without appending anything; 0 when none is stored (or the
    /// façade is empty).
    double readUnitBase() const {
        return metaObjDoubleC(childNamedAt(mzComStringC(kUnitBaseKey, -1)), 0).getDouble();
    }
    /// Writes "UNITBASE" (the child is appended when missing). Only the stored value changes:
    /// the documents' own setUnitBase rescale their lengths as well.
    void setUnitBaseValue(double unitBase) {
        metaObjDoubleC(childByName(kUnitBaseKey), 0).setDouble(unitBase);
    }

private:
    static constexpr const char kUnitBaseKey[] = "UNITBASE";
};
