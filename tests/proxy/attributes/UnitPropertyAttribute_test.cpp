// The unit attribute of an NX document: integer sizes for a metric part, doubles for an inch
// part, validity by the part tag alone, the refusal of other names (also in another case) and of
// every write, and a new document as owner.
#include "proxy/attributes/UnitPropertyAttribute.h"

#include "attributeFixture.h"

namespace proxyTest {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;

// Reads the two unit attributes of a document, "LengthUnit" and "MassUnit", for a metric and an
// inch part, and checks what they refuse. Attributes are made by unitOf straight over a new
// document of the given tag, so a null tag or an unknown name can be tried as well. Such an
// attribute can be constructed without complaint; the error comes only when its value is read.
class UnitPropertyAttributeTest : public attributeFixtureC {
protected:
    ProxyPtrT<UnitPropertyAttribute> unitOf(tag_t part, const char16_t* name) {
        return ProxyPtrT<UnitPropertyAttribute>(new UnitPropertyAttribute(
            *documentOf(part), mzComStringC(name), attributeClassOf({"KIVO"})));
    }
};

TEST_F(UnitPropertyAttributeTest, answersTheSizeOfThePartsUnitsByUnitSystem) {
    const tag_t metric = blockPartOf("metric", 10, 10, 10);
    const tag_t inch = blockPartOf("inch", 1, 1, 1, true);
    struct caseS {
        const char* label;
        tag_t part;
        const char16_t* name;
        const char* kind;
        double value;
    };
    // Sizes are in millimetres and grams: 1 and 1000 for millimetre and kilogram, 25.4 and
    // 453.59237 for inch and pound.
    const caseS cases[] = {
        {"metric length", metric, u"LengthUnit", "int", 1.0},
        {"metric mass", metric, u"MassUnit", "int", 1000.0},
        {"inch length", inch, u"LengthUnit", "double", 25.4},
        {"inch mass", inch, u"MassUnit", "double", 453.59237},
    };
    for (const caseS& c : cases) {
        const ProxyPtrT<UnitPropertyAttribute> unit = unitOf(c.part, c.name);
        const mzComVariantC value = unit->GetValue();
        double number = 0.0;
        EXPECT_EQ(kindOf(value), c.kind) << c.label;
        // This read accepts the integer values too, so one comparison serves both unit systems;
        // the kind was checked separately above.
        EXPECT_EQ(value.toDouble(&number), 0u) << c.label;
        EXPECT_DOUBLE_EQ(number, c.value) << c.label;
        // The declared type stays DOUBLE even where the value is held as an integer.
        EXPECT_EQ(typeNameOf(unit->GetAttributeType()), "DOUBLE") << c.label;
        EXPECT_TRUE(unit->IsReadOnly()) << c.label;
        EXPECT_EQ(unit->GetAttributeClass(), attributeClassOf({"KIVO"})) << c.label;
    }
}

TEST_F(UnitPropertyAttributeTest, refusesOtherNamesAndEveryWrite) {
    const tag_t part = blockPartOf("metric", 10, 10, 10);
    for (const char16_t* name : {u"lengthUnit", u"Length", u""}) {
        const ProxyPtrT<UnitPropertyAttribute> unit = unitOf(part, name);
        EXPECT_EQ(thrownBy([&] { (void)unit->GetValue(); }), "Proxies|Unknown Unit|-1");
        // The name plays no part in validity: the attribute stays valid although reading it
        // throws.
        EXPECT_TRUE(unit->IsValid());
    }
    const ProxyPtrT<UnitPropertyAttribute> unit = unitOf(part, u"LengthUnit");
    EXPECT_EQ(thrownBy([&] { (void)unit->SetValue(mzComVariantC(2)); }),
              "Proxies|Cannot modify a readonly attribute.|-1");
}

TEST_F(UnitPropertyAttributeTest, isValidByThePartTagAndOwnedByANewDocument) {
    const tag_t part = blockPartOf("metric", 10, 10, 10);
    EXPECT_FALSE(unitOf(NULL_TAG, u"LengthUnit")->IsValid());
    // Even a correct name ends in "Unknown Unit" when there is no part to take the unit system
    // from.
    EXPECT_EQ(thrownBy([&] { (void)unitOf(NULL_TAG, u"LengthUnit")->GetValue(); }),
              "Proxies|Unknown Unit|-1");
    const ProxyPtrT<cadObjectC> owner = unitOf(part, u"MassUnit")->onGetOwner();
    auto* document = dynamic_cast<Document*>(owner.get());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getTag(), part);
}

} // namespace proxyTest
