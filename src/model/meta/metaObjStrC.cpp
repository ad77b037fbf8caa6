// The typed leaf values over value nodes and token nodes (see metaObjStrC.h).

#include "model/meta/metaObjStrC.h"

#include "model/meta/metaTreeApi.h"

#include <cmath>
#include <limits>

namespace {

// Selects the kind test, so that valueToken, ownToken and writeValue can serve texts, numbers and
// names alike. Variants are not among the kinds; metaObjVariantC tests for them itself.
enum class tokenKindE { String, Number, Name };

bool isOfKind(metaTreePtrT node, tokenKindE kind) {
    switch (kind) {
    case tokenKindE::String:
        return metaApi::isString(node);
    case tokenKindE::Number:
        return metaApi::isNumber(node);
    case tokenKindE::Name:
        return metaApi::isNameNode(node);
    }
    // Reached just for a value outside the enumerators. The switch has no default, so compilers
    // can warn when a new kind is left out.
    return false;
}

// The value token of a value node when it has the kind, else 0; sets found accordingly.
metaTreePtrT valueToken(metaTreePtrT valueNode, tokenKindE kind, int32_t* found) {
    // Just the first child counts as the value. With the children "a" and 5, a request for a
    // number finds nothing, although a number follows.
    const metaTreePtrT first = metaApi::getFirstChild(valueNode);
    const bool present = first != 0 && isOfKind(first, kind);
    foundCell(found) = present ? 1 : 0;
    return present ? first : 0;
}

// The façade's own node when it is a token of the kind, else 0; sets found accordingly.
metaTreePtrT ownToken(metaTreePtrT node, tokenKindE kind, int32_t* found) {
    const bool present = node != 0 && isOfKind(node, kind);
    foundCell(found) = present ? 1 : 0;
    return present ? node : 0;
}

// The write rule of value nodes: overwrite a first child of the kind, create a token in front
// when there is no child, leave a first child of another kind alone.
template <class Overwrite, class MakeToken>
void writeValue(metaTreePtrT valueNode, tokenKindE kind, Overwrite overwrite, MakeToken make) {
    // Without this test an empty façade would go on to make a token that has no parent to take it.
    if (valueNode == 0) {
        return;
    }
    const metaTreePtrT first = metaApi::getFirstChild(valueNode);
    if (first != 0) {
        if (isOfKind(first, kind)) {
            (void)overwrite(first);
        }
        // Returns for a first child of either sort, so a setter neither changes the kind of a
        // stored value nor puts a second token in front of it.
        return;
    }
    const metaTreePtrT token = make();
    // The new token belongs to this function until prependChild accepts it; a refused one has to
    // be released here or it would leak.
    if (token != 0 && !metaApi::prependChild(token, valueNode)) {
        metaApi::releaseNode(token);
    }
}

} // namespace

int32_t readInt32(metaTreePtrT token, int32_t& found) {
    if (!metaApi::isNumber(token)) {
        found = 0;
        return 0;
    }
    const double value = metaApi::getDouble(token);
    // NaN sits in a number token but has no integer value, so it is reported as not found.
    // Infinities do count as found and are clamped by truncateToInt32.
    if (std::isnan(value)) {
        found = 0;
        return 0;
    }
    found = 1;
    return truncateToInt32(value);
}

int32_t truncateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Converting a double outside the range is undefined, so the range is tested first.
    if (value >= 2147483648.0) {
        return std::numeric_limits<int32_t>::max();
    }
    // The bound lies one below the smallest int32_t because the cast drops the fraction:
    // -2147483648.5 still becomes -2147483648, which fits, while -2147483649.0 does not. In the
    // same way 2147483647.9 passes the upper test and becomes 2147483647.
    if (value <= -2147483649.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value); // truncates toward zero
}

// ---- value nodes -----------------------------------------------------------------------------

mzComStringC metaObjStrC::getString(int32_t* found) const {
    const metaTreePtrT token = valueToken(getNodeHandle(), tokenKindE::String, found);
    return token != 0 ? metaApi::getString(token) : mzComStringC();
}

void metaObjStrC::setString(const mzComStringC& text) {
    // The lambdas capture by reference, which holds because writeValue calls them before it
    // returns. One overwrites an existing token, the other makes the first one; the other value
    // setters follow the same pattern.
    writeValue(
        getNodeHandle(), tokenKindE::String,
        [&](metaTreePtrT token) { return metaApi::setString(token, text); },
        [&] { return metaApi::newStringToken(text); });
}

void metaObjStrC::setString(const char* text) {
    // A null pointer is written as a default-constructed string; it does not mean "leave the value
    // alone".
    setString(text != nullptr ? mzComStringC(text) : mzComStringC());
}

int32_t metaObjIntC::getInt(int32_t* found) const {
    int32_t& present = foundCell(found);
    // Goes through readInt32 and not valueToken, so a NaN gives found 0 here, while
    // metaObjDoubleC::getDouble returns the same NaN with found 1.
    return readInt32(metaApi::getFirstChild(getNodeHandle()), present);
}

void metaObjIntC::setInt(int32_t value) {
    writeValue(
        getNodeHandle(), tokenKindE::Number,
        [&](metaTreePtrT token) { return metaApi::setInt(token, value); },
        [&] { return metaApi::newIntToken(value); });
}

double metaObjDoubleC::getDouble(int32_t* found) const {
    const metaTreePtrT token = valueToken(getNodeHandle(), tokenKindE::Number, found);
    return token != 0 ? metaApi::getDouble(token) : 0.0;
}

void metaObjDoubleC::setDouble(double value) {
    writeValue(
        getNodeHandle(), tokenKindE::Number,
        [&](metaTreePtrT token) { return metaApi::setDouble(token, value); },
        [&] { return metaApi::newDoubleToken(value); });
}

mzComStringC metaObjKeyC::getName(int32_t* found) const {
    const metaTreePtrT token = valueToken(getNodeHandle(), tokenKindE::Name, found);
    // The name is the tag of the first child, not the tag of the value node itself.
    return token != 0 ? metaApi::getTag(token) : mzComStringC();
}

void metaObjKeyC::setName(const mzComStringC& tag) {
    writeValue(
        getNodeHandle(), tokenKindE::Name,
        [&](metaTreePtrT token) { return metaApi::setTag(token, tag); },
        [&] { return metaApi::newNameToken(tag); });
}

mzComVariantC metaObjVariantC::getVariant(int32_t* found) const {
    const metaTreePtrT first = metaApi::getFirstChild(getNodeHandle());
    const bool present = first != 0 && metaApi::isVariant(first);
    foundCell(found) = present ? 1 : 0;
    return present ? metaApi::getVariant(first) : mzComVariantC();
}

// Answers 0 when the value was stored and also for an empty façade, where nothing is done. It
// answers 1 when the first child is of another kind or when a new token cannot be made, filled or
// attached. For an existing variant token the result of metaApi::setVariant is passed on.
uint32_t metaObjVariantC::setVariant(const mzComVariantC& value) {
    const metaTreePtrT node = getNodeHandle();
    if (node == 0) {
        return 0;
    }
    const metaTreePtrT first = metaApi::getFirstChild(node);
    if (first != 0) {
        // A token of another kind stays; that nothing was written is reported, not hidden.
        return metaApi::isVariant(first) ? metaApi::setVariant(first, value) : 1;
    }
    const metaTreePtrT token = metaApi::newVariantToken();
    if (token == 0) {
        return 1;
    }
    // The token is filled before it is attached, so a value that cannot be stored leaves the tree
    // unchanged. In both failures the token is still outside the tree and is released here.
    if (metaApi::setVariant(token, value) != 0 || !metaApi::prependChild(token, node)) {
        metaApi::releaseNode(token);
        return 1;
    }
    return 0;
}

// ---- token nodes -----------------------------------------------------------------------------

mzComStringC metaObjStrNodeC::getString(int32_t* found) const {
    // Here the façade's node is itself the token, so no child is looked up as it is for the value
    // nodes above.
    const metaTreePtrT token = ownToken(getNodeHandle(), tokenKindE::String, found);
    return token != 0 ? metaApi::getString(token) : mzComStringC();
}

void metaObjStrNodeC::setString(const mzComStringC& text) {
    // Unlike writeValue there is no creating branch: the token is the node, so an empty façade or
    // a node of another kind is left as it is.
    if (metaApi::isString(getNodeHandle())) {
        (void)metaApi::setString(getNodeHandle(), text);
    }
}

int32_t metaObjIntNodeC::getInt(int32_t* found) const {
    int32_t& present = foundCell(found);
    // Shares readInt32 with metaObjIntC, so both truncate, clamp and treat NaN alike: 2.9 reads as
    // 2 and -2.9 as -2.
    return readInt32(getNodeHandle(), present);
}

void metaObjIntNodeC::setInt(int32_t value) {
    if (metaApi::isNumber(getNodeHandle())) {
        (void)metaApi::setInt(getNodeHandle(), value);
    }
}

double metaObjDoubleNodeC::getDouble(int32_t* found) const {
    const metaTreePtrT token = ownToken(getNodeHandle(), tokenKindE::Number, found);
    return token != 0 ? metaApi::getDouble(token) : 0.0;
}

void metaObjDoubleNodeC::setDouble(double value) {
    // The kind test comes first so that a string or name node is not turned into a number by this
    // write.
    if (metaApi::isNumber(getNodeHandle())) {
        (void)metaApi::setDouble(getNodeHandle(), value);
    }
}
