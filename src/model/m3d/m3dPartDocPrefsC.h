// m3dPartDocPrefsC, the preferences block of a part ("PARTPREFS"): the unit base the part's
// lengths are stored in and the unit base the part is to be built in.
#pragma once

#include "model/m3d/m3dDocPrefsC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A part's preferences. "UNITBASE" (mDocumentPrefsC::getUnitBase) is the length of one stored
/// unit in millimetres; "DESIGNUNITBASE" (m3dDocPrefsC::getDesignUnitBase) the unit base the part
/// builder builds the part in. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none.
class m3dPartDocPrefsC : public m3dDocPrefsC {
public:
    m3dPartDocPrefsC() = default;
    /// Views (owns 0) or owns the node.
    m3dPartDocPrefsC(metaTreePtrT node, int32_t owns) : m3dDocPrefsC(node, owns) {}
    ~m3dPartDocPrefsC() override = default;

    /// "PARTPREFS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("PARTPREFS", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
