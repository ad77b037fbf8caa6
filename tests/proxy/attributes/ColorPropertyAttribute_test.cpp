// The colour attribute: the three components of a part's first body, a component and a body
// feature; a write of one component that keeps the others and stores the nearest palette
// entry; names in another case refused on read and write while the colour stays readable; the
// failure texts of each strategy; a family-instance representation read through its template.
#include "proxy/attributes/ColorPropertyAttribute.h"

#include "attributeFixture.h"

#include "proxy/model/FeatureDefinition.h"

#include "nxstandin/TestControl.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <array>

namespace proxyTest {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;

namespace {

using rgbT = std::array<double, 3>;

rgbT paletteColor(int index) {
    rgbT rgb{};
    char* name = nullptr;
    EXPECT_EQ(UF_DISP_ask_color(index, UF_DISP_rgb_model, &name, rgb.data()), 0);
    // The name arrives in memory the caller must free, although only the components are wanted.
    UF_free(name);
    return rgb;
}

// Works for any owner type the attribute can be constructed over. The names stand in red, green,
// blue order, so the result compares directly with paletteColor.
template <class Owner> rgbT readAll(Owner& owner) {
    rgbT rgb{};
    const char16_t* names[] = {u"Color_R", u"Color_G", u"Color_B"};
    for (int i = 0; i < 3; ++i) {
        // An attribute is bound to one component by its name, so a full colour takes three of them
        // over the same owner.
        const ProxyPtrT<ColorPropertyAttribute> color(
            new ColorPropertyAttribute(owner, mzComStringC(names[i])));
        EXPECT_EQ(color->GetValue().getDouble(&rgb[i]), 0u);
    }
    return rgb;
}

} // namespace

class ColorPropertyAttributeTest : public attributeFixtureC {
protected:
    void SetUp() override {
        attributeFixtureC::SetUp();
        m_part = blockPartOf("block", 10, 20, 30);
        m_body = firstBody(m_part);
        // Gives the body a known index, so that expected values can be looked up and a refused
        // write can be recognised by the index staying the same.
        ASSERT_EQ(UF_OBJ_set_color(m_body, kBodyColor), 0);
    }
    ProxyPtrT<ColorPropertyAttribute> modelColor(tag_t part, const char16_t* name) {
        return ProxyPtrT<ColorPropertyAttribute>(
            new ColorPropertyAttribute(*modelOf(part), mzComStringC(name)));
    }
    ProxyPtrT<ColorPropertyAttribute> representationColor(tag_t tag, const char16_t* name) {
        return ProxyPtrT<ColorPropertyAttribute>(
            new ColorPropertyAttribute(*representationOf(tag), mzComStringC(name)));
    }
    // The definition is kept in m_feature so that it outlives this call; the next call replaces
    // it. The cast is needed because createFeatureDefinition answers the general base type.
    ProxyPtrT<ColorPropertyAttribute> featureColor(tag_t owner, tag_t tag, const char16_t* name) {
        m_feature = createFeatureDefinition(owner, tag);
        auto* feature = dynamic_cast<FeatureDefinition*>(m_feature.get());
        EXPECT_NE(feature, nullptr);
        return ProxyPtrT<ColorPropertyAttribute>(
            new ColorPropertyAttribute(*feature, mzComStringC(name)));
    }

    static constexpr int kBodyColor = 6;
    tag_t m_part = NULL_TAG;
    tag_t m_body = NULL_TAG;
    ProxyPtrT<cadFeatureDefinitionC> m_feature;
};

TEST_F(ColorPropertyAttributeTest, readsTheComponentsOfABodyAComponentAndABodyFeature) {
    // Model and representation both lead to the part's first body, so both must show the same
    // palette entry.
    EXPECT_EQ(readAll(*modelOf(m_part)), paletteColor(kBodyColor));
    EXPECT_EQ(readAll(*representationOf(m_part)), paletteColor(kBodyColor));

    (void)assemblyWith("asm", file("block.prt"));
    // The component gets index 4 while the body in its part keeps 6, so a read that went through
    // to the body would be noticed.
    ASSERT_EQ(UF_OBJ_set_color(m_component, 4), 0);
    m_feature = createFeatureDefinition(NULL_TAG, m_component);
    EXPECT_EQ(readAll(*dynamic_cast<FeatureDefinition*>(m_feature.get())), paletteColor(4));

    // The cycle starts from NULL_TAG, which makes the call answer the first feature of the part.
    tag_t feature = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(m_part, UF_feature_type, &feature);
    rgbT featureRgb{};
    // A body feature is compared with NX's own feature colour, not with the palette entry of the
    // body.
    ASSERT_EQ(UF_MODL_ask_feat_color(feature, featureRgb.data()), 0);
    const ProxyPtrT<ColorPropertyAttribute> red = featureColor(m_part, feature, u"Color_R");
    EXPECT_TRUE(red->IsValid());
    // Colour components lie between 0 and 1, so -1 would reveal a read that left the variable
    // untouched.
    double value = -1.0;
    EXPECT_EQ(red->GetValue().getDouble(&value), 0u);
    EXPECT_DOUBLE_EQ(value, featureRgb[0]);
    EXPECT_EQ(red->GetAttributeClass(), attributeClassOf({"PROPERTY", "KIVO", "CAD"}));
    EXPECT_EQ(typeNameOf(red->GetAttributeType()), "DOUBLE");
    EXPECT_FALSE(red->IsReadOnly());
}

TEST_F(ColorPropertyAttributeTest, writesOneComponentAndReadsBackTheNearestPaletteEntry) {
    const rgbT before = readAll(*modelOf(m_part));
    rgbT wanted = before;
    // Moves green by at least 0.4 in whichever direction there is room: 0.8 becomes 0.1 and 0.5
    // becomes 0.9. A small step could round back to the same palette entry.
    wanted[1] = before[1] > 0.5 ? 0.1 : 0.9;
    int nearest = 0;
    // The body stores a palette index, not free components, so the expected result is the entry
    // closest to the wanted triple.
    ASSERT_EQ(UF_DISP_ask_closest_color(UF_DISP_rgb_model, wanted.data(), 1, &nearest), 0);
    ASSERT_NE(nearest, kBodyColor) << "the test needs a write that changes the colour";

    EXPECT_EQ(modelColor(m_part, u"Color_G")->SetValue(mzComVariantC(wanted[1])), 1);
    // The comparison is with the palette entry and not with the wanted triple: rounding to an
    // entry may shift red and blue as well.
    EXPECT_EQ(readAll(*modelOf(m_part)), paletteColor(nearest));
    UF_OBJ_disp_props_t properties{};
    // Asks NX for the stored index directly, so the check does not depend on the attribute's own
    // read path.
    ASSERT_EQ(UF_OBJ_ask_display_properties(m_body, &properties), 0);
    EXPECT_EQ(properties.color, nearest);
}

TEST_F(ColorPropertyAttributeTest, refusesANameInAnotherCaseWhileTheColourStaysReadable) {
    // Component names are matched with their exact case. Validity does not depend on the name, so
    // IsValid answers true while both GetValue and SetValue throw.
    for (const auto& color :
         {modelColor(m_part, u"color_G"), representationColor(m_part, u"COLOR_R")}) {
        EXPECT_TRUE(color->IsValid());
        EXPECT_EQ(thrownBy([&] { (void)color->GetValue(); }), "Proxies|Unknown Color Component|-1");
        EXPECT_EQ(thrownBy([&] { (void)color->SetValue(mzComVariantC(0.5)); }),
                  "Proxies|Unknown Color Component|-1");
    }
    UF_OBJ_disp_props_t properties{};
    ASSERT_EQ(UF_OBJ_ask_display_properties(m_body, &properties), 0);
    EXPECT_EQ(properties.color, kBodyColor) << "nothing written";
}

TEST_F(ColorPropertyAttributeTest, answersEachStrategysFailureTexts) {
    const tag_t empty = savedPart("empty");
    tag_t feature = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(m_part, UF_feature_type, &feature);
    // A datum axis brings no body, which gives a feature that exists but has no colour to reach.
    const tag_t axis = nxstandin::testctl::makeFeature(m_part, "DATUM_AXIS", "");
    struct caseS {
        const char* label;
        // A factory instead of a finished attribute, so that each row's owner is built inside the
        // loop, before its failure is armed.
        std::function<ProxyPtrT<ColorPropertyAttribute>()> make;
        const char* failNext; // "" for none
        bool write;
        std::string expected;
    };
    const std::string prefix = "Proxies|";
    // The same cause gives different texts by owner and direction: without a body a model read
    // says "Couldn't Retrieve", a model write "Couldn't Access", a representation read "Component
    // Feature not found" and a representation write again "Couldn't Retrieve".
    const caseS cases[] = {
        {"model read, no body", [&] { return modelColor(empty, u"Color_R"); }, "", false,
         "Couldn't Retrieve Color Information"},
        {"model write, no body", [&] { return modelColor(empty, u"Color_R"); }, "", true,
         "Couldn't Access Color Information"},
        {"model write refused", [&] { return modelColor(m_part, u"Color_R"); }, "UF_OBJ_set_color",
         true, "Couldn't Change Color Information"},
        {"model palette error", [&] { return modelColor(m_part, u"Color_R"); }, "UF_DISP_ask_color",
         false, "Unknown Color Component"},
        {"representation read, no body", [&] { return representationColor(empty, u"Color_B"); }, "",
         false, "Component Feature not found"},
        {"representation write, no body", [&] { return representationColor(empty, u"Color_B"); },
         "", true, "Couldn't Retrieve Color Information"},
        {"feature of no object", [&] { return featureColor(m_part, empty + 100000, u"Color_R"); },
         "", false, "Component Feature not found"},
        {"feature colour unknown", [&] { return featureColor(m_part, feature, u"Color_R"); },
         "UF_MODL_ask_feat_color", false, "Unknown Color Component"},
        {"feature write refused", [&] { return featureColor(m_part, axis, u"Color_R"); }, "", true,
         "Couldn't Retrieve Color Information"},
    };
    for (const caseS& c : cases) {
        const ProxyPtrT<ColorPropertyAttribute> color = c.make();
        if (*c.failNext != '\0') {
            // Armed after the attribute is made, so the failure strikes the read or write under
            // test and not a call made while building the owner.
            nxstandin::testctl::failNext(c.failNext, NX_ERR_INTERNAL);
        }
        const std::string thrown =
            c.write ? thrownBy([&] { (void)color->SetValue(mzComVariantC(0.5)); })
                    : thrownBy([&] { (void)color->GetValue(); });
        EXPECT_EQ(thrown, prefix + c.expected + "|-1") << c.label;
    }
    EXPECT_FALSE(featureColor(m_part, axis, u"Color_R")->IsValid()) << "no body feature";
}

TEST_F(ColorPropertyAttributeTest, readsAFamilyInstanceThroughItsTemplatesBody) {
    makeFamily();
    (void)nxstandin::testctl::makeBlock(m_template, 8, 8, 8);
    // Index 5 differs from the fixture's 6, and it is set on the template's body, so finding it
    // through the instance shows that the read went to the template.
    ASSERT_EQ(UF_OBJ_set_color(firstBody(m_template), 5), 0);
    const ProxyPtrT<ColorPropertyAttribute> green = representationColor(m_m80Instance, u"Color_G");
    EXPECT_TRUE(green->IsValid());
    double value = -1.0;
    EXPECT_EQ(green->GetValue().getDouble(&value), 0u);
    // Element 1 of the triple is green, the component asked for.
    EXPECT_DOUBLE_EQ(value, paletteColor(5)[1]);
    // Being a family instance does not make the colour read-only.
    EXPECT_FALSE(green->IsReadOnly());
}

TEST_F(ColorPropertyAttributeTest, answersNewOwnerObjects) {
    // The returned owner is held in a pointer of its own, so the result of the cast below stays
    // valid while it is examined. Owners are compared by tag, since the attribute answers a new
    // object and not the one it was built from.
    const ProxyPtrT<cadObjectC> modelOwner = modelColor(m_part, u"Color_R")->onGetOwner();
    auto* model = dynamic_cast<ModelDefinition*>(modelOwner.get());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getPartTag(), m_part);
    const ProxyPtrT<cadObjectC> representationOwner =
        representationColor(m_part, u"Color_R")->onGetOwner();
    auto* representation = dynamic_cast<ModelRepresentation*>(representationOwner.get());
    ASSERT_NE(representation, nullptr);
    EXPECT_EQ(representation->strategy().tag(), m_part);
    tag_t feature = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(m_part, UF_feature_type, &feature);
    const ProxyPtrT<cadObjectC> owner = featureColor(m_part, feature, u"Color_R")->onGetOwner();
    EXPECT_EQ(tagOfFeatureDefinition(dynamic_cast<cadFeatureDefinitionC*>(owner.get())), feature);
}

} // namespace proxyTest
