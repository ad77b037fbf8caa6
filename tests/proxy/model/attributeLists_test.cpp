// The attribute lists of documents, model definitions and representations: the composition of
// each list per owner and filter, the expression rule (comments cut at "//", points, a point
// text without its prefix, measurements), the lookups by name, NX attribute types the lists do
// not know, the mass properties fetched once per proxy and again after Regenerate, and the
// family template of an instance closed again by lists and lookups.

#include "proxy/attributes/ParameterAttribute.h"
#include "proxy/attributes/attributeImplT.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadObjectC.h"

#include "buildercommon/ugPartAttrC.h"
#include "model/meta/metaObjStrC.h"
#include "vormlib/ugattributes.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/PartDataControl.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadAttributeC;
using KivoCadProxies::UGNX::attributeClassOf;
using KivoCadProxies::UGNX::ParameterAttribute;
using NXOpen::NXObject;
using nameListT = std::vector<std::string>;

// The order matters, because the tests compare whole lists and not sets. The list names Surface,
// while the lookup test asks for Area and expects an attribute of that name, which no list here
// contains.
const nameListT kMass = {"Mass",       "Volume",     "Density",    "Surface",
                         "Cog_X",      "Cog_Y",      "Cog_Z",      "Inertia_XX",
                         "Inertia_XY", "Inertia_XZ", "Inertia_YX", "Inertia_YY",
                         "Inertia_YZ", "Inertia_ZX", "Inertia_ZY", "Inertia_ZZ"};
// Listed for a model or representation after the mass names, yet not answered by name: the lookup
// test expects nothing for Color_R.
const nameListT kColours = {"Color_R", "Color_G", "Color_B"};
// Expected only for a part with a history; the history test gets none of the four names when the
// history is empty, while the units stay.
const nameListT kFileInformation = {"CreateDate", "SaveDate", "Author", "Version"};
const nameListT kUnits = {"LengthUnit", "MassUnit"};

// Joins the parts in the order given and keeps duplicates, so a name listed twice by mistake still
// shows as a difference in a comparison.
nameListT concatNames(std::initializer_list<nameListT> parts) {
    nameListT all;
    for (const nameListT& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The cast gives null for an object that is no attribute. The helpers below use the result
// unchecked, so they need a list that holds attributes and an index below its count.
ProxyPtrT<cadAttributeC> attributeAt(const mzComVariantArrayC& list, int32_t i) {
    const ProxyPtrT<KivoCadProxies::cadObjectC> object = KivoCadProxies::variantToObject(list[i]);
    return ProxyPtrT<cadAttributeC>(dynamic_cast<cadAttributeC*>(object.get()));
}

// Keeps order and duplicates, so comparing the result checks the composition, the sequence and the
// count of a list at once.
nameListT attributeNames(const mzComVariantArrayC& list) {
    nameListT found;
    for (int32_t i = 0; i < list.count(); ++i) {
        found.push_back(utf8(attributeAt(list, i)->GetName()));
    }
    return found;
}

// The attribute of that name in the list; null when it has none.
ProxyPtrT<cadAttributeC> attributeNamed(const mzComVariantArrayC& list, const std::string& name) {
    // The first match wins, so a second attribute of the same name goes unnoticed here; comparing
    // attributeNames is what reveals it.
    for (int32_t i = 0; i < list.count(); ++i) {
        if (utf8(attributeAt(list, i)->GetName()) == name) {
            return attributeAt(list, i);
        }
    }
    return {};
}

// The value text of a parameter attribute's record; nullopt for another attribute.
std::optional<std::string> recordValue(const ProxyPtrT<cadAttributeC>& attribute) {
    // The cast separates "no parameter attribute" from "parameter attribute with an empty value":
    // the first gives nullopt, the second an empty string. Tests use nullopt to say that mass,
    // colour and unit attributes are of another class.
    auto* parameter = dynamic_cast<ParameterAttribute*>(attribute.get());
    if (parameter == nullptr) {
        return std::nullopt;
    }
    return utf8(parameter->native().value);
}

// Lets a braced list of flag names be written inline. The result serves both as an expected class
// and as a filter argument of GetAttributesFilteredByFlags.
int32_t classOfFlags(std::initializer_list<const char*> flags) {
    return attributeClassOf(flags);
}

// Gives null when the tag belongs to something other than a part. The two helpers below
// dereference the result at once, so they must be given the tag of a live part.
NXOpen::BasePart* basePartOf(tag_t tag) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag));
}

// The text has the form "name=right side", as in "L=100". The tag is returned because the type
// test changes the state of an expression after creating it; SetUp discards it.
tag_t addPartExpression(tag_t part, const char* type, const char* text) {
    return basePartOf(part)->Expressions()->CreateExpression(type, text)->Tag();
}

// Despite the parameter's name the tag must be that of a part, since it goes through basePartOf.
void setTextAttribute(tag_t object, const char* title, const char* value) {
    basePartOf(object)->SetUserAttribute(NXOpen::NXString(title), -1, NXOpen::NXString(value), 0);
}

// Counts over the whole journal, so the expected numbers in the mass test grow from 1 to 4 instead
// of starting again at each step. Recording has to be switched on before the calls to be counted.
size_t massFetches() {
    const std::vector<std::string> calls = nxstandin::inspect::callJournal();
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), "UF_MODL_ask_mass_props_3d"));
}

// The block part with the catalogue identity set first, user attributes QTR_MAT and LEN,
// expressions L, N, F, S, P after the block's own, steel of 7.85 g/cm³ (7.85e-6 kg/mm³); and a
// family template T (LEN a user-attribute column, L an expression column, one row T1 of 120) with a
// block of its own and its LEN attribute set to 999 outside the table.
class nxAttributeLists : public modelFixtureC {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can rely on the part,
    // its body and the density being there.
    void SetUp() override {
        modelFixtureC::SetUp();
        m_block = blockPart("block");
        // Has to run before the expressions below are added. Read later, the names would include
        // L, N, F, S and P, and blockList would expect these five twice.
        for (const auto& expression : nxstandin::inspect::expressions(m_block)) {
            m_blockExpressions.push_back(expression.name);
        }
        ugPartAttrC identity(1);
        metaObjStrC(identity.childByName("MIDENT"), 0).setString(mzComStringC(u"CAT-4711"));
        setKivoAttr(m_block, identity);
        setTextAttribute(m_block, "QTR_MAT", "S235");
        setTextAttribute(m_block, "LEN", "100");
        (void)addPartExpression(m_block, "Number", "L=100");
        (void)addPartExpression(m_block, "Integer", "N=3");
        (void)addPartExpression(m_block, "Boolean", "F=true // on");
        (void)addPartExpression(m_block, "String", "S=\"steel\"");
        (void)addPartExpression(m_block, "Point", "P=Point(1,2,3)");
        // NULL_TAG starts the cycle, so a single call yields the first solid body of the part.
        tag_t body = NULL_TAG;
        ASSERT_EQ(UF_OBJ_cycle_objs_in_part(m_block, UF_solid_type, &body), 0);
        // The expected mass rests on this value: 100,000 mm³ times 7.85e-6 kg/mm³ is 0.785 kg,
        // which the attribute gives as 785 grams.
        ASSERT_EQ(UF_MODL_set_body_density(body, UF_MODL_grams_per_cubic_centimeter, 7.85), 0);
        m_body = body;
    }

    // Called by the tests that need a family, not by SetUp. The block gives the template a body,
    // so a row without mass attributes is due to the row and not to missing geometry. The 999
    // differs from the 120 of the table, so a test can tell which of the two a row's LEN was read
    // from.
    void makeTemplate() {
        m_familyTemplate = nxstandin::testctl::makeFamilyTemplate(
            file("T.prt"), {{"LEN", 6}, {"L", 9}}, {{"T1", "120", "120"}});
        (void)nxstandin::testctl::makeBlock(m_familyTemplate, 10, 10, 10);
        setTextAttribute(m_familyTemplate, "LEN", "999");
    }

    // The full expected list of a model or representation of the block part: identity, user
    // attributes, expressions in order of creation, mass, colours. It reads m_blockExpressions and
    // therefore holds only after SetUp.
    nameListT blockList() const {
        return concatNames({{"MIdent", "QTR_MAT", "LEN"},
                            m_blockExpressions,
                            {"L", "N", "F", "S", "P"},
                            kMass,
                            kColours});
    }

    // Filters by source so that warnings from elsewhere cannot disturb the exact counts the tests
    // make. Order is kept.
    std::vector<warningS> attributeWarnings() const {
        std::vector<warningS> found;
        for (const warningS& w : warnings()) {
            if (w.m_source == "Attribute creation") {
                found.push_back(w);
            }
        }
        return found;
    }

    // Stays null for m_familyTemplate until makeTemplate runs. That template is separate from
    // m_template, which the closing test uses after makeFamily.
    tag_t m_block = NULL_TAG;
    tag_t m_body = NULL_TAG;
    tag_t m_familyTemplate = NULL_TAG;
    nameListT m_blockExpressions;
};

// The three filter arguments are, in order, flags an attribute must have, flags it must not have,
// and flags of which one is enough; 0 switches a condition off, so 0,0,0 equals the unfiltered
// list.
TEST_F(nxAttributeLists, eachOwnerListsItsAttributesInOrderAndFiltersThem) {
    makeTemplate();
    const int32_t parameter = classOfFlags({"PARAMETER"});
    const int32_t dimension = classOfFlags({"DIMENSION"});
    // As the third argument one of the two flags suffices: MIdent and the colours pass by KIVO,
    // the mass names by PHYSICAL. User attributes and expressions have neither and drop out.
    const int32_t physicalOrKivo = classOfFlags({"PHYSICAL", "KIVO"});
    const ProxyPtrT<KivoCadProxies::cadModelDefinitionC> model = modelOver(m_block);
    const ProxyPtrT<KivoCadProxies::cadModelRepresentationC> representation =
        representationOver(m_block);
    // Index 0 is the row T1. Without an index, representationOver gives the template itself, which
    // does list mass and colour.
    const ProxyPtrT<KivoCadProxies::cadModelRepresentationC> row =
        representationOver(m_familyTemplate, 0);
    // Read after makeTemplate, so the names cover the expressions of the template's block as well
    // as the table's L.
    std::vector<std::string> templateExpressions;
    for (const auto& expression : nxstandin::inspect::expressions(m_familyTemplate)) {
        templateExpressions.push_back(expression.name);
    }
    struct listCaseS {
        const char* label;
        // A function and not a finished list, so that the call happens inside thrownBy and under
        // its label; an exception then fails its own case and the others still run.
        std::function<mzComVariantArrayC()> list;
        nameListT expected;
    };
    // MIdent passes the PARAMETER filter although the next test expects its class to be KIVO and
    // PROPERTY, and it also stays when PARAMETER is excluded. Requiring DIMENSION leaves it out. L
    // and N are missing because they count as dimensions.
    const nameListT identityAndParameters = {"MIdent", "QTR_MAT", "LEN", "F", "S", "P"};
    const listCaseS cases[] = {
        {"model 0,0,0", [&] { return model->GetAttributes(); }, blockList()},
        {"model filtered 0,0,0", [&] { return model->GetAttributesFilteredByFlags(0, 0, 0); },
         blockList()},
        {"model required PARAMETER",
         [&] { return model->GetAttributesFilteredByFlags(parameter, 0, 0); },
         identityAndParameters},
        {"model required DIMENSION",
         [&] { return model->GetAttributesFilteredByFlags(dimension, 0, 0); },
         concatNames({m_blockExpressions, {"L", "N"}})},
        {"model excluded PARAMETER",
         [&] { return model->GetAttributesFilteredByFlags(0, parameter, 0); },
         concatNames({{"MIdent"}, m_blockExpressions, {"L", "N"}, kMass, kColours})},
        {"model at least PHYSICAL or KIVO",
         [&] { return model->GetAttributesFilteredByFlags(0, 0, physicalOrKivo); },
         concatNames({{"MIdent"}, kMass, kColours})},
        {"representation 0,0,0", [&] { return representation->GetAttributes(); }, blockList()},
        {"representation required PARAMETER",
         [&] { return representation->GetAttributesFilteredByFlags(parameter, 0, 0); },
         identityAndParameters},
        {"member row: no mass, no colour", [&] { return row->GetAttributes(); },
         concatNames({{"LEN"}, templateExpressions})},
        {"template itself", [&] { return representationOver(m_familyTemplate)->GetAttributes(); },
         concatNames({{"LEN"}, templateExpressions, kMass, kColours})},
        {"document", [&] { return documentOver(m_block)->GetAttributes(); },
         concatNames({kFileInformation, kUnits})},
        {"document filtered by FILEINFO",
         [&] {
             // The units carry CAD, PROPERTY and KIVO but not FILEINFO, so of the six document
             // attributes the four from the file information remain.
             return documentOver(m_block)->GetAttributesFilteredByFlags(classOfFlags({"FILEINFO"}),
                                                                        0, 0);
         },
         kFileInformation},
        {"invalid model", [&] { return modelOver(NULL_TAG)->GetAttributes(); }, {}},
    };
    // The invalid model belongs in this loop because a null tag must give an empty list and no
    // exception. After an exception, listed stays empty and both checks report.
    for (const listCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        nameListT listed;
        EXPECT_EQ(thrownBy([&] { listed = attributeNames(c.list()); }), "nothing");
        EXPECT_EQ(listed, c.expected);
    }
}

// Besides the class, the value shows which source was read. LEN of the row is 120 from the table,
// not the part's 999. L of the row is the table text "120" with SPECIAL, while L of the template
// itself is the expression's "120.000000000" without SPECIAL.
TEST_F(nxAttributeLists, classesSayWhatEachAttributeIs) {
    makeTemplate();
    const mzComVariantArrayC list = modelOver(m_block)->GetAttributes();
    const mzComVariantArrayC row = representationOver(m_familyTemplate, 0)->GetAttributes();
    const mzComVariantArrayC document = documentOver(m_block)->GetAttributes();
    const mzComVariantArrayC itself = representationOver(m_familyTemplate)->GetAttributes();
    struct classCaseS {
        const char* label;
        ProxyPtrT<cadAttributeC> attribute;
        int32_t attributeClass;
        // nullopt demands that the attribute is not a ParameterAttribute; it does not mean that
        // the value is left unchecked.
        std::optional<std::string> value;
    };
    const classCaseS cases[] = {
        {"identity", attributeNamed(list, "MIdent"), classOfFlags({"KIVO", "PROPERTY"}),
         "CAT-4711"},
        {"user attribute", attributeNamed(list, "QTR_MAT"), classOfFlags({"CAD", "PARAMETER"}),
         "S235"},
        {"Number", attributeNamed(list, "L"), classOfFlags({"CAD", "DIMENSION"}), "100.000000000"},
        {"Boolean", attributeNamed(list, "F"), classOfFlags({"CAD", "PARAMETER"}), "true"},
        {"mass", attributeNamed(list, "Mass"),
         classOfFlags({"CAD", "PROPERTY", "SPECIAL", "PHYSICAL"}), std::nullopt},
        {"colour", attributeNamed(list, "Color_G"), classOfFlags({"CAD", "PROPERTY", "KIVO"}),
         std::nullopt},
        {"chosen attribute of a row: the table's value", attributeNamed(row, "LEN"),
         classOfFlags({"CAD", "PARAMETER", "FAMILY", "SPECIAL"}), "120"},
        {"chosen expression of a row", attributeNamed(row, "L"),
         classOfFlags({"CAD", "DIMENSION", "FAMILY", "SPECIAL"}), "120"},
        {"chosen expression of the template itself: no family value to read, its own",
         attributeNamed(itself, "L"), classOfFlags({"CAD", "DIMENSION", "FAMILY"}),
         "120.000000000"},
        {"file information", attributeNamed(document, "Version"),
         classOfFlags({"CAD", "PROPERTY", "PLM", "SPECIAL", "FILEINFO"}), "1"},
        {"unit", attributeNamed(document, "MassUnit"), classOfFlags({"CAD", "PROPERTY", "KIVO"}),
         std::nullopt},
    };
    for (const classCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        // attributeNamed gives null for a missing name, so this check must come before the
        // attribute is used.
        ASSERT_TRUE(c.attribute);
        EXPECT_EQ(c.attribute->GetAttributeClass(), c.attributeClass);
        EXPECT_EQ(recordValue(c.attribute), c.value);
    }
    // One warning for the four lists above together: it comes from L of the template itself, where
    // no row supplies a family value. Reading further lists in this test could change the count.
    const std::vector<warningS> found = attributeWarnings();
    ASSERT_EQ(found.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // message and leaves the text in the brackets open.
    EXPECT_EQ(found[0].m_message.rfind("Family value of 'L' not readable (", 0), 0u) << found[0];
    const ProxyPtrT<cadAttributeC> mass = attributeNamed(list, "Mass");
    double grams = 0.0;
    ASSERT_EQ(mass->GetValue().getDouble(&grams), 0u);
    EXPECT_NEAR(grams, 785.0, 0.785) << "100,000 mm³ of 7.85e-6 kg/mm³";
}

// With three events, CreateDate comes from the last entry (alice), SaveDate and Author from the
// second (bob) and Version from the first (carol, 3). A single event supplies all four, and empty
// texts become "<unknown>".
TEST_F(nxAttributeLists, theDocumentsFileInformationFollowsThePartHistory) {
    struct historyCaseS {
        const char* label;
        std::vector<nxstandin::testctl::historyEventSpecC> history;
        std::vector<std::pair<std::string, std::string>> expected; // name, value
    };
    const historyCaseS cases[] = {
        {"three events",
         {{"2026-03-03", "carol", 3}, {"2026-02-02", "bob", 2}, {"2026-01-01", "alice", 1}},
         {{"CreateDate", "2026-01-01"},
          {"SaveDate", "2026-02-02"},
          {"Author", "bob"},
          {"Version", "3"}}},
        {"one event with empty texts",
         {{"", "", 1}},
         {{"CreateDate", "<unknown>"},
          {"SaveDate", "<unknown>"},
          {"Author", "<unknown>"},
          {"Version", "1"}}},
        {"no history", {}, {}},
    };
    for (const historyCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        // Replaces the history on the same part; a new document proxy is then made for each case.
        nxstandin::testctl::setPartHistory(m_block, c.history);
        const mzComVariantArrayC list = documentOver(m_block)->GetAttributes();
        std::vector<std::pair<std::string, std::string>> found;
        for (int32_t i = 0; i < list.count(); ++i) {
            const ProxyPtrT<cadAttributeC> attribute = attributeAt(list, i);
            // The units are no parameter attributes, so recordValue skips them and found holds
            // just the file information. The size check below adds them back: 4 + 2 with a
            // history, 0 + 2 without.
            if (const std::optional<std::string> value = recordValue(attribute)) {
                found.emplace_back(utf8(attribute->GetName()), *value);
            }
        }
        EXPECT_EQ(found, c.expected);
        EXPECT_EQ(attributeNames(list).size(), c.expected.size() + 2) << "the two units always";
    }
}

// Compares three ways to the same expression: the list, the lookup on a model and the lookup on a
// representation. They agree for X1 to X7 and part at X8 and X9.
TEST_F(nxAttributeLists, expressionsAreValuedByTheirType) {
    const tag_t part = savedPart("rules.prt");
    struct ruleCaseS {
        const char* type;
        const char* text;
        const char* shownType; // "" keeps the type
        // Takes effect only together with a shownType, because setExpressionState is not called
        // when that is "".
        bool measurement;
        std::optional<std::string> listed; // nullopt: left out of the list
        std::string modelLookup;
        std::string representationLookup;
    };
    const std::string point = "Point(1.000000000,2.000000000,3.000000000)";
    // X1 is a Number and gets nine decimals, while X4, shown as Length, keeps its text up to "//":
    // "5". X5 stays "a+b", not evaluated. X8 refers to X7 and has no point text of its own, so the
    // list drops it while both lookups give the point. For the measurement X9 only the model
    // lookup answers nine decimals.
    const ruleCaseS cases[] = {
        {"Number", "X1=5.25", "", false, "5.250000000", "5.250000000", "5.250000000"},
        {"Integer", "X2=3", "", false, "3", "3", "3"},
        {"Boolean", "X3=true // on", "", false, "true", "true", "true"},
        {"Number", "X4=5//x", "Length", false, "5", "5", "5"},
        {"Number", "X5=a+b // c", "Length", false, "a+b", "a+b", "a+b"},
        {"String", "X6=\"steel\" // c", "", false, "steel", "steel", "steel"},
        {"Point", "X7=Point(1,2,3)", "", false, point, point, point},
        {"Point", "X8=X7", "", false, std::nullopt, point, point},
        {"Number", "X9=25.5", "Length", true, "25.5", "25.500000000", "25.5"},
    };
    // Creates the whole set first, because the one list read after this loop serves all the cases.
    for (const ruleCaseS& c : cases) {
        const tag_t expression = addPartExpression(part, c.type, c.text);
        if (*c.shownType != '\0') {
            nxstandin::testctl::setExpressionState(expression, c.shownType, c.measurement, false,
                                                   false);
        }
    }
    const mzComVariantArrayC list = modelOver(part)->GetAttributes();
    for (const ruleCaseS& c : cases) {
        // Takes two characters, so the names must stay two long; "X10" would be cut to "X1" and
        // find the wrong expression.
        const std::string name = std::string(c.text).substr(0, 2);
        SCOPED_TRACE(c.text);
        const ProxyPtrT<cadAttributeC> listed = attributeNamed(list, name);
        EXPECT_EQ(listed ? recordValue(listed) : std::nullopt, c.listed);
        const mzComVariantArrayC model =
            modelOver(part)->GetAttributesFilteredByName(mzComStringC(name.c_str()));
        ASSERT_EQ(model.count(), 1);
        EXPECT_EQ(recordValue(attributeAt(model, 0)), c.modelLookup);
        const mzComVariantArrayC representation =
            representationOver(part)->GetAttributesFilteredByName(mzComStringC(name.c_str()));
        ASSERT_EQ(representation.count(), 1);
        EXPECT_EQ(recordValue(attributeAt(representation, 0)), c.representationLookup);
    }
    // Exactly one warning, from the list leaving out X8. The eighteen lookups add none, not even
    // those for X8.
    EXPECT_EQ(attributeWarnings(),
              (std::vector<warningS>{{50, "Attribute creation",
                                      "Value 'X7' of 'Point' attribute 'X8' is not recognized as "
                                      "such. The attribute has been ignored."}}));
}

// The added expression shares its name with the identity. The lookup must still answer one MIdent
// with the identity's class, not the expression's DIMENSION. Version is found through a model
// although only the document lists it.
TEST_F(nxAttributeLists, lookupsByNameFindEverySourceThatKnowsTheName) {
    (void)addPartExpression(m_block, "Number", "MIdent=1");
    struct lookupCaseS {
        const char* name;
        nameListT expected;
        int32_t attributeClass; // of the first
    };
    const lookupCaseS cases[] = {
        {"MIdent", {"MIdent"}, classOfFlags({"KIVO", "PROPERTY"})},
        {"KIVOPARTIDENT", {"MIdent"}, classOfFlags({"KIVO", "PROPERTY"})},
        {"QTR_MAT", {"QTR_MAT"}, classOfFlags({"CAD", "PARAMETER"})},
        {"L", {"L"}, classOfFlags({"CAD", "DIMENSION"})},
        {"Version", {"Version"}, classOfFlags({"CAD", "PROPERTY", "PLM", "SPECIAL", "FILEINFO"})},
        {"Area", {"Area"}, classOfFlags({"CAD", "PROPERTY", "SPECIAL", "PHYSICAL"})},
        {"Color_R", {}, 0},
        {"none", {}, 0},
    };
    for (const bool ofRepresentation : {false, true}) {
        for (const lookupCaseS& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ofRepresentation ? " (representation)" : ""));
            const mzComStringC name(c.name);
            const mzComVariantArrayC found =
                ofRepresentation ? representationOver(m_block)->GetAttributesFilteredByName(name)
                                 : modelOver(m_block)->GetAttributesFilteredByName(name);
            // Stops at the first mismatch, so the access to element 0 below never meets an empty
            // result where one was expected to be filled.
            ASSERT_EQ(attributeNames(found), c.expected);
            if (!c.expected.empty()) {
                EXPECT_EQ(attributeAt(found, 0)->GetAttributeClass(), c.attributeClass);
            }
        }
    }
    const mzComVariantArrayC area =
        modelOver(m_block)->GetAttributesFilteredByName(mzComStringC(u"Area"));
    double squareMillimetres = 0.0;
    ASSERT_EQ(attributeAt(area, 0)->GetValue().getDouble(&squareMillimetres), 0u);
    // A block of 100 by 50 by 20 mm would fit both this area and the volume of 100,000 mm³: 2 ×
    // (5000 + 2000 + 1000) = 16,000 mm².
    EXPECT_NEAR(squareMillimetres, 16000.0, 16.0);
}

// The type is refused where the attribute is read, so one odd attribute must cost neither the list
// nor an exception. The lookup by its name answers an empty list.
TEST_F(nxAttributeLists, anAttributeOfAnUnknownTypeIsLeftOutAndTheRestAnswered) {
    nxstandin::testctl::plantAttributeOfType(m_block, "ODD", 9, "x");
    const nameListT listed = attributeNames(modelOver(m_block)->GetAttributes());
    EXPECT_EQ(listed, blockList());
    EXPECT_EQ(attributeNames(
                  representationOver(m_block)->GetAttributesFilteredByName(mzComStringC(u"ODD"))),
              nameListT{});
    const std::vector<warningS> found = attributeWarnings();
    // One warning for the model's list and one for the representation's lookup: each reading
    // reports the attribute again.
    ASSERT_EQ(found.size(), 2u);
    for (const warningS& w : found) {
        EXPECT_EQ(w.m_level, 50);
        EXPECT_NE(w.m_message.find("'ODD'"), std::string::npos) << w;
    }
}

// The fetched values belong to one proxy and are shared by its lists and lookups, but not with a
// second proxy over the same part. That is why the count goes 1, 2, 3 and, after Regenerate, 4.
TEST_F(nxAttributeLists, massPropertiesAreFetchedOncePerProxyAndAgainAfterRegenerate) {
    nxstandin::testctl::recordCalls(true);
    const ProxyPtrT<KivoCadProxies::cadModelDefinitionC> model = modelOver(m_block);
    (void)model->GetAttributes();
    (void)model->GetAttributesFilteredByName(mzComStringC(u"Mass"));
    (void)model->GetAttributes();
    EXPECT_EQ(massFetches(), 1u) << "one model definition";
    (void)modelOver(m_block)->GetAttributes();
    EXPECT_EQ(massFetches(), 2u) << "a second model definition";

    const ProxyPtrT<KivoCadProxies::cadModelRepresentationC> representation =
        representationOver(m_block);
    // Asks for a new list on each call, so an unchanged mass comes from what the representation
    // kept and not from an old list. EXPECT is used because ASSERT cannot stand in a lambda that
    // returns a value.
    const auto massOf = [&] {
        double grams = 0.0;
        EXPECT_EQ(
            attributeNamed(representation->GetAttributes(), "Mass")->GetValue().getDouble(&grams),
            0u);
        return grams;
    };
    EXPECT_NEAR(massOf(), 785.0, 0.785);
    // Twice the density of SetUp, so a new weighing must give 2 × 785 = 1570 grams and cannot be
    // confused with the kept value.
    ASSERT_EQ(UF_MODL_set_body_density(m_body, UF_MODL_grams_per_cubic_centimeter, 15.7), 0);
    EXPECT_NEAR(massOf(), 785.0, 0.785) << "kept while the proxy lives";
    EXPECT_EQ(massFetches(), 3u);
    EXPECT_EQ(representation->Regenerate(), 1);
    EXPECT_NEAR(massOf(), 1570.0, 1.57) << "weighed again after Regenerate";
    EXPECT_EQ(massFetches(), 4u);
    nxstandin::testctl::recordCalls(false);
}

TEST_F(nxAttributeLists, aTemplateOpenedForAnInstanceIsClosedOnEveryWayOut) {
    makeFamily();
    // The template must be unloaded first. Only then does the proxy have to open it itself, and a
    // later "not loaded" proves that it was closed again.
    ASSERT_EQ(UF_PART_close(m_template, 1, 1), 0);
    // Checked by file name, because the tag of the closed part no longer serves.
    const std::string templateFile = file("M.prt");
    const ProxyPtrT<KivoCadProxies::cadModelDefinitionC> member = modelOver(m_m80);
    const ProxyPtrT<cadAttributeC> length = attributeNamed(member->GetAttributes(), "L");
    ASSERT_TRUE(length);
    // FAMILY on an attribute of the member shows that the template was really consulted; otherwise
    // the checks for closing would prove nothing.
    EXPECT_EQ(length->GetAttributeClass(), classOfFlags({"CAD", "DIMENSION", "FAMILY"}));
    EXPECT_EQ(UF_PART_is_loaded(templateFile.c_str()), 0) << "closed after the list";
    const mzComVariantArrayC found = member->GetAttributesFilteredByName(mzComStringC(u"L"));
    ASSERT_EQ(found.count(), 1);
    EXPECT_EQ(attributeAt(found, 0)->GetAttributeClass(),
              classOfFlags({"CAD", "DIMENSION", "FAMILY"}));
    EXPECT_EQ(UF_PART_is_loaded(templateFile.c_str()), 0) << "closed after the lookup";
    // Makes the next reading of user attributes fail, so that GetAttributes leaves by an exception
    // instead of returning.
    nxstandin::testctl::failNext("NXObject::GetUserAttributes", 1);
    EXPECT_NE(thrownBy([&] { (void)member->GetAttributes(); }), "nothing");
    EXPECT_EQ(UF_PART_is_loaded(templateFile.c_str()), 0) << "closed after a failure";
}

} // namespace
} // namespace proxyTest
