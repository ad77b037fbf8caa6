// pShellDocBaseC, a shell document ("DOCUMENT"): its default-number template and its resolution
// from the current variable values, its variable set, member documents (pShellMemberSetC) and
// the lists of files it uses and wants; and pShellDocCheckoutC, the document of a check-out file.
#pragma once

#include "model/doc/pShellDocBaseRootC.h"
#include "model/doc/pShellDocFilesC.h"
#include "model/doc/pShellVarSetBaseT.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class pShellMemberSetC;

/// A view over a "DOCUMENT" node. The containers answered view their child (appended empty
/// when missing) without owning it. Owns bit and copy rule as metaObjectC.
class pShellDocBaseC : public pShellDocBaseRootC {
public:
    /// How far a default number is expanded: a value that refers to its own variable would
    /// grow the text without end.
    static constexpr int32_t kMaxSubstitutions = 1000;
    static constexpr int32_t kMaxResolvedLength = 64 * 1024;

    pShellDocBaseC() = default;
    /// Views (owns 0) or owns the node.
    pShellDocBaseC(metaTreePtrT node, int32_t owns) : pShellDocBaseRootC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    pShellDocBaseC(const metaObjectC& other, int32_t ownsOverride)
        : pShellDocBaseRootC(other, ownsOverride) {}
    ~pShellDocBaseC() override = default;

    /// "DOCUMENT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("DOCUMENT"); }
    static mzComStringC getClassName() { return keyword(); }

    /// "DEFAULTNB" (appended empty when missing); "" when it holds no string.
    mzComStringC getDefaultNb();
    /// "DEFAULTNB" with each reference "$name." replaced by the current value of the variable
    /// of that name (ignoring case; "" when there is none), searching again from the start after
    /// each replacement. A "$" without a "." after it ends the expansion and stays. After
    /// kMaxSubstitutions replacements, or once the text is longer than kMaxResolvedLength, the
    /// text is answered as it stands, with a log line naming the document's CAD identity.
    mzComStringC resolveDefaultNb();
    pShellCurVarSetC getCurVarSet();
    /// (include pShellMemberSetC, declared below)
    pShellMemberSetC getMembers();
    pShellDocUsedFilesC getUsedFiles();
    pShellDocWantFilesC getWantFiles();
    /// The entry of "USEDFILES", else of "WANTFILES", that names the file: compared with every
    /// "\" read as "/" and ignoring case; answered with "/" in the entry's own case. "" for an
    /// empty name or when no entry names it.
    mzComStringC findFile(const mzComStringC& fileName);
};

/// The member documents of a document ("MEMBERS"): its "DOCUMENT" children.
class pShellMemberSetC : public metaObjKeyContainerTemplateC<pShellDocBaseC> {
public:
    pShellMemberSetC() = default;
    pShellMemberSetC(metaTreePtrT node, int32_t owns) : metaObjKeyContainerTemplateC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("MEMBERS"); }
    static mzComStringC getClassName() { return keyword(); }

    /// The index-th member, not owning; an empty view for a negative index or one at or past
    /// count.
    pShellDocBaseC getAt(int32_t index) const { return at(index); }
};

/// The document of a check-out file, the view the feature library keeps.
class pShellDocCheckoutC : public pShellDocBaseC {
public:
    /// Over the document's node, keeping its owns bit (an owning source gives an owned copy).
    explicit pShellDocCheckoutC(const pShellDocBaseC& document) : pShellDocBaseC(document) {}
    ~pShellDocCheckoutC() override = default;
};
