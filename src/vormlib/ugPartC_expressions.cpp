// The part expressions a feature parameter is linked to: the parameter's PARTEXPRREF decides
// whether the NX feature references a named expression instead of a plain number, and the
// expression is made in the part when the document declares it.
#include "vormlib/ugPartC.h"

#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/doc/mExtAttrListC.h"
#include "model/m3d/m3dPartExprC.h"
#include "model/meta/metaObjStrC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"

#include <array>

namespace {

constexpr int32_t kExpressionBufferSize = 3072;
constexpr int32_t kExpressionDigits = 14;

bool isDigitUnit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// NX names its own expressions "p" + a number without leading zero ("p0" included); a user
// expression of such a name would collide with them.
bool isSystemExpressionName(const mzComStringC& name) {
    const std::u16string units = name.toStdWString();
    if (units == u"p0") {
        return true;
    }
    if (units.size() < 2 || (units[0] != u'p' && units[0] != u'P') || units[1] == u'0') {
        return false;
    }
    for (size_t i = 1; i < units.size(); ++i) {
        if (!isDigitUnit(units[i])) {
            return false;
        }
    }
    return true;
}

// The expression text when the parameter is one plain variable, else "".
mzComStringC plainVariableOf(m3dPartExprRefC& reference) {
    const mzComStringC name = reference.getExpression();
    m3dPartEpxrRefDependVarsC dependencies = reference.getDependVars();
    if (dependencies.count() != 1 || dependencies.stringAt(0) != name) {
        return mzComStringC("");
    }
    return name;
}

mzComStringC expressionsEngineOf(ugPartC& part) {
    return "Geometry engine; part '" + static_cast<mDocumentC&>(part).getName(-1) + "'";
}

bool isDeclaredAsExpression(ugPartC& part, const mzComStringC& name) {
    mExtAttrListC attributes =
        readCreationOptions(static_cast<mDocumentC&>(part)).getAttributeList();
    mExtAttrBaseC attribute = attributes.findByName(name);
    if (attribute.hasNode() == 0) {
        return false;
    }
    int32_t found = 0;
    const mzComStringC type =
        metaObjStrC(attribute.childNamedAt(mzComStringC("TYPE")), 0).getString(&found);
    return found != 0 && type == mzComStringC("DM");
}

NXOpen::BasePart* basePartOf(unsigned int tag) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag));
}

// The name of the expression NX has already, when the part finds it; "" with a warning when not.
mzComStringC existingExpression(ugPartC& part, const mzComStringC& name) {
    NXOpen::BasePart* owner = basePartOf(part.ugActivePart);
    try {
        if (owner != nullptr) {
            (void)owner->Expressions()->FindObject(Str2NXStr(name));
            return name;
        }
    } catch (const NXOpen::NXException&) {
        // Reported below, as a part that is not there.
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, expressionsEngineOf(part),
                        "User expression '" + name +
                            "'. Failed to find a valid expression with this name.");
    return mzComStringC("");
}

mzComStringC createExpression(ugPartC& part, const mzComStringC& name, double value) {
    NXOpen::BasePart* owner = basePartOf(part.ugActivePart);
    if (owner == nullptr) {
        return mzComStringC("");
    }
    const mzComStringC text = name + "=" + mzComStringC::number(value, 'g', kExpressionDigits);
    NXOpen::Expression* expression =
        owner->Expressions()->CreateExpression(Str2NXStr(mzComStringC("Number")), Str2NXStr(text));
    return expression != nullptr ? name : mzComStringC("");
}

mzComStringC addPartExpressionBody(ugPartC& part, metaTreePtrT node) {
    const double value = metaObjDoubleC(node, 0).getDouble(nullptr);
    m3dPartExprRefsC references = part.getExpressions().getExprRefs();
    if (references.count() == 0) {
        return mzComStringC("");
    }
    m3dPartExprRefC reference = references.findByTarget(node);
    if (reference.hasNode() == 0) {
        return mzComStringC("");
    }
    const mzComStringC name = plainVariableOf(reference);
    if (name.isEmpty()) {
        return name;
    }
    if (isSystemExpressionName(name)) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, expressionsEngineOf(part),
                            "User expression '" + name +
                                "' has the name of a system expression and will be ignored.");
        return mzComStringC("");
    }
    std::array<char, kExpressionBufferSize> buffer{};
    // Only the text tells whether the expression exists; NX's code adds nothing to that.
    (void)UF_MODL_ask_exp(Str2NXStr(name).GetUTF8Text(), buffer.data());
    if (buffer[0] != '\0') {
        return existingExpression(part, name);
    }
    if (!isDeclaredAsExpression(part, name)) {
        return mzComStringC("");
    }
    return createExpression(part, name, value);
}

} // namespace

mzComStringC addPartExpression(ugPartC part, metaTreePtrT node) {
    return UG_PUBLIC_FUNCTION("addPartExpression(part, node)", addPartExpressionBody(part, node));
}
