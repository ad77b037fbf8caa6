// mDocClassifyVarInfoC, one variable of a class membership ("DOCCLASSIFYVARINFO"): its id, name,
// value and unit, all texts.
#pragma once

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view of one variable record. Owns bit and copy rule as metaObjectC; default-constructed it
/// views no node. Every field is a string value child found by keyword: a read appends the
/// missing child empty and answers the empty text; on a view without node reads answer the
/// empty text and writes do nothing. One thread at a time uses one view.
class mDocClassifyVarInfoC : public metaObjectC {
public:
    mDocClassifyVarInfoC() = default;
    /// Views (owns 0) or owns the node.
    mDocClassifyVarInfoC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocClassifyVarInfoC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mDocClassifyVarInfoC() override = default;

    /// "DOCCLASSIFYVARINFO", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCCLASSIFYVARINFO"); }
    /// "VARID" and "VARNAME", the field tags the variable lookups search by.
    static mzComStringC varIdKeyword() { return mzComStringC("VARID"); }
    static mzComStringC varNameKeyword() { return mzComStringC("VARNAME"); }

    mzComStringC getVarId();
    mzComStringC getVarName();
    mzComStringC getValue();
    mzComStringC getUnit();
    void setVarId(const mzComStringC& id);
    void setVarName(const mzComStringC& name);
    void setValue(const mzComStringC& value);
    void setUnit(const mzComStringC& unit);
};
