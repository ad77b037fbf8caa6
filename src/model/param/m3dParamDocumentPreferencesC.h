// m3dParamDocumentPreferencesC, the preferences of a parametric document ("PDOCPREFS"): its unit
// base and the names of the root model and of the selected model instance.
#pragma once

#include "model/m3d/m3dDocPrefsC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view of the preferences block. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node. Reads append the missing child empty; without node they answer "" or 1.
class m3dParamDocumentPreferencesC : public m3dDocPrefsC {
public:
    m3dParamDocumentPreferencesC() = default;
    /// Views (owns 0) or owns the node.
    m3dParamDocumentPreferencesC(metaTreePtrT node, int32_t owns) : m3dDocPrefsC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dParamDocumentPreferencesC(const metaObjectC& other, int32_t ownsOverride)
        : m3dDocPrefsC(other, ownsOverride) {}
    ~m3dParamDocumentPreferencesC() override = default;

    /// "PDOCPREFS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PDOCPREFS"); }

    /// The "UNITBASE" number; 0 or none reads as 1.
    double getUnitBase();
    /// The "ROOTMODEL" and "SELECTEDINSTANCE" texts: the NAME of the root model in "PMODELS" and
    /// that of its selected instance.
    mzComStringC getRootModelName();
    mzComStringC getSelectedInstanceName();
};
