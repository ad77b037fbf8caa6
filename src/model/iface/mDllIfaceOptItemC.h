// mDllIfaceOptItemC, one option of a page ("OPTITEM"): its description, group, current value
// ("VAL") and default ("DEFVAL"), with the type rules of the value. Values are read from one
// token: the first child of "VAL" when there is one, else the first child of "DEFVAL", else
// none. For the selection types "intsel" and "strsel" a "VAL" without token counts as a value.
#pragma once

#include "model/iface/mDllIfaceOptBaseC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// One option. Owns bit and copy rule as metaObjectC. "VAL" and "DEFVAL" are only looked at
/// when values are read (never created); "TYP" and "GROUP" are appended when read.
class mDllIfaceOptItemC : public mDllIfaceOptBaseC {
public:
    mDllIfaceOptItemC() = default;
    mDllIfaceOptItemC(metaTreePtrT node, int32_t owns) : mDllIfaceOptBaseC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("OPTITEM"); }
    static mzComStringC getClassName() { return keyword(); }

    // ---- properties (mDllIfaceOptItemC.cpp) -----------------------------------------------
    void setDesc(const mzComStringC& description);
    /// Writes "DESC" from 8-bit text (Latin-1).
    void setDesc(const char* description) { setDesc(mzComStringC(description)); }
    mzComStringC getGroup();
    void setGroup(const mzComStringC& group);
    /// Writes "HIG" as a number.
    void setHig(double value);
    /// Makes the number the first token of "DEFVAL" (overwritten or put in front).
    void setDefVal(double value);
    bool hasDefVal() const;

    // ---- values (mDllIfaceOptItemC_values.cpp) --------------------------------------------
    /// For a selection type: "VAL" exists; otherwise "VAL" exists and holds a token.
    bool hasValue();
    /// A string token's text; a number's 'g' text with 14 digits; "" for no token or another kind.
    mzComStringC getValueString() const;
    /// The default when hasValue is false (then "DEFVAL" is not consulted), else getValueString.
    mzComStringC getValueString(const mzComStringC& defaultText);
    mzComStringC getValueString(const char* defaultText) {
        return getValueString(mzComStringC(defaultText));
    }
    /// A number's value or a string's text converted; 0 for no token or another kind.
    double getValueDouble() const;
    double getValueDouble(double defaultValue);
    /// getValueDouble truncated toward zero, saturated to the 32-bit range (a NaN gives 0).
    int32_t getValueInt() const;
    int32_t getValueInt(int32_t defaultValue);
    /// getValueDouble not equal to 0 (a NaN counts as true).
    bool getValueBool() const;
    bool getValueBool(bool defaultValue);
    /// Replaces "VAL" by a new last child "VAL" holding one string / number token.
    void setValue(const mzComStringC& text);
    void setValue(double value);
    /// The text rendering of the whole "VAL" node; "" without "VAL", or when it holds no token
    /// and the type is no selection type.
    mzComStringC getValueText();
    /// Removes "VAL"; then, unless the text is empty, appends the node parsed from it as the
    /// last child (of several top-level nodes, the first). A text the parser refuses, or one
    /// that parses to a node without children for a type that is no selection type, leaves the
    /// item without value and attaches nothing.
    void setValueText(const mzComStringC& text);
    /// Takes copies of the source's "VAL" (when the source has a value) and "DEFVAL".
    void copyValue(mDllIfaceOptItemC source);

private:
    bool isSelectionType();
    // The token values are read from; 0 when there is none.
    metaTreePtrT valueToken() const;
};
