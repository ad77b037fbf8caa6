// m3dDocPrefsC, the preferences block of a 3D document (its "PARTPREFS" or "ASMPREFS" child, which
// holds the unit base), what the document operation getPreferences answers.
#pragma once

#include "model/m2d/mDocumentPrefsC.h"

#include "model/meta/metaObjStrC.h"

#include <cstdint>

/// A 3D document's preferences block: "UNITBASE" and, for parts and assemblies,
/// "DESIGNUNITBASE", the unit base the builders build the document in. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m3dDocPrefsC : public mDocumentPrefsC {
public:
    m3dDocPrefsC() = default;
    /// Views (owns 0) or owns the node.
    m3dDocPrefsC(metaTreePtrT node, int32_t owns) : mDocumentPrefsC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dDocPrefsC(const metaObjectC& other, int32_t ownsOverride)
        : mDocumentPrefsC(other, ownsOverride) {}
    ~m3dDocPrefsC() override = default;

    /// The "DESIGNUNITBASE" number (the child is appended empty when missing); 0 with found 0
    /// when it holds none.
    double getDesignUnitBase(int32_t* found = nullptr) {
        return metaObjDoubleC(childByName("DESIGNUNITBASE"), 0).getDouble(found);
    }
};
