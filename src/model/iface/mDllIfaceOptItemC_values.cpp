// The values of an option item: the token rule, the typed readings, and writing a value as a
// token or as text (see mDllIfaceOptItemC.h).

#include "model/iface/mDllIfaceOptItemC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

namespace {

// Reading falls back from "VAL" to "DEFVAL", while the value setters replace only "VAL"; an item's
// default thus survives any number of setValue() calls.
const char* const kValue = "VAL";
const char* const kDefault = "DEFVAL";

} // namespace

// The type text must match exactly. For these two types an empty "VAL" node counts as a value,
// which is why hasValue(), getValueText() and setValueText() ask here before they look for a
// token.
bool mDllIfaceOptItemC::isSelectionType() {
    const mzComStringC typ = getTyp();
    return typ == mzComStringC("intsel") || typ == mzComStringC("strsel");
}

// A "VAL" without a child does not end the search: with an empty "VAL" and a "DEFVAL" holding 5,
// the token of 5 is answered. The answer is 0 only when neither node holds a token.
metaTreePtrT mDllIfaceOptItemC::valueToken() const {
    for (const char* key : {kValue, kDefault}) {
        const metaTreePtrT holder = childNamedAt(mzComStringC(key));
        const metaTreePtrT token = holder != 0 ? metaApi::getFirstChild(holder) : 0;
        if (token != 0) {
            return token;
        }
    }
    return 0;
}

// Looks at "VAL" alone. An item with only a "DEFVAL" of 5 has no value here, so getValueInt(7)
// answers 7, while getValueInt() without an argument answers 5.
bool mDllIfaceOptItemC::hasValue() {
    const metaTreePtrT value = childNamedAt(mzComStringC(kValue));
    if (value == 0) {
        return false;
    }
    return isSelectionType() || metaApi::getFirstChild(value) != 0;
}

// A token that is neither a string nor a number reads as empty text.
mzComStringC mDllIfaceOptItemC::getValueString() const {
    const metaTreePtrT token = valueToken();
    if (metaApi::isString(token)) {
        return metaApi::getString(token);
    }
    if (metaApi::isNumber(token)) {
        return mzComStringC::number(metaApi::getDouble(token), 'g', 14);
    }
    return mzComStringC("");
}

mzComStringC mDllIfaceOptItemC::getValueString(const mzComStringC& defaultText) {
    return hasValue() ? getValueString() : defaultText;
}

double mDllIfaceOptItemC::getValueDouble() const {
    const metaTreePtrT token = valueToken();
    if (metaApi::isString(token)) {
        return metaApi::getString(token).toDouble();
    }
    if (metaApi::isNumber(token)) {
        return metaApi::getDouble(token);
    }
    return 0.0;
}

double mDllIfaceOptItemC::getValueDouble(double defaultValue) {
    return hasValue() ? getValueDouble() : defaultValue;
}

// Goes through the double reading, which holds every int32_t exactly, so whole numbers in that
// range lose nothing before the truncation.
int32_t mDllIfaceOptItemC::getValueInt() const {
    return truncateToInt32(getValueDouble());
}

int32_t mDllIfaceOptItemC::getValueInt(int32_t defaultValue) {
    return hasValue() ? getValueInt() : defaultValue;
}

// Tests the double and not the truncated integer, so 0.5 reads as true.
bool mDllIfaceOptItemC::getValueBool() const {
    return getValueDouble() != 0.0; // a NaN is not equal to 0
}

bool mDllIfaceOptItemC::getValueBool(bool defaultValue) {
    return hasValue() ? getValueBool() : defaultValue;
}

// The old "VAL" is removed first and a new one is appended, so the value's place among the
// children may change. The token is wrapped with owns 0, so the temporary façade does not release
// it.
void mDllIfaceOptItemC::setValue(const mzComStringC& text) {
    if (hasNode() == 0) {
        return;
    }
    removeChildByKey(mzComStringC(kValue));
    addNamedChild(mzComStringC(kValue), metaObjectC(metaApi::newStringToken(text), 0), 0);
}

void mDllIfaceOptItemC::setValue(double value) {
    if (hasNode() == 0) {
        return;
    }
    removeChildByKey(mzComStringC(kValue));
    addNamedChild(mzComStringC(kValue), metaObjectC(metaApi::newDoubleToken(value), 0), 0);
}

// Writes the whole "VAL" node rather than its token, which is the form setValueText() parses back.
// "DEFVAL" is not consulted, so an item that has only a default gives empty text.
mzComStringC mDllIfaceOptItemC::getValueText() {
    const metaTreePtrT value = childNamedAt(mzComStringC(kValue));
    if (value == 0) {
        return mzComStringC("");
    }
    if (!isSelectionType() && metaApi::getFirstChild(value) == 0) {
        return mzComStringC("");
    }
    return metaObjectC(value, 0).toText(1, 0);
}

// The old value goes before the text is looked at, so empty or unparsable text leaves the item
// without a "VAL". The parsed node is attached under the tag it has in the text, so callers pass
// text in the form getValueText() writes.
void mDllIfaceOptItemC::setValueText(const mzComStringC& text) {
    if (hasNode() == 0) {
        return;
    }
    removeChildByKey(mzComStringC(kValue));
    if (text.isEmpty()) {
        return;
    }
    // The bare parse: the after-load pass of custom-storage records does not run on a value.
    metaObjectC parsed(metaApi::parseText(text), 1);
    if (parsed.hasNode() == 0) {
        return;
    }
    // Only the first top-level node is the value; the owning façade releases the others.
    for (metaTreePtrT extra = metaApi::getNext(parsed.getNodeHandle()); extra != 0;
         extra = metaApi::getNext(parsed.getNodeHandle())) {
        // Detaching unlinks the node, so the loop asks for the first node's successor again: with
        // A, B, C it drops B, then C, and stops at A alone.
        metaApi::releaseNode(metaApi::detach(extra));
    }
    // On this return the façade still owns the parsed node and releases it.
    if (!isSelectionType() && parsed.childCount() == 0) {
        return;
    }
    attachNode(parsed.getNodeHandle(), 0);
    // The node now belongs to the item's tree; with the bit still set, the façade would release it
    // at the end of this method.
    parsed.clearOwns();
}

// Value and default are carried separately. A source with only a "DEFVAL" replaces the default
// here and leaves this item's "VAL" alone; whatever the source lacks is kept.
void mDllIfaceOptItemC::copyValue(mDllIfaceOptItemC source) {
    if (hasNode() == 0 || source.getNodeHandle() == getNodeHandle()) {
        return;
    }
    if (source.hasValue()) {
        removeChildByKey(mzComStringC(kValue));
        const metaTreePtrT value = source.childNamedAt(mzComStringC(kValue));
        if (value != 0) {
            attachNode(value, 1);
        }
    }
    const metaTreePtrT defaultValue = source.childNamedAt(mzComStringC(kDefault));
    if (defaultValue != 0) {
        removeChildByKey(mzComStringC(kDefault));
        attachNode(defaultValue, 1);
    }
}
