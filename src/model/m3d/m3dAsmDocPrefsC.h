// m3dAsmDocPrefsC, the preferences block of an assembly ("ASMPREFS"): the unit base the
// assembly's lengths are stored in and the unit base the assembly is to be built in.
#pragma once

#include "model/m3d/m3dDocPrefsC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// An assembly's preferences: "UNITBASE" (mDocumentPrefsC::getUnitBase) and "DESIGNUNITBASE"
/// (m3dDocPrefsC::getDesignUnitBase). Owns bit and copy rule as metaObjectC; default-constructed
/// it views no node and owns none.
class m3dAsmDocPrefsC : public m3dDocPrefsC {
public:
    m3dAsmDocPrefsC() = default;
    /// Views (owns 0) or owns the node.
    m3dAsmDocPrefsC(metaTreePtrT node, int32_t owns) : m3dDocPrefsC(node, owns) {}
    ~m3dAsmDocPrefsC() override = default;

    /// "ASMPREFS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("ASMPREFS", -1); }
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
};
