// mDocClassifyIdInfoC, one class membership of a classification scheme ("DOCCLASSIFYIDINFO"):
// the class id, the instance id, the parent classes and the variables, with the variable lookups.
#pragma once

#include "model/doc/mDocClassifyIdInfoParentListC.h"
#include "model/doc/mDocClassifyVarInfoC.h"
#include "model/doc/mDocClassifyVarListC.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view of one membership. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node (the element of id info arrays). Reads find children by keyword and append
/// the missing "CLASSID", "INSTID", "DOCCLASSPARENTLST", "DOCCLASSIFYVARLIST" and "VALUE"
/// empty; texts compare exactly. On a view without node every read answers the empty text, the
/// caller's default or false, and nothing is created. One thread at a time uses one view.
class mDocClassifyIdInfoC : public metaObjectC {
public:
    mDocClassifyIdInfoC() = default;
    /// Views (owns 0) or owns the node.
    mDocClassifyIdInfoC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocClassifyIdInfoC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mDocClassifyIdInfoC() override = default;

    /// "DOCCLASSIFYIDINFO", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCCLASSIFYIDINFO"); }

    // ---- fields (mDocClassifyIdInfoC.cpp) ---------------------------------------------------
    mzComStringC getClassId();
    mzComStringC getInstId();
    void setClassId(const mzComStringC& classId);
    void setInstId(const mzComStringC& instId);
    /// A view of "DOCCLASSPARENTLST", appended empty when missing.
    mDocClassifyIdInfoParentListC getParentList();
    /// A view of "DOCCLASSIFYVARLIST", appended empty when missing (the list's constructor from
    /// an id info).
    mDocClassifyVarListC getVarList();

    // ---- lookups (mDocClassifyIdInfoC.cpp) --------------------------------------------------
    /// True when "CLASSID" equals the class id, or else when "DOCCLASSPARENTLST" holds a string
    /// equal to it (the parent list is read only when the class id differs).
    bool matchesClass(const mzComStringC& classId);
    /// The "VALUE" text of the variable that the variable list's findVariable finds by the field,
    /// when the hit is a "DOCCLASSIFYVARINFO"; else the default. A variable found without
    /// "VALUE" gains an empty one and answers the empty text, not the default.
    mzComStringC getVariableValueBy(const mzComStringC& fieldTag, const mzComStringC& fieldValue,
                                    const mzComStringC& defaultValue);
    /// getVariableValueBy with the field "VARNAME" / "VARID".
    mzComStringC getVariableValue(const mzComStringC& name, const mzComStringC& defaultValue);
    mzComStringC getVariableValueById(const mzComStringC& id, const mzComStringC& defaultValue);
    /// The variable findVariable finds by "VARNAME" (its tag not tested); no node when none.
    mDocClassifyVarInfoC getVariable(const mzComStringC& name);
};
