// The parameter attribute: NX user attribute types and expression types as value kinds,
// attribute types and value variants; the value part of a right-hand side; file information
// from one and two history records; the part identity as "MIdent"; the read-only states and
// the writes (nothing for fixed kinds, locked attributes and expressions refused, a family
// instance's non-family attribute refused, a family row NX lacks answering 0 without a save,
// a failed write keeping the held value).
#include "proxy/attributes/ParameterAttribute.h"

#include "attributeFixture.h"

#include "buildercommon/nxText.h"
#include "buildercommon/ugPartAttrC.h"
#include "model/meta/metaObjStrC.h"
#include "vormlib/ugattributes.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_fam.h"
#include "uf_part.h"

#include <algorithm>

namespace proxyTest {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using NXOpen::NXObject;

// Checks the attribute that presents NX user attributes, expressions, file information and family
// cells through one interface. A test fills a parameterDataS record, from NX or by hand, and wraps
// it with an owner object and an attribute class; reads and writes then go through that wrapper.
// Results are compared on two sides, the value text the attribute holds and what NX itself
// contains. SetValue answers 1 for a completed write and 0 where nothing was written, and throws
// for some refusals.
class ParameterAttributeTest : public attributeFixtureC {
protected:
    void SetUp() override {
        attributeFixtureC::SetUp();
        m_part = blockPartOf("block", 10, 20, 30);
        // m_part, m_object and m_nxPart are three views of one part: its tag, its attribute side
        // and its expression side. Tests may point m_object at another part, which moves
        // addAttribute there but leaves the other two alone.
        m_object = dynamic_cast<NXObject*>(NXOpen::NXObjectManager::Get(m_part));
        m_nxPart = dynamic_cast<NXOpen::BasePart*>(m_object);
    }
    // The callback sets the value field that belongs to the type; without one the attribute is
    // written with its default value. Lambdas passed here must not capture, or they would not
    // convert to a plain function pointer.
    void addAttribute(NXObject::AttributeType type, const char* title,
                      void (*fill)(NXObject::AttributeInformation&) = nullptr) {
        NXObject::AttributeInformation information;
        information.Type = type;
        information.Title = title;
        if (fill != nullptr) {
            fill(information);
        }
        dynamic_cast<NXObject*>(m_object)->SetUserAttribute(information, 0);
    }
    // Describes the attribute as NX has it at the moment of the call, so a test that wants to see
    // a later state has to ask again.
    ProxyPtrT<ParameterAttribute> userAttribute(const char* title, int32_t attributeClass = 0) {
        const parameterDataS data = describeUserAttribute(
            m_object->GetUserAttribute(title, NXObject::AttributeTypeAny, -1), m_object);
        return attributeOver(data, attributeClass);
    }
    ProxyPtrT<ParameterAttribute> attributeOver(const parameterDataS& data,
                                                int32_t attributeClass = 0) {
        // A class of 0 stands for the usual CAD and PARAMETER combination; tests of file
        // information and family attributes pass their own.
        return ProxyPtrT<ParameterAttribute>(new ParameterAttribute(
            ProxyPtrT<cadObjectC>(modelOf(m_part)), data,
            attributeClass != 0 ? attributeClass : attributeClassOf({"CAD", "PARAMETER"})));
    }
    // The value is left empty on purpose: name, owner tag and the expression flag are what the
    // attribute has to find the text with. The kind is given by the caller, not derived here.
    ProxyPtrT<ParameterAttribute> expressionAttribute(const char* name, int32_t kind) {
        parameterDataS data;
        data.name = mzComStringC(name);
        data.type = kind;
        data.owner = m_part;
        data.isExpression = true;
        return attributeOver(data);
    }
    NXOpen::Expression* expression(const char* type, const char* text) {
        return m_nxPart->Expressions()->CreateExpression(type, text);
    }
    // Reads the text inside the attribute without calling GetValue, so it shows what is held after
    // a write that failed or was refused.
    std::string heldValue(const ProxyPtrT<ParameterAttribute>& attribute) {
        return utf8(attribute->native().value);
    }

    tag_t m_part = NULL_TAG;
    NXObject* m_object = nullptr;
    NXOpen::BasePart* m_nxPart = nullptr;
};

TEST_F(ParameterAttributeTest, mapsNxAttributeTypesToKindsTypesAndValues) {
    addAttribute(NXObject::AttributeTypeNull, "N");
    addAttribute(NXObject::AttributeTypeBoolean, "B",
                 [](NXObject::AttributeInformation& i) { i.BooleanValue = true; });
    addAttribute(NXObject::AttributeTypeInteger, "I",
                 [](NXObject::AttributeInformation& i) { i.IntegerValue = -7; });
    addAttribute(NXObject::AttributeTypeReal, "R",
                 [](NXObject::AttributeInformation& i) { i.RealValue = 2.5; });
    addAttribute(NXObject::AttributeTypeString, "S",
                 [](NXObject::AttributeInformation& i) { i.StringValue = "steel"; });
    addAttribute(NXObject::AttributeTypeTime, "T",
                 [](NXObject::AttributeInformation& i) { i.TimeValue = "16 Dec 2026 10:00"; });
    addAttribute(NXObject::AttributeTypeReference, "F",
                 [](NXObject::AttributeInformation& i) { i.ReferenceValue = "ref"; });
    struct caseS {
        const char* title;
        int32_t kind;
        const char* text;
        const char* type;
        const char* variant;
    };
    // Several NX types share an outcome: times keep a kind of their own but answer as strings, and
    // references take the same kind as strings. An attribute of type Null has an unknown type, yet
    // is valid and answers an empty string.
    const caseS cases[] = {
        {"N", 4, "", "UNKNOWN", "string"},     {"B", 8, "1", "BOOL", "bool"},
        {"I", 1, "-7", "SINT", "int"},         {"R", 2, "2.50000000000000", "DOUBLE", "double"},
        {"S", 5, "steel", "STRING", "string"}, {"T", 3, "16 Dec 2026 10:00", "STRING", "string"},
        {"F", 5, "ref", "STRING", "string"},
    };
    for (const caseS& c : cases) {
        const ProxyPtrT<ParameterAttribute> attribute = userAttribute(c.title);
        EXPECT_EQ(attribute->native().type, c.kind) << c.title;
        EXPECT_EQ(heldValue(attribute), c.text) << c.title;
        EXPECT_EQ(typeNameOf(attribute->GetAttributeType()), c.type) << c.title;
        EXPECT_EQ(kindOf(attribute->GetValue()), c.variant) << c.title;
        EXPECT_TRUE(attribute->IsValid()) << c.title;
        EXPECT_FALSE(attribute->native().isExpression) << c.title;
    }
    bool flag = false;
    EXPECT_EQ(userAttribute("B")->GetValue().getBool(&flag), 0u);
    EXPECT_TRUE(flag);
    // A copy of a good record with only the kind changed to 0, so the exceptions below can have no
    // other cause than the kind.
    parameterDataS none = userAttribute("S")->native();
    none.type = 0;
    EXPECT_EQ(thrownBy([&] { (void)attributeOver(none)->GetAttributeType(); }),
              "Proxies|Couldn't retrieve parameter type.|-1");
    EXPECT_EQ(thrownBy([&] { (void)attributeOver(none)->GetValue(); }),
              "Proxies|Couldn't retrieve parameter type.|-1");
}

TEST_F(ParameterAttributeTest, readsExpressionsByTheirType) {
    (void)expression("Number", "len=12.5");
    (void)expression("Integer", "cnt=3");
    (void)expression("Boolean", "flag=true");
    (void)expression("String", "mat=\"steel\"");
    (void)expression("Point", "pt=Point(1,2,3)");
    (void)expression("Vector", "dir=Vector(0,0,1)");
    // Created as a Number and then given the type "Length". Its text comes back as written,
    // without the trailing blank, in a string variant, while "len", which stays a Number, is
    // formatted and answers a double.
    nxstandin::testctl::setExpressionState(expression("Number", "other=5 ")->Tag(), "Length", false,
                                           false, false);
    struct caseS {
        const char* name;
        int32_t kind;
        const char* text;
        const char* variant;
    };
    // Texts follow the expression type and differ from those of user attributes: a true flag reads
    // "TRUE" here and "1" there, and reals carry fewer decimals. String expressions lose their
    // quotes, and points and vectors are written out with each coordinate formatted.
    const caseS cases[] = {
        {"len", 2, "12.500000000", "double"},
        {"cnt", 1, "3", "int"},
        {"flag", 8, "TRUE", "bool"},
        {"mat", 5, "steel", "string"},
        {"pt", 5, "Point(1.000000000,2.000000000,3.000000000)", "string"},
        {"dir", 5, "Vector(0.000000000,0.000000000,1.000000000)", "string"},
        {"other", 5, "5", "string"},
    };
    for (const caseS& c : cases) {
        const ProxyPtrT<ParameterAttribute> attribute = expressionAttribute(c.name, c.kind);
        // The record came without a value, so the text compared next was fetched from the
        // expression by the attribute itself.
        EXPECT_EQ(kindOf(attribute->GetValue()), c.variant) << c.name;
        EXPECT_EQ(heldValue(attribute), c.text) << c.name;
    }
}

TEST_F(ParameterAttributeTest, takesTheValuePartOfARightHandSide) {
    // The text is cut at the first "//" and trailing blanks are dropped: "a+b // x // y" is cut to
    // "a+b " and trimmed to "a+b". A text that begins with "//" stays whole, since cutting it
    // would leave nothing.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"5//c", "5"},
        {u"5 //c", "5"},
        {u"5", "5"},
        {u"5  ", "5"},
        {u"//c", "//c"},
        {u"// note // more", "// note // more"},
        {u"a+b // x // y", "a+b"},
        {u"", ""},
    };
    for (const auto& [rhs, value] : cases) {
        EXPECT_EQ(utf8(expressionValueText(mzComStringC(rhs))), value) << utf8(mzComStringC(rhs));
    }
}

TEST_F(ParameterAttributeTest, readsFileInformationFromTheHistory) {
    // Clock and user are set before the part is created, because its first history record takes
    // both from them.
    nxstandin::testctl::setClock("2026-01-01T10:00:00");
    nxstandin::testctl::setUser("anna");
    const tag_t fresh = NXOpen::Session::GetSession()
                            ->Parts()
                            ->NewBase(file("fresh.prt"), NXOpen::BasePart::UnitsMillimeters)
                            ->Tag();
    const int32_t fileInfo = attributeClassOf({"FILEINFO", "SPECIAL", "PLM", "PROPERTY", "CAD"});
    // Builds an attribute over the part's document with no value in the record, so the name alone
    // decides which piece of the history is answered. A new attribute is made for each question,
    // so no earlier answer can be reused.
    const auto info = [&](tag_t part, const char* name) {
        parameterDataS data;
        data.name = mzComStringC(name);
        data.type = parameterKindString;
        data.owner = part;
        const ProxyPtrT<ParameterAttribute> attribute(
            new ParameterAttribute(ProxyPtrT<cadObjectC>(documentOf(part)), data, fileInfo));
        mzComStringC text;
        EXPECT_EQ(attribute->GetValue().getString(&text), 0u);
        return utf8(text);
    };
    auto* part = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(fresh));
    // With a single record, creation and last save are the same event, which is why the two dates
    // must be equal.
    ASSERT_EQ(part->GetHistoryInformation().size(), 1u);
    EXPECT_EQ(info(fresh, "CreateDate"), info(fresh, "SaveDate"));
    EXPECT_EQ(info(fresh, "Author"), "anna");

    nxstandin::testctl::setClock("2026-02-02T12:00:00");
    nxstandin::testctl::setUser("bert");
    // Saving adds the second history record, stamped with the new clock and user. Save hands back
    // a status object, which the caller disposes of.
    part->Save(false, false)->Dispose();
    const auto history = part->GetHistoryInformation();
    ASSERT_EQ(history.size(), 2u);
    // With exactly two records, history.back() and history[1] are the same one, so both dates and
    // the author are expected from it; only the version is taken from history[0].
    EXPECT_EQ(info(fresh, "CreateDate"), history.back().Time.GetText());
    EXPECT_EQ(info(fresh, "SaveDate"), history[1].Time.GetText());
    EXPECT_EQ(info(fresh, "Author"), history[1].User.GetText());
    EXPECT_EQ(info(fresh, "Version"), std::to_string(history[0].Version));
}

TEST_F(ParameterAttributeTest, showsThePartIdentityAsMIdent) {
    // The identity is a structured attribute: its MIDENT child is filled first, and setKivoAttr
    // then writes the whole to the part, where it is found under the title KIVOPARTIDENT.
    ugPartAttrC identity(1);
    metaObjStrC(identity.childByName("MIDENT"), 0).setString(mzComStringC(u"CAT-4711"));
    setKivoAttr(m_part, identity);
    // Found by its NX title, but shown under another name and with the MIDENT text as its value
    // instead of the stored structure.
    const ProxyPtrT<ParameterAttribute> ident = userAttribute("KIVOPARTIDENT");
    EXPECT_EQ(utf8(ident->GetName()), "MIdent");
    mzComStringC text;
    EXPECT_EQ(ident->GetValue().getString(&text), 0u);
    EXPECT_EQ(utf8(text), "CAT-4711");
    EXPECT_TRUE(ident->IsReadOnly());
    EXPECT_EQ(ident->GetAttributes().count(), 0);

    const tag_t other = blockPartOf("other", 1, 1, 1);
    // From here addAttribute writes to the second part, so the first part's genuine identity is
    // not disturbed.
    m_object = dynamic_cast<NXObject*>(NXOpen::NXObjectManager::Get(other));
    addAttribute(NXObject::AttributeTypeString, "KIVOPARTIDENT",
                 [](NXObject::AttributeInformation& i) { i.StringValue = "not an identity"; });
    // Text that does not hold an identity keeps its NX title as the name, and its value becomes
    // empty instead of passing on the raw text.
    const parameterDataS plain = describeUserAttribute(
        m_object->GetUserAttribute("KIVOPARTIDENT", NXObject::AttributeTypeAny, -1), m_object);
    EXPECT_EQ(utf8(plain.name), "KIVOPARTIDENT");
    EXPECT_EQ(utf8(plain.value), "");
}

TEST_F(ParameterAttributeTest, answersReadOnlyStatesAndRefusesWritesToThem) {
    addAttribute(NXObject::AttributeTypeString, "OPEN",
                 [](NXObject::AttributeInformation& i) { i.StringValue = "a"; });
    addAttribute(NXObject::AttributeTypeString, "LOCKED", [](NXObject::AttributeInformation& i) {
        i.StringValue = "a";
        i.Locked = true;
    });
    // The last flag marks the expression as locked by the user; the call below sets the one before
    // it, which forbids editing. Both must lead to the same read-only answer.
    nxstandin::testctl::setExpressionState(expression("Number", "fixed=1")->Tag(), "Number", false,
                                           false, true);
    nxstandin::testctl::setExpressionState(expression("Number", "noedit=1")->Tag(), "Number", false,
                                           true, false);
    (void)expression("Number", "free=1");
    ugPartAttrC identity(1);
    metaObjStrC(identity.childByName("MIDENT"), 0).setString(mzComStringC(u"CAT-1"));
    setKivoAttr(m_part, identity);
    // An ordinary string record; what makes it read-only in the table below is the FILEINFO class
    // it is wrapped with.
    parameterDataS fileInfo;
    fileInfo.name = mzComStringC(u"Author");
    fileInfo.type = parameterKindString;
    fileInfo.value = mzComStringC(u"held");
    fileInfo.owner = m_part;
    struct caseS {
        const char* label;
        ProxyPtrT<ParameterAttribute> attribute;
        bool readOnly;
        int32_t answer;
    };
    // Writes to the five read-only rows are turned down quietly, with the answer 0 and no
    // exception; the two open rows answer 1.
    const caseS cases[] = {
        {"MIdent", userAttribute("KIVOPARTIDENT"), true, 0},
        {"FILEINFO", attributeOver(fileInfo, attributeClassOf({"FILEINFO", "CAD"})), true, 0},
        {"locked user attribute", userAttribute("LOCKED"), true, 0},
        {"user-locked expression", expressionAttribute("fixed", 2), true, 0},
        {"no-edit expression", expressionAttribute("noedit", 2), true, 0},
        {"open user attribute", userAttribute("OPEN"), false, 1},
        {"free expression", expressionAttribute("free", 2), false, 1},
    };
    const std::vector<nxstandin::inspect::attributeInfoC> before =
        nxstandin::inspect::attributes(m_part);
    for (const caseS& c : cases) {
        // Copied before the write, because a refused write is recognised by the held text being
        // the same afterwards.
        const std::string held = heldValue(c.attribute);
        EXPECT_EQ(c.attribute->IsReadOnly(), c.readOnly) << c.label;
        // The new value is given as text throughout, even for the expressions of type Number.
        EXPECT_EQ(c.attribute->SetValue(mzComVariantC(u"7")), c.answer) << c.label;
        EXPECT_EQ(heldValue(c.attribute), c.answer == 1 ? "7" : held) << c.label;
    }
    EXPECT_EQ(utf8(fileInfo.value), "held");
    // Looks at NX itself: the locked expression must still be 1 and the free one must have become
    // 7. The held text alone would not show whether a write got through.
    EXPECT_EQ(m_nxPart->Expressions()->FindObject("fixed")->RightHandSide().GetText(),
              std::string("1"));
    EXPECT_EQ(m_nxPart->Expressions()->FindObject("free")->RightHandSide().GetText(),
              std::string("7"));
    EXPECT_EQ(
        m_object->GetUserAttribute("OPEN", NXObject::AttributeTypeAny, -1).StringValue.GetText(),
        std::string("7"));
    EXPECT_EQ(
        m_object->GetUserAttribute("LOCKED", NXObject::AttributeTypeAny, -1).StringValue.GetText(),
        std::string("a"));
}

TEST_F(ParameterAttributeTest, keepsTheHeldValueWhenNxRefusesTheWrite) {
    addAttribute(NXObject::AttributeTypeInteger, "COUNT",
                 [](NXObject::AttributeInformation& i) { i.IntegerValue = 2; });
    const ProxyPtrT<ParameterAttribute> count = userAttribute("COUNT");
    // Fails just the next call of this name, so the second SetValue below goes through.
    nxstandin::testctl::failNext("NXObject::SetUserAttribute", NX_ERR_INTERNAL);
    const std::string thrown = thrownBy([&] { (void)count->SetValue(mzComVariantC(u"9")); });
    // rfind with position 0 tests for a prefix. The text behind it comes from NX and is left out
    // of the comparison.
    EXPECT_EQ(thrown.rfind("Proxies|COUNT: Failed to set attribute: ", 0), 0u) << thrown;
    // The held value changes only after NX has accepted the write; otherwise the attribute would
    // show 9 while the part still had 2.
    EXPECT_EQ(heldValue(count), "2");
    EXPECT_EQ(count->SetValue(mzComVariantC(u"9")), 1);
    int32_t value = 0;
    // The text "9" was written to an integer attribute, so it reads back as an integer and not as
    // a string.
    EXPECT_EQ(count->GetValue().getInt(&value), 0u);
    EXPECT_EQ(value, 9);
}

TEST_F(ParameterAttributeTest, writesFamilyAttributesOnlyWhereTheFamilyHasThem) {
    makeFamily();
    // This record belongs to a family instance and is first wrapped without the FAMILY class,
    // which is the combination the attribute refuses with an exception.
    parameterDataS length;
    length.name = mzComStringC(u"L");
    length.type = parameterKindString;
    length.value = mzComStringC(u"80");
    length.owner = m_m80;
    const ProxyPtrT<ParameterAttribute> plain(new ParameterAttribute(
        ProxyPtrT<cadObjectC>(representationOf(m_m80)), length, attributeClassOf({"CAD"})));
    EXPECT_EQ(thrownBy([&] { (void)plain->SetValue(mzComVariantC(u"85")); }),
              "Proxies|L: Cannot change non-family attributes in part family instances.|-1");
    EXPECT_EQ(heldValue(plain), "80");

    // A family attribute of a part that has no family: NX's refusal.
    length.owner = m_part;
    // The FAMILY class gets this write past the check above, so the failure now comes from NX and
    // carries a different prefix. As before, the held value must survive it.
    const ProxyPtrT<ParameterAttribute> noFamily(new ParameterAttribute(
        ProxyPtrT<cadObjectC>(modelOf(m_part)), length, attributeClassOf({"FAMILY", "CAD"})));
    const std::string thrown = thrownBy([&] { (void)noFamily->SetValue(mzComVariantC(u"85")); });
    EXPECT_EQ(thrown.rfind("Proxies|L: Failed to set part family attribute: ", 0), 0u) << thrown;
    EXPECT_EQ(heldValue(noFamily), "80");
}

TEST_F(ParameterAttributeTest, writesTheFamilyRowOfTheOwnerAndNothingWithoutOne) {
    // One column, MAT, and two rows, F1 with steel and F2 with brass. With MAT as the last column,
    // cells.back() is its cell in each row.
    const tag_t templatePart = nxstandin::testctl::makeFamilyTemplate(
        file("F.prt"), {{"MAT", 6}}, {{"F1", "steel"}, {"F2", "brass"}});
    const tag_t family = nxstandin::inspect::familyTable(templatePart).family;
    tag_t member = NULL_TAG;
    tag_t instance = NULL_TAG;
    // Row index 0 makes the instance of F1, so the record below starts with that row's "steel".
    ASSERT_EQ(UF_PART_create_family_instance(family, 0, &member, &instance), 0);
    parameterDataS material;
    material.name = mzComStringC(u"MAT");
    material.type = parameterKindString;
    material.value = mzComStringC(u"steel");
    material.owner = member;
    const int32_t familyClass = attributeClassOf({"FAMILY", "CAD"});
    const ProxyPtrT<ModelRepresentation> representation = representationOf(member);
    const ProxyPtrT<ParameterAttribute> row(
        new ParameterAttribute(ProxyPtrT<cadObjectC>(representation), material, familyClass));
    const std::string rowName = utf8(representation->GetName());
    // The row to write is found by the representation's name, so the rest of the test makes sense
    // only if that name is F1.
    ASSERT_EQ(rowName, "F1");
    EXPECT_EQ(row->SetValue(mzComVariantC(u"iron")), 1);
    // The write for the instance lands in the template's table, in the row of F1.
    EXPECT_EQ(nxstandin::inspect::familyTable(templatePart).rows[0].cells.back(), "iron");
    EXPECT_EQ(heldValue(row), "iron");

    // An owner whose name no row has (the template's own representation): nothing written.
    const ProxyPtrT<ParameterAttribute> stranger(new ParameterAttribute(
        ProxyPtrT<cadObjectC>(representationOf(templatePart)), material, familyClass));
    const auto before = nxstandin::inspect::familyTable(templatePart).rows;
    // Recording is on around this one write, so the count below concerns the calls it makes.
    nxstandin::testctl::recordCalls(true);
    // An owner without a matching row is answered with 0 and no exception, unlike the refusal of a
    // non-family attribute.
    EXPECT_EQ(stranger->SetValue(mzComVariantC(u"gold")), 0);
    nxstandin::testctl::recordCalls(false);
    const std::vector<std::string> journal = nxstandin::inspect::callJournal();
    // With no cell changed the family must not be saved either.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "TemplateManager::SavePartFamily"), 0);
    EXPECT_EQ(heldValue(stranger), "steel");
    // No row was added for the unknown name, and the row of F2 still has its own value.
    EXPECT_EQ(nxstandin::inspect::familyTable(templatePart).rows.size(), before.size());
    EXPECT_EQ(nxstandin::inspect::familyTable(templatePart).rows[1].cells.back(), "brass");
}

} // namespace proxyTest
