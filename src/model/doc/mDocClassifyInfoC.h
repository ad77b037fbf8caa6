// mDocClassifyInfoC, one classification scheme of a document ("DOCCLASSIFYINFO"): its name and
// its class memberships, with the lookups by class id.
#pragma once

#include "model/doc/mDocClassifyIdInfoC.h"
#include "model/doc/mDocClassifyIdListC.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A view of one scheme. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node. Reads append the missing "NAME" and "DOCCLASSIFYIDLIST" empty (and what the id infos'
/// reads append); on a view without node they answer empty results and create nothing. Class
/// ids compare exactly. One thread at a time uses one view.
class mDocClassifyInfoC : public metaObjectC {
public:
    mDocClassifyInfoC() = default;
    /// Views (owns 0) or owns the node.
    mDocClassifyInfoC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocClassifyInfoC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mDocClassifyInfoC() override = default;

    /// "DOCCLASSIFYINFO", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCCLASSIFYINFO"); }

    /// The scheme's "NAME" text.
    mzComStringC getName();
    void setName(const mzComStringC& name);
    /// A view of "DOCCLASSIFYIDLIST", appended empty when missing (the list's constructor from
    /// an info).
    mDocClassifyIdListC getIdList();

    /// Views of every id info of the id list, in child order, that matchesClass the class id
    /// (the count is read again after each membership, whose reads may append children).
    pageMemC<mDocClassifyIdInfoC> getIdInfosFor(const mzComStringC& classId);
    /// The index-th of getIdInfosFor; no node for an index outside 0 to count - 1.
    mDocClassifyIdInfoC getIdInfoAt(const mzComStringC& classId, int32_t index);
    /// The first of getIdInfosFor whose getVariableValueBy(fieldTag, fieldValue, "") equals the
    /// wanted text exactly; no node when none.
    mDocClassifyIdInfoC findIdInfo(const mzComStringC& classId, const mzComStringC& fieldTag,
                                   const mzComStringC& fieldValue, const mzComStringC& wanted);
};
