// The fixture of a catalogue session on the block part (see blockSessionFixture.h).

#include "blockSessionFixture.h"

#include "buildercommon/ugPartAttrC.h"
#include "model/meta/metaObjStrC.h"
#include "proxies/vectorValue.h"
#include "vormlib/ugattributes.h"

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComVariantC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include "kivocat/Driver.h"

namespace hostTest {

namespace {

// Gives the error as "source: description", or "status" and the number when the call brought no
// error. Tests compare the text refusal returns as a whole, so a change of this form breaks their
// expected strings.
std::string errorTextOf(const kivocat::testctl::callResultS& result) {
    if (!result.error) {
        return "status " + std::to_string(result.status);
    }
    return kivocat::toUtf8(result.error->source) + ": " +
           kivocat::toUtf8(result.error->description);
}

// The cycle starts from NULL_TAG and is asked once, so this is the first solid NX lists; NULL_TAG
// comes back when the part has none.
tag_t firstSolidBody(tag_t part) {
    tag_t body = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &body);
    return body;
}

} // namespace

// The root is fetched last, once host and part stand. A fatal check that fails inside
// makeBlockPart returns only from there, yet GoogleTest then skips the test's body, so no test
// runs on a half-made part.
void blockSessionFixtureC::SetUp() {
    hostFixtureC::SetUp();
    start();
    makeBlockPart();
    m_root = kivocat::testctl::getObject("iface.ugnx").object;
    ASSERT_FALSE(m_root.isEmpty()) << "the root is registered as \"iface.ugnx\"";
}

void blockSessionFixtureC::TearDown() {
    // The catalogue lets go of what it holds before the host shuts down.
    m_root = kivocat::variantC();
    hostFixtureC::TearDown();
}

// Everything goes onto the part before the one save at the end, so that a session starts on an
// unmodified part; reachBlock checks this with IsModified.
void blockSessionFixtureC::makeBlockPart() {
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
        blockFile().string(), NXOpen::BasePart::UnitsMillimeters);
    const tag_t tag = part->Tag();
    (void)nxstandin::testctl::makeFeature(tag, "DATUM_PLANE", "");
    (void)nxstandin::testctl::makeBlock(tag, 100.0, 50.0, 20.0);
    // The factor 1e9 turns kg/mm³ into kg/m³: 7.85e-6 becomes 7850. The block's 100000 mm³ then
    // weigh 0.785 kg, which the attribute test expects as 785 g. The solid must exist by now,
    // since firstSolidBody looks it up.
    ASSERT_EQ(UF_MODL_set_body_density(firstSolidBody(tag), UF_MODL_kilograms_per_cubic_meter,
                                       kBlockDensity * 1e9),
              0);
    ugPartAttrC identity(1);
    metaObjStrC(identity.childByName("MIDENT"), 0).setString(mzComStringC(kBlockIdent));
    setKivoAttr(tag, identity);
    part->SetUserAttribute("QTR_MAT", -1, "S235", 0);
    part->SetUserAttribute("LEN", -1, "100", 0);
    NXOpen::ExpressionCollection* expressions = part->Expressions();
    const std::pair<const char*, const char*> kExpressions[] = {
        {"Number", "L=100"},           {"Integer", "N=3"},          {"Boolean", "F=true // on"},
        {"String", "S=\"stainless\""}, {"Point", "P=Point(1,2,3)"},
    };
    for (const auto& [type, definition] : kExpressions) {
        (void)expressions->CreateExpression(type, definition);
    }
    // A null status counts as success; a status fails the set-up only when it counts unsaved
    // parts.
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    ASSERT_TRUE(status == nullptr || status->NumberUnsavedParts() == 0);
    if (status != nullptr) {
        status->Dispose();
    }
}

// A failed call is reported but does not stop the test: the result is handed back even then, and a
// chain of calls goes on with whatever value it holds.
kivocat::variantC blockSessionFixtureC::answer(const kivocat::variantC& object,
                                               std::u16string_view member,
                                               const std::vector<kivocat::variantC>& args) {
    const kivocat::testctl::callResultS result = kivocat::driver::call(object, member, args);
    EXPECT_EQ(result.status, 0U) << kivocat::toUtf8(member) << ": " << errorTextOf(result);
    return result.result;
}

std::vector<kivocat::variantC>
blockSessionFixtureC::elementsOf(const kivocat::variantC& object, std::u16string_view member,
                                 const std::vector<kivocat::variantC>& args) {
    const kivocat::variantC array = answer(object, member, args);
    EXPECT_EQ(array.kind(), kivocat::kindE::Arr) << kivocat::toUtf8(member);
    return array.elements();
}

// The mirror of answer: here status 0 is the failure. Since "" stands for a call that succeeded,
// the returned text alone tells a test whether the call was refused.
std::string blockSessionFixtureC::refusal(const kivocat::variantC& object,
                                          std::u16string_view member,
                                          const std::vector<kivocat::variantC>& args) {
    const kivocat::testctl::callResultS result = kivocat::driver::call(object, member, args);
    EXPECT_NE(result.status, 0U) << kivocat::toUtf8(member) << " was refused";
    return result.status != 0 ? errorTextOf(result) : std::string();
}

// The factory's method name is put together from group: "AttributeClass" gives
// GetAttributeClassConstant, called once per name. An answer that is no I4 adds no bits, and no
// names give 0.
int32_t blockSessionFixtureC::constant(std::u16string_view group,
                                       std::initializer_list<const char16_t*> names) {
    const kivocat::variantC factory =
        kivocat::testctl::getObject("iface.cadconstantfactory").object;
    const std::u16string method = u"Get" + std::u16string(group) + u"Constant";
    int32_t value = 0;
    for (const char16_t* name : names) {
        const kivocat::variantC number = answer(factory, method, {kivocat::variantC(name)});
        value |= number.kind() == kivocat::kindE::I4 ? number.i4() : 0;
    }
    return value;
}

// A value that cannot be turned into text gives "", the same as an empty text.
std::string blockSessionFixtureC::text(const kivocat::variantC& value) {
    std::u16string converted;
    return value.toText(&converted) ? kivocat::toUtf8(converted) : std::string();
}

kivocat::variantC blockSessionFixtureC::dictionary(
    const std::vector<std::pair<std::u16string, kivocat::variantC>>& items) {
    const kivocat::variantC made = kivocat::testctl::createObject("scripting.dictionary").object;
    for (const auto& [key, value] : items) {
        (void)answer(made, u"Add", {kivocat::variantC(key), value});
    }
    return made;
}

kivocat::variantC blockSessionFixtureC::item(const kivocat::variantC& dictionary,
                                             std::u16string key) {
    return answer(dictionary, u"Item", {kivocat::variantC(std::move(key))});
}

// Uses the plug-in's own vector conversion, so the value has the form the plug-in reads;
// coordinatesOf is the way back.
kivocat::variantC blockSessionFixtureC::point(double x, double y, double z) {
    const mzComVariantC value = KivoCadProxies::vectorToVariant(vec3d(x, y, z));
    mzComPtrT<mzIUnknown> presenter;
    EXPECT_EQ(value.getObject(&presenter), 0U) << "a point travels as an object";
    return kivocat::variantC(presenter.get());
}

std::array<double, 3> blockSessionFixtureC::coordinatesOf(const kivocat::variantC& point) {
    const vec3d value =
        KivoCadProxies::variantToVector(mzComVariantC(mzComPtrT<mzIUnknown>(point.object())));
    return {value.x, value.y, value.z};
}

// A warning takes four entries: the "Creation Warning: " line, "Level =" and two more whose first
// 7 characters are also a label, so they need at least that length. "Level =25" yields "25". An
// incomplete group at the end is passed over.
std::vector<std::string> blockSessionFixtureC::warnings() const {
    const std::vector<std::string> lines = linesAt(5000);
    std::vector<std::string> found;
    for (size_t i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i].rfind("Creation Warning: ", 0) == 0 && lines[i + 1].rfind("Level =", 0) == 0) {
            found.push_back(lines[i + 1].substr(7) + " " + lines[i + 2].substr(7) + ": " +
                            lines[i + 3].substr(7));
            // With the loop's own step this moves on by four, past the whole group.
            i += 3;
        }
    }
    return found;
}

} // namespace hostTest
