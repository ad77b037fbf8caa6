// The extended attributes of the creation options written onto an NX object.
#include "geomcore/part/mapAttributes.h"

#include "vormlib/ugattributes.h"
#include "vormlib/ugtools.h"

#include "model/doc/mExtAttrBaseC.h"
#include "model/doc/mExtAttrVarC.h"
#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzLogChannel.h"

#include "uf.h"
#include "uf_modl.h"

namespace {

// The DATATYPE that marks a number.
constexpr int32_t kNumberDataType = 1;

// A missing child gives an empty text, which the callers treat as "not given". Lower-casing lets
// the searches for "type." and "units." match however the model spells them.
mzComStringC lowerText(const metaObjectC& attribute, const char* key) {
    const metaTreePtrT child = attribute.childNamedAt(mzComStringC(key));
    return child != 0 ? metaObjStrC(child, 0).getString().toLower() : mzComStringC();
}

// A missing DATATYPE reads as 0, which differs from kNumberDataType, so such an attribute gets no
// number directive.
int32_t dataType(const metaObjectC& attribute) {
    const metaTreePtrT child = attribute.childNamedAt(mzComStringC("DATATYPE"));
    return child != 0 ? metaObjIntC(child, 0).getInt() : 0;
}

void appendDirective(mzComStringC& directives, const mzComStringC& directive) {
    // The comma goes in only between directives, so a first one does not start with a separator.
    if (!directives.isEmpty()) {
        directives = directives + ",";
    }
    directives = directives + directive;
}

// The directive text the writer gets for one attribute.
mzComStringC directivesOf(const metaObjectC& attribute) {
    mzComStringC directives = lowerText(attribute, "CUSTOM");
    // A type directive in the CUSTOM text wins over DATATYPE: "Type.String" with DATATYPE 1 stays
    // "type.string". Without CUSTOM, DATATYPE 1 and UNIT "MM" give "type.number,units.mm".
    if (dataType(attribute) == kNumberDataType && directives.indexOf(mzComStringC("type.")) < 0) {
        appendDirective(directives, mzComStringC("type.number"));
    }
    const mzComStringC unit = lowerText(attribute, "UNIT");
    if (!unit.isEmpty() && directives.indexOf(mzComStringC("units.")) < 0) {
        appendDirective(directives, "units." + unit);
    }
    return directives;
}

bool mapAttributesBody(mExtAttrListC& attributeList, uint32_t& ugObject) {
    int codeset = 0;
    (void)UF_ask_codeset(&codeset);
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               "codeset is " + mzComStringC::number(static_cast<int32_t>(codeset)));
    bool unchanged = true;
    // An empty list skips the loop and the update, and answers true.
    for (int32_t i = 0; i < attributeList.childCount(); ++i) {
        mExtAttrBaseC attribute(attributeList.childAtPosition(static_cast<uint32_t>(i)), 0);
        const mzComStringC name = attribute.getName();
        const mzComStringC value = attribute.valueString();
        const tag_t target = ugObject;
        // The loop goes on after a changed attribute, so the later ones are still written; the
        // flag is never set back to true.
        if (!mapAttribute(name, value, directivesOf(attribute), target)) {
            unchanged = false;
        }
    }
    // The update waits until the whole list is written: three changed attributes cost one update,
    // not three.
    if (!unchanged) {
        (void)UF_CALL_CARE(UF_MODL_update());
    }
    return unchanged;
}

} // namespace

bool mapAttributes(mExtAttrListC attributeList, uint32_t& ugObject) {
    return UG_PUBLIC_FUNCTION("mapAttributes(attributeList,ugObject)",
                              mapAttributesBody(attributeList, ugObject));
}
