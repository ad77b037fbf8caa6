// m3dDocPrefsC, the preferences block of a 3D document (its "PARTPREFS" or "ASMPREFS" child, which
// holds the unit base), what the document operation getPreferences answers.
#pragma once

#include "model/m2d/mDocumentPrefsC.h"

#include <cstdint>

/// A 3D document's preferences block. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node and owns none.
class m3dDocPrefsC : public mDocumentPrefsC {
public:
    m3dDocPrefsC() = default;
    /// Views (owns 0) or owns the node.
    m3dDocPrefsC(metaTreePtrT node, int32_t owns) : mDocumentPrefsC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dDocPrefsC(const metaObjectC& other, int32_t ownsOverride)
        : mDocumentPrefsC(other, ownsOverride) {}
    ~m3dDocPrefsC() override = default;
};
