// mExtAttrListC, an ordered list of extended attributes ("EXTATTRLIST") with lookup by name, and
// the parser that turns a braced variable text into variable attributes of the list.
#pragma once

#include "model/doc/mExtAttrBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The attributes of a model object, in document order; every child counts as an attribute,
/// whatever its tag (count and childAt walk them by index). Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none. Element views never own their node.
class mExtAttrListC : public metaObjListObjectCommonBaseTemplateC<mExtAttrBaseC> {
public:
    mExtAttrListC() = default;
    /// Views (owns 0) or owns the node.
    mExtAttrListC(metaTreePtrT node, int32_t owns)
        : metaObjListObjectCommonBaseTemplateC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mExtAttrListC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjListObjectCommonBaseTemplateC(other, ownsOverride) {}
    ~mExtAttrListC() override = default;

    /// "EXTATTRLIST", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("EXTATTRLIST"); }

    /// The first attribute whose "NAME" equals the name ignoring case (every attribute passed
    /// gains an empty "NAME" when it has none); a view without node when none does.
    mExtAttrBaseC findByName(const mzComStringC& name) const;
    /// Reads the variables of the text, each written {NAME=VALUE} after the text's header (see
    /// variablesStart), and appends an "EXTATTRVAR" with that "NAME" and "VALUE" for every name
    /// the list does not hold yet (ignoring case; the first of several wins). A closing brace
    /// right after a backslash belongs to the value, the backslash kept; a name or value the end
    /// of the text cuts off is dropped. Answers 0.
    int32_t addVariablesFromText(const mzComStringC& text);
};

/// Where the variables of a variable text begin: after its header, which ends at the first "},"
/// or the first double quote followed by a comma, whichever comes first. The delimiter is followed
/// by three digits g, then g characters of their own: the variables begin at the delimiter + g +
/// 5, or + 5 when the digits are "000", or + 3 when they are no number. 0 for a text without
/// delimiter; always within the text (0 to its length), whatever the digits say.
int32_t variablesStart(const mzComStringC& text);
/// The text between "{M=" and the next closing brace in the header of a variable text; "" when
/// the header holds no "{M=" or nothing closes it.
mzComStringC extractMValue(const mzComStringC& text);
