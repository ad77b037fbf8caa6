// The details of a parameter attribute: which details a user attribute and an expression
// have, "Units" read-only with its refusal, "Category" written once and then unchanged, a
// refusal of the attribute writer answering 0 and keeping nothing, the "Expression" link with
// the model update, the details kept by their attribute while they live, and an NX error while
// reading the units warned and asked again.
#include "proxy/attributes/ParameterParameter.h"

#include "attributeFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include <algorithm>

namespace proxyTest {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using NXOpen::NXObject;

// Checks the detail attributes a ParameterAttribute hands out through GetAttributes, for a user
// attribute and for an expression. SetUp gives each test a fresh part with a text attribute "MAT",
// a locked copy of it and the expression "len=4". A test builds the parent attribute from a
// hand-filled record, picks one detail by name and reads or writes it. It then asks the NX object
// itself, the warning list or the call journal what really happened. Both m_part and m_object come
// from SetUp, so the helpers work only after it has run.
class ParameterParameterTest : public attributeFixtureC {
protected:
    void SetUp() override {
        attributeFixtureC::SetUp();
        m_part = blockPartOf("block", 10, 20, 30);
        m_object = dynamic_cast<NXObject*>(NXOpen::NXObjectManager::Get(m_part));
        m_object->SetUserAttribute("MAT", -1, "steel", 0);
        // Reusing the information read from "MAT" gives the second attribute the same type and
        // value. Only the title and the lock differ, so a refused write in a test comes down to
        // the lock.
        NXObject::AttributeInformation locked =
            m_object->GetUserAttribute("MAT", NXObject::AttributeTypeAny, -1);
        locked.Title = "LOCKED";
        locked.Locked = true;
        m_object->SetUserAttribute(locked, 0);
        (void)dynamic_cast<NXOpen::BasePart*>(m_object)->Expressions()->CreateExpression("Number",
                                                                                         "len=4");
    }
    ProxyPtrT<ParameterAttribute> attributeOf(const char* name, bool isExpression) {
        // The record is filled without looking the name up in the part. A name the part lacks,
        // such as "nothing", therefore still makes an attribute, and the gap shows only in its
        // empty detail list.
        parameterDataS data;
        data.name = mzComStringC(name);
        data.type = isExpression ? parameterKindReal : parameterKindString;
        data.value = mzComStringC(isExpression ? u"" : u"steel");
        data.owner = m_part;
        data.isExpression = isExpression;
        return ProxyPtrT<ParameterAttribute>(new ParameterAttribute(
            ProxyPtrT<cadObjectC>(modelOf(m_part)), data, attributeClassOf({"CAD", "PARAMETER"})));
    }
    // The detail of that name among the attribute's details; null when it has none.
    static ProxyPtrT<cadAttributeC> detail(const mzComVariantArrayC& details, const char* name) {
        for (int32_t i = 0; i < details.count(); ++i) {
            ProxyPtrT<cadObjectC> object = variantToObject(details[i]);
            // A null entry is skipped. An entry with the right name that is no attribute gives a
            // null pointer, just like a missing one.
            if (object && utf8(object->GetName()) == name) {
                return ProxyPtrT<cadAttributeC>(dynamic_cast<cadAttributeC*>(object.get()));
            }
        }
        return {};
    }
    static std::vector<std::string> namesOf(const mzComVariantArrayC& details) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < details.count(); ++i) {
            // List order is kept, so the comparisons check the order of the details as well as
            // their names. Each entry must hold an object, as the pointer is used unchecked.
            names.push_back(utf8(variantToObject(details[i])->GetName()));
        }
        return names;
    }
    static std::string textOf(const ProxyPtrT<cadAttributeC>& attribute) {
        mzComStringC text;
        // A read status of 0 means success. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_EQ(attribute->GetValue().getString(&text), 0u);
        return utf8(text);
    }

    tag_t m_part = NULL_TAG;
    NXObject* m_object = nullptr;
};

TEST_F(ParameterParameterTest, makesTheDetailsOfAUserAttributeAndOfAnExpression) {
    const ProxyPtrT<ParameterAttribute> material = attributeOf("MAT", false);
    const mzComVariantArrayC details = material->GetAttributes();
    EXPECT_EQ(namesOf(details), (std::vector<std::string>{"Category", "Expression"}));
    EXPECT_EQ(namesOf(attributeOf("len", true)->GetAttributes()),
              (std::vector<std::string>{"Units", "Expression"}));
    EXPECT_EQ(attributeOf("nothing", false)->GetAttributes().count(), 0);
    // The first list must still be alive here: it holds the details, so equal pointers mean the
    // same object was handed out twice and not that an address was reused.
    const mzComVariantArrayC again = material->GetAttributes();
    EXPECT_EQ(variantToObject(again[0]).get(), variantToObject(details[0]).get())
        << "kept while they live";
    const ProxyPtrT<cadAttributeC> category = detail(details, "Category");
    EXPECT_EQ(category->GetAttributeClass(), attributeClassOf({"CAD", "PARAMETER"}));
    EXPECT_EQ(typeNameOf(category->GetAttributeType()), "STRING");
    EXPECT_TRUE(category->IsValid());
    EXPECT_FALSE(category->IsReadOnly());
    // The raw pointer outlives the handle returned by onGetOwner, which is fine as long as
    // material holds the same object.
    auto* owner = dynamic_cast<ParameterParameter*>(category.get())->onGetOwner().get();
    EXPECT_EQ(owner, static_cast<cadObjectC*>(material.get()));
}

TEST_F(ParameterParameterTest, answersTheUnitsReadOnlyAndAsksAgainAfterAnNxError) {
    const ProxyPtrT<cadAttributeC> units =
        detail(attributeOf("len", true)->GetAttributes(), "Units");
    ASSERT_TRUE(units);
    EXPECT_TRUE(units->IsReadOnly());
    // Armed only after the detail was fetched, so the failure hits the first read of the value.
    // The second read below gets "MilliMeter", which shows that the empty answer was not
    // remembered.
    nxstandin::testctl::failNext("Expression::Units", NX_ERR_INTERNAL);
    EXPECT_EQ(textOf(units), "") << "NX could not tell: nothing kept";
    const std::vector<warningS> found = warnings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].m_level, 50);
    EXPECT_EQ(found[0].m_source, "Attribute creation");
    // A match of rfind at position 0 means "starts with"; the rest of the message, after the
    // colon, is left open.
    EXPECT_EQ(found[0].m_message.rfind("Unable to get the units of Expression 'len': ", 0), 0u)
        << found[0];
    EXPECT_EQ(textOf(units), "MilliMeter");
    EXPECT_EQ(thrownBy([&] { (void)units->SetValue(mzComVariantC(u"Inch")); }),
              "Proxies|Invalid operation! Cannot change a read only parameter.|-1");
}

TEST_F(ParameterParameterTest, writesTheCategoryOnceAndKeepsNothingTheWriterRefused) {
    const ProxyPtrT<cadAttributeC> category =
        detail(attributeOf("MAT", false)->GetAttributes(), "Category");
    EXPECT_EQ(category->SetValue(mzComVariantC(u"Group")), 1);
    EXPECT_EQ(m_object->GetUserAttribute("MAT", NXObject::AttributeTypeAny, -1).Category.GetText(),
              std::string("Group"));
    // The answer 0 stands both for an unchanged text and for a refused one, so each case also
    // reads the text back: "Group" here, empty for the locked attribute.
    EXPECT_EQ(category->SetValue(mzComVariantC(u"Group")), 0) << "unchanged";
    EXPECT_EQ(textOf(category), "Group");

    const ProxyPtrT<cadAttributeC> locked =
        detail(attributeOf("LOCKED", false)->GetAttributes(), "Category");
    EXPECT_EQ(locked->SetValue(mzComVariantC(u"Group")), 0) << "refused";
    EXPECT_EQ(textOf(locked), "") << "the refused text is not kept";
}

TEST_F(ParameterParameterTest, linksAnExpressionAndUpdatesTheModel) {
    const ProxyPtrT<cadAttributeC> link =
        detail(attributeOf("MAT", false)->GetAttributes(), "Expression");
    EXPECT_EQ(textOf(link), "") << "no linked expression yet";
    // Recording covers just the one write, so the journal holds no calls from the setup or from
    // the read above.
    nxstandin::testctl::recordCalls(true);
    EXPECT_EQ(link->SetValue(mzComVariantC(u"len")), 1);
    nxstandin::testctl::recordCalls(false);
    const std::vector<std::string> journal = nxstandin::inspect::callJournal();
    const auto mark = std::find(journal.begin(), journal.end(), "Session::SetUndoMark");
    ASSERT_NE(mark, journal.end());
    // The search starts at the undo mark and not at the beginning, which proves that the update
    // ran after the mark was set.
    EXPECT_NE(std::find(mark, journal.end(), "Update::DoUpdate"), journal.end());
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty() ||
                nxstandin::inspect::undoMarks().back().name != "UpdAttr")
        << "the update mark is deleted again";
    NXOpen::Expression* linked =
        m_object->GetUserAttribute("MAT", NXObject::AttributeTypeAny, -1).Expression;
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(textOf(link), "len");

    // For an expression the detail of the same name is its right-hand side: "4" from "len=4", not
    // the name of a linked expression.
    const ProxyPtrT<cadAttributeC> rhs =
        detail(attributeOf("len", true)->GetAttributes(), "Expression");
    EXPECT_EQ(textOf(rhs), "4");
    EXPECT_EQ(rhs->SetValue(mzComVariantC(u"6 // six")), 1);
    // Read through a newly built attribute, so the text does not come from the detail just
    // written. The trailing "// six" is gone from it.
    EXPECT_EQ(textOf(detail(attributeOf("len", true)->GetAttributes(), "Expression")), "6");
}

} // namespace proxyTest
