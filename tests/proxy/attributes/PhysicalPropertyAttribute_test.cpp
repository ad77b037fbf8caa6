// The physical-property attribute and FetchPhysicalAttributes: the names and factors over a
// steel block's record, the tolerance snap, the weight record NX holds replacing the computed
// one, establishing under an undo mark that leaves nothing behind, the warning only for an
// unfilled record, the template of a family instance closed again, and the display and work
// parts kept.
#include "proxy/attributes/PhysicalPropertyAttribute.h"

#include "attributeFixture.h"

#include "NXOpen/BasePart.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_modl_topo.h"
#include "uf_part.h"

#include <algorithm>

namespace proxyTest {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;

// Weighs parts with FetchPhysicalAttributes and reads the resulting record through
// PhysicalPropertyAttribute objects, one per property name. The record's cache_state tells where
// the numbers came from: 1 for a computation over the bodies, 2 for a record held or established
// by NX, 0 for an unfilled one. Tests steer the fetch onto one of these paths by asserting a
// record beforehand or by making the next call of an NX function fail. They then compare values,
// warnings, undo marks and loaded parts with the state before.
class PhysicalPropertyAttributeTest : public attributeFixtureC {
protected:
    // A 10 x 20 x 30 mm block of steel, 7.85 g/cm³.
    tag_t steelBlock(const std::string& name) {
        const tag_t part = blockPartOf(name, 10, 20, 30);
        EXPECT_EQ(
            UF_MODL_set_body_density(firstBody(part), UF_MODL_grams_per_cubic_centimeter, 7.85), 0);
        return part;
    }
    double valueOf(tag_t part, const UF_WEIGHT_properties_t& record, const char16_t* name) {
        const ProxyPtrT<PhysicalPropertyAttribute> attribute(new PhysicalPropertyAttribute(
            *modelOf(part), mzComStringC(name), physicalClass(), record));
        // Starts at -1 so that a failed read cannot pass for 0.0, which is the expected answer for
        // an unknown name.
        double value = -1.0;
        EXPECT_EQ(attribute->GetValue().getDouble(&value), 0u) << utf8(mzComStringC(name));
        return value;
    }
    static int32_t physicalClass() {
        return attributeClassOf({"PHYSICAL", "SPECIAL", "PROPERTY", "CAD"});
    }
    std::vector<warningS> physicalWarnings() const {
        std::vector<warningS> found;
        for (const warningS& w : warnings()) {
            // Keeps only warnings that start with this text, so that others raised during the
            // setup do not disturb the counts.
            if (w.m_message.rfind("Unable to retrieve physical properties of the part: ", 0) == 0) {
                found.push_back(w);
            }
        }
        return found;
    }
};

TEST_F(PhysicalPropertyAttributeTest, answersTheSteelBlockWithTheCataloguesFactors) {
    const tag_t part = steelBlock("steel");
    const UF_WEIGHT_properties_t record = FetchPhysicalAttributes(part);
    EXPECT_EQ(record.cache_state, 1);
    EXPECT_EQ(record.units, UF_WEIGHT_units_gc);
    // The block is 1 x 2 x 3 cm, so 6 cm³ times 7.85 g/cm³ gives 47.1 g; the mass is passed on in
    // grams.
    EXPECT_NEAR(valueOf(part, record, u"Mass"), 47.1, 1e-9);
    // The record is in grams and centimetres: 6 cm³ times 1000 gives 6000 mm³.
    EXPECT_NEAR(valueOf(part, record, u"Volume"), 6000.0, 1e-7);
    // The faces add up to 2 x (2 + 3 + 6) = 22 cm², and times 100 that is 2200 mm².
    EXPECT_NEAR(valueOf(part, record, u"Area"), 2200.0, 1e-7);
    // The density of 7.85 is answered with a factor of 10.
    EXPECT_NEAR(valueOf(part, record, u"Density"), 78.5, 1e-9);
    EXPECT_DOUBLE_EQ(valueOf(part, record, u"Surface"), valueOf(part, record, u"Area"));
    // Half of the 30 mm height is 15 mm; unlike volume and area, the centre of gravity is not
    // converted to millimetres.
    EXPECT_NEAR(valueOf(part, record, u"Cog_Z"), 1.5, 1e-9); // centimetres
    EXPECT_DOUBLE_EQ(valueOf(part, record, u"Inertia_XY"), valueOf(part, record, u"Inertia_YX"));
    EXPECT_DOUBLE_EQ(valueOf(part, record, u"Inertia_YZ"), valueOf(part, record, u"Inertia_ZY"));
    EXPECT_GT(valueOf(part, record, u"Inertia_XX"), 0.0);
    // Names are matched with case, and an unknown name answers 0.0 with a successful read instead
    // of an error.
    EXPECT_EQ(valueOf(part, record, u"mass"), 0.0);
    EXPECT_EQ(valueOf(part, record, u"Weight"), 0.0);
    EXPECT_TRUE(physicalWarnings().empty());
}

TEST_F(PhysicalPropertyAttributeTest, snapsValuesBelowTheModellingTolerance) {
    UF_WEIGHT_properties_t record{};
    record.mass = 5e-9;
    // Divided by 1000 because the attribute multiplies the volume by 1000 again, so the value that
    // meets the tolerance is 5e-11.
    record.volume = 5e-11 / 1000.0;
    const tag_t coarse = steelBlock("coarse");
    // The tolerance is taken from the work part, so the part under test has to be made current
    // before its value is read.
    ASSERT_EQ(UF_PART_set_display_part(coarse), 0);
    EXPECT_EQ(valueOf(coarse, record, u"Mass"), 0.0) << "the work part's tolerance, cut to 1e-8";
    nxstandin::testctl::setDistanceTolerance(1e-10);
    const tag_t fine = steelBlock("fine");
    ASSERT_EQ(UF_PART_set_display_part(fine), 0);
    // With the tolerance at 1e-10 the mass of 5e-9 lies above it and survives, while the volume of
    // 5e-11 still lies below and becomes 0.
    EXPECT_DOUBLE_EQ(valueOf(fine, record, u"Mass"), 5e-9);
    EXPECT_EQ(valueOf(fine, record, u"Volume"), 0.0);
}

TEST_F(PhysicalPropertyAttributeTest, isReadOnlyAndValidWhileNxCanWeighThePart) {
    const tag_t part = steelBlock("steel");
    const ProxyPtrT<PhysicalPropertyAttribute> mass(
        new PhysicalPropertyAttribute(*representationOf(part), mzComStringC(u"Mass"),
                                      physicalClass(), FetchPhysicalAttributes(part)));
    EXPECT_TRUE(mass->IsValid());
    EXPECT_TRUE(mass->IsReadOnly());
    EXPECT_EQ(typeNameOf(mass->GetAttributeType()), "DOUBLE");
    EXPECT_EQ(mass->GetAttributeClass(), physicalClass());
    EXPECT_EQ(thrownBy([&] { (void)mass->SetValue(mzComVariantC(1.0)); }),
              "Proxies|Cannot modify a readonly attribute.|-1");
    EXPECT_EQ(mass->properties().cache_state, 1);
    // Held in a variable because the raw pointer taken from it below is used until the end of that
    // check.
    const ProxyPtrT<cadObjectC> ownerObject = mass->onGetOwner();
    auto* owner = dynamic_cast<ModelRepresentation*>(ownerObject.get());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->strategy().tag(), part);
    // Without a part tag the attribute can still be built, but it is not valid.
    const ProxyPtrT<PhysicalPropertyAttribute> gone(new PhysicalPropertyAttribute(
        *modelOf(NULL_TAG), mzComStringC(u"Mass"), physicalClass(), UF_WEIGHT_properties_t{}));
    EXPECT_FALSE(gone->IsValid());
}

TEST_F(PhysicalPropertyAttributeTest, takesTheRecordNxHoldsOverTheComputedOne) {
    const tag_t part = steelBlock("steel");
    UF_WEIGHT_properties_t asserted{};
    asserted.units = UF_WEIGHT_units_gc;
    // The block itself would give 47.1 g and 6 cm³. These different figures make it visible which
    // of the two records was answered.
    asserted.mass = 123.0;
    asserted.volume = 4.0;
    ASSERT_EQ(UF_WEIGHT_assert_part_props(part, &asserted), 0);
    const UF_WEIGHT_properties_t record = FetchPhysicalAttributes(part);
    EXPECT_EQ(record.cache_state, 2);
    EXPECT_DOUBLE_EQ(valueOf(part, record, u"Mass"), 123.0);
    EXPECT_DOUBLE_EQ(valueOf(part, record, u"Volume"), 4000.0);
}

TEST_F(PhysicalPropertyAttributeTest, establishesUnderAnUndoMarkThatLeavesNothing) {
    const tag_t part = steelBlock("steel");
    // Counted before the fetch, so that a mark left behind would show as a difference at the end.
    const size_t marks = nxstandin::inspect::undoMarks().size();
    // The failing computation over the bodies is what drives the fetch to have NX establish the
    // record, hence state 2 instead of 1.
    nxstandin::testctl::failNext("UF_MODL_ask_mass_props_3d", NX_ERR_INTERNAL);
    const UF_WEIGHT_properties_t record = FetchPhysicalAttributes(part);
    EXPECT_EQ(record.cache_state, 2) << "established by NX";
    EXPECT_NEAR(valueOf(part, record, u"Mass"), 47.1, 1e-6);
    UF_WEIGHT_properties_t held{};
    // Asks NX directly after the fetch: the caller got a filled record, yet the part itself is
    // back to having none.
    ASSERT_EQ(UF_WEIGHT_ask_props(part, UF_WEIGHT_units_gc, &held), 0);
    EXPECT_EQ(held.cache_state, 0) << "the part keeps no established record";
    EXPECT_EQ(nxstandin::inspect::undoMarks().size(), marks);
    EXPECT_TRUE(physicalWarnings().empty());
}

// NX's failure to give its record is warned of, also when the bodies were measured and the
// record is filled by that computation.
TEST_F(PhysicalPropertyAttributeTest, warnsWhenNxGivesNoRecordAlsoAfterAComputation) {
    struct caseS {
        const char* m_label;
        bool m_steel;     // a measurable steel block, else a part without bodies
        bool m_failQuery; // NX's query of its held record fails
        int m_cacheState; // the record answered
    };
    const caseS cases[] = {
        {"computed, NX's query failing", true, true, 1},
        {"nothing to compute", false, false, 0},
    };
    int made = 0;
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        // Each case needs its own name: it becomes the part's name and is also searched for in the
        // source of the warning.
        const std::string name = "part" + std::to_string(++made);
        const tag_t part = c.m_steel ? steelBlock(name) : savedPart(name);
        // Warnings add up over the cases, so each case checks for exactly one more than before.
        const size_t before = physicalWarnings().size();
        if (c.m_failQuery) {
            nxstandin::testctl::failNext("UF_WEIGHT_ask_props", NX_ERR_INTERNAL);
        }
        const UF_WEIGHT_properties_t record = FetchPhysicalAttributes(part);
        EXPECT_EQ(record.cache_state, c.m_cacheState);
        EXPECT_EQ(record.mass > 0.0, c.m_steel) << "the computed mass is kept";
        const std::vector<warningS> found = physicalWarnings();
        // Stops the test on a wrong count, since the lines below read the last entry.
        ASSERT_EQ(found.size(), before + 1);
        EXPECT_EQ(found.back().m_level, 25);
        EXPECT_EQ(found.back().m_source.rfind("Proxy engine; part '", 0), 0U) << found.back();
        EXPECT_NE(found.back().m_source.find(name), std::string::npos) << found.back();
    }
}

TEST_F(PhysicalPropertyAttributeTest, keepsTheDisplayAndWorkPartsAndClosesATemplateItLoaded) {
    makeFamily();
    const tag_t steel = steelBlock("steel");
    // A third part is displayed, neither of the two being weighed, so a display or work part left
    // switched would be noticed.
    const tag_t shown = blockPartOf("shown", 5, 5, 5);
    ASSERT_EQ(UF_PART_set_display_part(shown), 0);
    // Closed beforehand, so a part "M" found loaded at the end could only have been loaded by the
    // fetches and left open.
    ASSERT_EQ(UF_PART_close(m_template, 1, 1), 0);
    (void)FetchPhysicalAttributes(steel);
    (void)FetchPhysicalAttributes(m_m80);
    EXPECT_EQ(UF_PART_ask_display_part(), shown);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), shown);
    for (tag_t part : loadedParts()) {
        auto* loaded = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
        ASSERT_NE(loaded, nullptr);
        EXPECT_NE(std::string(loaded->Leaf().GetText()), "M") << "the template was closed";
    }
}

} // namespace proxyTest
