// The typed leaf values: façades that read and write one scalar (text, integer, double, tag
// word, variant) kept as a value token in the meta tree, either as the first child of a keyword
// node or as the façade's own node.
#pragma once

#include "model/meta/metaObjectC.h"
#include "model/meta/metaValueValid.h"

#include "runtime/com/mzComVariantC.h"

#include <cstdint>

// A *value node* is a node tagged with a property keyword ("NAME", "SIZE", ...) whose first
// child is the value token; later children are ignored. Every scalar property of a model object
// is read and written through its keyword child, the keyword-property pattern:
//
//     int32_t found = 0;
//     const int32_t size = metaObjIntC(owner.childByName("SIZE"), 0).getInt(&found);
//     metaObjStrC(owner.childByName("NAME"), 0).setString(name);
//
// childByName appends the keyword child empty when it is missing, so reading a missing property
// leaves an empty keyword node behind (and reads the default with found 0).
//
// Reads take an optional found flag: 1 when a token of the right kind was there, else 0 (and the
// default is answered: "", 0, 0.0). Without a flag they write metaValueValid. Writes overwrite
// a first child of the right kind, put a new token in front of the node's children when it has
// none, and leave a first child of another kind untouched. Façades over no node read the default
// and write nothing. The façades hold no state beyond the node handle (owns bit and copy rule as
// metaObjectC); what may run at once is what the tree service allows on one tree.

/// Text in a string token.
class metaObjStrC : public metaObjectC {
public:
    metaObjStrC() = default;
    metaObjStrC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjStrC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    mzComStringC getString(int32_t* found = nullptr) const;
    void setString(const mzComStringC& text);
    /// The same from 8-bit text (Latin-1) ending with a zero; null writes the empty text.
    void setString(const char* text);
};

/// A signed 32-bit integer in a number token (a number written as a double reads truncated).
class metaObjIntC : public metaObjectC {
public:
    metaObjIntC() = default;
    metaObjIntC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjIntC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    /// The number truncated toward zero; beyond the 32-bit range it saturates (found 1); a NaN
    /// reads as 0 with found 0.
    int32_t getInt(int32_t* found = nullptr) const;
    void setInt(int32_t value);
};

/// A double in a number token (an integer token reads as its value).
class metaObjDoubleC : public metaObjectC {
public:
    metaObjDoubleC() = default;
    metaObjDoubleC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjDoubleC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    double getDouble(int32_t* found = nullptr) const;
    void setDouble(double value);
};

/// A tag word in a name token (a first child that is a name node reads as its tag, too).
class metaObjKeyC : public metaObjectC {
public:
    metaObjKeyC() = default;
    metaObjKeyC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjKeyC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    mzComStringC getName(int32_t* found = nullptr) const;
    void setName(const mzComStringC& tag);
};

/// A variant in a variant token. A tree holds no arrays, objects or custom values: writing one
/// stores the empty variant (metaApi::setVariant).
class metaObjVariantC : public metaObjectC {
public:
    metaObjVariantC() = default;
    metaObjVariantC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjVariantC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    /// A copy of the variant; the empty variant when absent or of another kind.
    mzComVariantC getVariant(int32_t* found = nullptr) const;
    /// The write rule of value nodes; the code of the last tree call made (0 when the façade
    /// holds no node, 1 when the first child is of another kind and nothing was written).
    uint32_t setVariant(const mzComVariantC& value);
};

// The token-node forms: the façade's own node is the value token (a list element, a field of
// a parameter record). Reads as above; writes only overwrite a token of the right kind and never
// create one.

class metaObjStrNodeC : public metaObjectC {
public:
    metaObjStrNodeC() = default;
    metaObjStrNodeC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjStrNodeC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    mzComStringC getString(int32_t* found = nullptr) const;
    void setString(const mzComStringC& text);
};

class metaObjIntNodeC : public metaObjectC {
public:
    metaObjIntNodeC() = default;
    metaObjIntNodeC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjIntNodeC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    /// As metaObjIntC::getInt.
    int32_t getInt(int32_t* found = nullptr) const;
    void setInt(int32_t value);
};

class metaObjDoubleNodeC : public metaObjectC {
public:
    metaObjDoubleNodeC() = default;
    metaObjDoubleNodeC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    metaObjDoubleNodeC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}

    double getDouble(int32_t* found = nullptr) const;
    void setDouble(double value);
};

/// The number token's value as a 32-bit integer: truncated toward zero, saturated to the 32-bit
/// range beyond it; found is set to 1 when the node is a number token (a NaN: 0 with found 0),
/// else 0 and 0 is answered.
int32_t readInt32(metaTreePtrT token, int32_t& found);

/// The double truncated toward zero and saturated to the 32-bit range; a NaN gives 0.
int32_t truncateToInt32(double value);
