// mExtAttrListC: lookup by name and the variable-text parser (see mExtAttrListC.h).

#include "model/doc/mExtAttrListC.h"

#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjStrC.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One {NAME=VALUE} of a variable text.
struct variableS {
    mzComStringC name;
    mzComStringC value;
};

// Takes the half-open range from..to in UTF-16 units, so to is the index of the closing character,
// which stays out of the result. The caller keeps from at or below to.
mzComStringC unitsText(const std::u16string& units, size_t from, size_t to) {
    return mzComStringC(units.data() + from, static_cast<int32_t>(to - from));
}

// The complete variables of the text from the position on, in order.
std::vector<variableS> scanVariables(const mzComStringC& text, int32_t from) {
    // The scan is a three-state machine that stores a variable only at its closing brace. For
    // example {A=1}, {B=x\}y} gives A with the value 1 and B with the value x\}y.
    enum class stateE { Outside, InName, InValue };
    const std::u16string units = text.toStdWString();
    std::vector<variableS> variables;
    stateE state = stateE::Outside;
    size_t nameStart = 0;
    size_t valueStart = 0;
    mzComStringC name;
    bool afterBackslash = false;
    // The cast needs a from that is not negative, which the clamp in variablesStart provides. A
    // from equal to the length yields no variables.
    for (size_t i = static_cast<size_t>(from); i < units.size(); ++i) {
        const char16_t c = units[i];
        switch (state) {
        case stateE::Outside:
            // Outside a variable everything but an opening brace is passed over, so separators
            // between variables need no handling.
            if (c == u'{') {
                state = stateE::InName;
                nameStart = i + 1;
            }
            break;
        case stateE::InName:
            // Only the equals sign ends a name. A closing brace does not, so {A}{B=1} gives one
            // variable named A}{B.
            if (c == u'=') {
                name = unitsText(units, nameStart, i);
                state = stateE::InValue;
                valueStart = i + 1;
                afterBackslash = false;
            }
            break;
        case stateE::InValue:
            // A backslash protects the brace after it, also when it follows a backslash itself.
            if (c == u'}' && !afterBackslash) {
                variables.push_back({name, unitsText(units, valueStart, i)});
                state = stateE::Outside;
                break;
            }
            afterBackslash = c == u'\\';
            break;
        }
    }
    return variables;
}

} // namespace

mExtAttrBaseC mExtAttrListC::findByName(const mzComStringC& name) const {
    // Frozen: the "NAME" children appended on the way do not send the walk back to the start.
    metaObjEnumC walk = metaObjEnumC::begin(*this, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        mExtAttrBaseC attribute(child, 0);
        // The 0 asks for a comparison that ignores case. getName appends the missing NAME child,
        // which is why a lookup can change the tree although the method is const.
        if (attribute.getName().compare(name, 0) == 0) {
            return attribute;
        }
    }
    return mExtAttrBaseC();
}

int32_t mExtAttrListC::addVariablesFromText(const mzComStringC& text) {
    for (const variableS& variable : scanVariables(text, variablesStart(text))) {
        // The lookup also sees the attributes appended earlier in this loop, so {A=1}{a=2} adds
        // only A with the value 1. An attribute already in the list keeps its value.
        if (findByName(variable.name).hasNode() != 0) {
            continue;
        }
        mExtAttrBaseC attribute(addNamedChild(mzComStringC("EXTATTRVAR"), metaObjectC(), 0), 0);
        metaObjStrC(attribute.childByName("NAME"), 0).setString(variable.name);
        attribute.setValue(variable.value);
    }
    return 0;
}

int32_t variablesStart(const mzComStringC& text) {
    const int32_t length = text.length();
    int32_t braceComma = text.indexOf(mzComStringC("},"), 0, 1);
    int32_t quoteComma = text.indexOf(mzComStringC("\","), 0, 1);
    if (braceComma < 0 && quoteComma < 0) {
        return 0;
    }
    // A delimiter that was not found counts as lying at the end of the text. Otherwise its
    // negative index would win the minimum below.
    if (braceComma < 0) {
        braceComma = length;
    }
    if (quoteComma < 0) {
        quoteComma = length;
    }
    const int32_t delimiter = std::min(braceComma, quoteComma);
    const mzComStringC digits = text.mid(delimiter + 2, 3);
    // Zero comes back both for the digits 000 and for text that is no number, so the branches
    // below compare the string to tell them apart.
    const int32_t skipped = digits.toInt();
    int32_t start = delimiter + 3;
    if (skipped != 0) {
        // The 5 covers the two delimiter characters and the three digits. In x},002ab{A=1} the
        // delimiter is at 1 and 2 characters are skipped, so the variables begin at 1 + 2 + 5 = 8,
        // the opening brace.
        start = delimiter + skipped + 5;
    } else if (digits == mzComStringC("000")) {
        start = delimiter + 5;
    }
    // The digits come with the text: they may point past its end, or before its start.
    return std::clamp(start, 0, length);
}

mzComStringC extractMValue(const mzComStringC& text) {
    // Cutting the text at the header keeps a variable named M from being taken for the header's
    // value. {M=5},000{A=1} has the header {M=5},000 and answers 5. A text without delimiter has
    // an empty header and so answers the empty text.
    const mzComStringC header = text.left(variablesStart(text));
    const mzComStringC opening("{M=");
    const int32_t at = header.indexOf(opening, 0, 1);
    if (at < 0) {
        return mzComStringC();
    }
    const mzComStringC rest = header.mid(at + opening.length());
    const int32_t closing = rest.indexOf(mzComStringC("}"), 0, 1);
    if (closing < 0) {
        return mzComStringC();
    }
    return rest.left(closing);
}
