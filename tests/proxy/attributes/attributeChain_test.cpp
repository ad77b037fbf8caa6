// What the five NX attribute classes share: "cadAttributeC" as object type, the default text
// form, the refusals of both AddAttribute forms, the filtered lists over their own attributes,
// the active root, and a cadExceptionC reaching the caller with its code, source and text.
#include "proxy/attributes/ColorPropertyAttribute.h"
#include "proxy/attributes/ParameterAttribute.h"
#include "proxy/attributes/ParameterParameter.h"
#include "proxy/attributes/PhysicalPropertyAttribute.h"
#include "proxy/attributes/UnitPropertyAttribute.h"

#include "attributeFixture.h"

#include "NXOpen/NXObject.h"

#include <functional>

namespace proxyTest {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;

// Runs one table of attribute objects through the operations they have in common: type name, text
// form, both AddAttribute refusals, the detail lists with their filters, and the scripting root.
// The rows differ only in the expected text and in the number of details, so a new attribute class
// can be covered by adding a row. Only the parameter attribute has details; after the loop it
// alone is used for filters that must come back empty.
class attributeChainTest : public attributeFixtureC {};

TEST_F(attributeChainTest, sharesTheObjectOperationsOfEveryAttributeClass) {
    const tag_t part = blockPartOf("block", 10, 20, 30);
    auto* object = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(part));
    object->SetUserAttribute("MAT", -1, "steel", 0);
    const ProxyPtrT<ParameterAttribute> material(new ParameterAttribute(
        ProxyPtrT<cadObjectC>(modelOf(part)),
        describeUserAttribute(
            object->GetUserAttribute("MAT", NXOpen::NXObject::AttributeTypeAny, -1), object),
        attributeClassOf({"CAD", "PARAMETER"})));
    // Fetched before the table because the "parameter detail" row is the first entry of this list.
    const mzComVariantArrayC details = material->GetAttributes();
    struct caseS {
        const char* label;
        ProxyPtrT<cadAttributeC> attribute;
        const char* text;
        int32_t attributeCount;
    };
    // The last column is the number of details: "MAT" has two, "Category" and "Expression", and
    // the others none. The physical row uses a zeroed record and is still expected to be valid, so
    // validity does not depend on the record's contents.
    const caseS cases[] = {
        {"colour", ProxyPtrT<cadAttributeC>(new ColorPropertyAttribute(*modelOf(part), u"Color_R")),
         "cadAttributeC{ Valid: 1, Name: Color_R }", 0},
        {"parameter", material, "cadAttributeC{ Valid: 1, Name: MAT }", 2},
        {"parameter detail",
         ProxyPtrT<cadAttributeC>(dynamic_cast<cadAttributeC*>(variantToObject(details[0]).get())),
         "cadAttributeC{ Valid: 1, Name: Category }", 0},
        {"physical",
         ProxyPtrT<cadAttributeC>(new PhysicalPropertyAttribute(
             *modelOf(part), u"Mass", attributeClassOf({"PHYSICAL"}), UF_WEIGHT_properties_t{})),
         "cadAttributeC{ Valid: 1, Name: Mass }", 0},
        {"unit",
         ProxyPtrT<cadAttributeC>(new UnitPropertyAttribute(*documentOf(part), u"LengthUnit",
                                                            attributeClassOf({"KIVO"}))),
         "cadAttributeC{ Valid: 1, Name: LengthUnit }", 0},
    };
    for (const caseS& c : cases) {
        // The detail row comes from a dynamic_cast that can give null, so this has to stop the
        // test before the pointer is used.
        ASSERT_TRUE(c.attribute) << c.label;
        cadAttributeC& attribute = *c.attribute;
        EXPECT_EQ(utf8(attribute.GetObjectType()), "cadAttributeC") << c.label;
        EXPECT_EQ(utf8(attribute.ToString()), c.text) << c.label;
        // The two forms are refused with different texts: "Not Implemented!" without the dispatch
        // argument, "Invalid Operation" with it.
        EXPECT_EQ(thrownBy([&] { (void)attribute.AddAttribute(u"X", 0, 0, mzComVariantC(1)); }),
                  "Proxies|Not Implemented!|-1")
            << c.label;
        EXPECT_EQ(thrownBy([&] {
                      (void)attribute.AddAttribute(u"X", 0, 0, mzComVariantC(1), mzIDispatchC());
                  }),
                  "Proxies|Invalid Operation|-1")
            << c.label;
        EXPECT_EQ(attribute.GetAttributes().count(), c.attributeCount) << c.label;
        // Three zeros filter nothing out, so the count must equal that of the plain list.
        EXPECT_EQ(attribute.GetAttributesFilteredByFlags(0, 0, 0).count(), c.attributeCount)
            << c.label;
        EXPECT_EQ(attribute.GetAttributesFilteredByName(u"Category").count(),
                  c.attributeCount > 0 ? 1 : 0)
            << c.label;
        // Compares pointers: the attribute must answer the active root object itself, not an equal
        // one.
        EXPECT_EQ(attribute.GetScriptingRoot().get(), getActiveScriptingRoot().get()) << c.label;
    }
    // The details carry the classes CAD and PARAMETER, so asking for FILEINFO leaves none of them.
    EXPECT_EQ(material->GetAttributesFilteredByFlags(attributeClassOf({"FILEINFO"}), 0, 0).count(),
              0);
    EXPECT_EQ(material->GetAttributesFilteredByName(u"category").count(), 0) << "with case";
}

} // namespace proxyTest
