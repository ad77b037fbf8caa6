// The NX attribute objects' test fixture (see attributeFixture.h).
#include "attributeFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf_obj.h"

namespace proxyTest {

using namespace KivoCadProxies::UGNX;

// Makes the parts and owner objects that the attribute tests work on, and names the kinds and
// types of the values they answer. A part is created, given its block and then saved, in that
// order, so the saved file holds the body; the returned tag feeds the other helpers.
tag_t attributeFixtureC::blockPartOf(const std::string& name, double lx, double ly, double lz,
                                     bool inch) {
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
        file(name + ".prt"),
        inch ? NXOpen::BasePart::UnitsInches : NXOpen::BasePart::UnitsMillimeters);
    (void)nxstandin::testctl::makeBlock(part->Tag(), lx, ly, lz);
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    // A returned save status has to be disposed of by the caller; with none there is nothing to
    // release.
    if (status != nullptr) {
        status->Dispose();
    }
    return part->Tag();
}

tag_t attributeFixtureC::firstBody(tag_t part) {
    // A null tag starts the cycle at the first object, and one call is enough. It stays null for a
    // part without solid bodies.
    tag_t body = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &body);
    return body;
}

ProxyPtrT<Document> attributeFixtureC::documentOf(tag_t part) {
    return ProxyPtrT<Document>(new Document(part));
}

ProxyPtrT<ModelDefinition> attributeFixtureC::modelOf(tag_t part) {
    return ProxyPtrT<ModelDefinition>(new ModelDefinition(part));
}

ProxyPtrT<ModelRepresentation> attributeFixtureC::representationOf(tag_t tag) {
    return ProxyPtrT<ModelRepresentation>(new ModelRepresentation(tag, -1));
}

std::string kindOf(const mzComVariantC& value) {
    int32_t i = 0;
    double d = 0.0;
    bool b = false;
    mzComStringC s;
    // The first read that succeeds decides the kind, so this relies on reads that do not convert
    // between kinds.
    if (value.getBool(&b) == 0) {
        return "bool";
    }
    if (value.getInt(&i) == 0) {
        return "int";
    }
    if (value.getDouble(&d) == 0) {
        return "double";
    }
    if (value.getString(&s) == 0) {
        return "string";
    }
    return "other";
}

std::string typeNameOf(int32_t attributeType) {
    for (const char* name : {"UNKNOWN", "BOOL", "SINT", "DOUBLE", "STRING"}) {
        if (attributeTypeOf(name) == attributeType) {
            return name;
        }
    }
    return "?";
}

} // namespace proxyTest
