// "iface.cadnativecheckin": the native check-in of the catalogue as a store of what it is given
// (the CAD it is bound to, the scripting root, the document and its names, the output file,
// the temporary folder and the custom parameters). Execute answers the integer 1 and writes
// nothing; GetErrors answers no texts. Tests script errors, a 0 or a handler by the class name.

#include "internal/builders.h"
#include "internal/tools.h"

namespace kivocat::internal {

namespace {

constexpr const char16_t* kTexts[] = {u"CadDocumentName", u"ModelDefinitionName", u"OutputFileName",
                                      u"TemporaryFilesDirectory"};

void storeAs(scriptObjectC& o, const std::u16string& member, const std::u16string& slot) {
    o.method(
        member,
        [slot](callS& c) {
            c.self.stored(slot) = c.args[0];
            return answeredOne();
        },
        1);
}

} // namespace

objectRefC makeNativeCheckin() {
    objectRefC o = makeObject(nextLabel(u"iface.cadnativecheckin"));
    o->value(u"Cad", u"");
    o->value(u"ScriptingRoot", variantC());
    o->value(u"CadDocument", variantC());
    storeAs(*o.get(), u"BindToCad", u"Cad");
    storeAs(*o.get(), u"BindToScriptingRoot", u"ScriptingRoot");
    storeAs(*o.get(), u"SetCadDocument", u"CadDocument");
    for (const char16_t* text : kTexts) {
        const std::u16string name = text;
        o->value(name, u"");
        o->method(
            u"Get" + name,
            [name](callS& c) {
                std::u16string value;
                (void)c.self.stored(name).toText(&value);
                return variantC(value);
            },
            0);
        storeAs(*o.get(), u"Set" + name, name);
    }
    o->value(u"CustomParameters", variantC(makeDictionary()));
    o->method(
        u"GetCustomParameters", [](callS& c) { return c.self.stored(u"CustomParameters"); }, 0);
    storeAs(*o.get(), u"SetCustomParameters", u"CustomParameters");
    o->method(
        u"GetErrors", [](callS&) { return variantC(std::vector<variantC>{}); }, 0);
    o->method(
        u"Execute", [](callS&) { return answeredOne(); }, 1);
    return o;
}

} // namespace kivocat::internal
