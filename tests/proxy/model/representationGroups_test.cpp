// Groups and datum features of a representation: groups created from NX feature definitions
// (a list element that is none, dead objects, an empty list), found and dissolved, always in
// the representation's part with the work part restored; datum features created in the
// representation's part whatever the work part, degenerate input refused before NX is asked;
// and the family representations' refusals of every change.

#include "proxy/model/ModelRepresentation.h"

#include "proxies/proxyConversions.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Datum.h"
#include "NXOpen/NXObject.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "proxyTestObjects.h"
#include "representationFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadModelRepresentationC;
using KivoCadProxies::objectToVariant;

// Runs a representation's grouping and datum calls while a different part is the work part, then
// reads the outcome back from NX. The shared set-up builds the block with its datum, makes a
// second part the work part and opens the representation over the block, so a call that acted on
// the work part would show. The datum tests inherit that set-up and look up the NX object behind
// each proxy by its tag. The family tests start from the plain fixture and build their own parts.
// Errors are compared as the "source|description|code" text that thrownBy gives.
class representationGroups : public representationFixtureC {
protected:
    void SetUp() override {
        representationFixtureC::SetUp();
        makeBlockWithDatum();
        m_other = blockPart("other");
        // Set explicitly after both parts exist, so the tests don't depend on which part blockPart
        // leaves as the work part.
        makeWork(m_other);
        m_representation = representationOver(m_block);
    }

    // The owner is m_block whatever the tag, and the proxy is wrapped in a variant because
    // CreateGroup takes its elements from a variant array.
    mzComVariantC featureOver(tag_t tag) {
        return objectToVariant(KivoCadProxies::UGNX::createFeatureDefinition(m_block, tag));
    }
    bool exists(const char* name) { return m_representation->IsGroupExisting(mzComStringC(name)); }
    // Hands back CreateGroup's own answer, 1 or 0 in the cases below; an empty vector reaches it
    // as an empty array.
    int32_t createGroup(const char* name, const std::vector<mzComVariantC>& elements) {
        mzComVariantArrayC array;
        for (const mzComVariantC& element : elements) {
            (void)array.append(element);
        }
        return m_representation->CreateGroup(mzComStringC(name), array);
    }

    tag_t m_other = NULL_TAG;
    ProxyPtrT<cadModelRepresentationC> m_representation;
};

TEST_F(representationGroups, groupsAreMadeOnlyOfLiveNxFeatureDefinitions) {
    // The proxy is made while the line is alive and the line is deleted afterwards, so the variant
    // carries a proxy whose tag no longer names a live object.
    const tag_t dead = nxstandin::testctl::makeObject(m_block, 3, 0, "line");
    const mzComVariantC deadLine = featureOver(dead);
    ASSERT_EQ(UF_OBJ_delete_object(dead), 0);
    // Made directly and not through createFeatureDefinition as in featureOver. The row that uses
    // it pairs it with a good plane, to show that one such element refuses the whole group.
    const mzComVariantC notNx = objectToVariant(ProxyPtrT<KivoCadProxies::cadFeatureDefinitionC>(
        new KivoCadProxies::modelTest::planeFeatureBaseC()));
    struct caseS {
        const char* m_label;
        std::vector<mzComVariantC> m_elements;
        int32_t m_answer;
        bool m_grouped;
    };
    // Answer and existence are separate columns because they can differ: an empty list answers 1
    // although no group of that name exists afterwards.
    const caseS cases[] = {
        {"plane and extrude", {featureOver(m_plane), featureOver(m_extrude)}, 1, true},
        {"plane and a feature that is no NX one", {featureOver(m_plane), notNx}, 0, false},
        {"nothing asked, nothing done", {}, 1, false},
        {"every element dead", {deadLine}, 0, false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        // The row's index, taken from its address in the array, gives the names G_0 to G_3. They
        // differ from each other and from the fixture's G1 and G2, so no earlier group can satisfy
        // a later check.
        const std::string name = std::string("G_") + std::to_string(&c - cases);
        EXPECT_EQ(createGroup(name.c_str(), c.m_elements), c.m_answer);
        EXPECT_EQ(exists(name.c_str()), c.m_grouped);
        EXPECT_EQ(workPart(), m_other) << "the work part is restored";
    }
}

TEST_F(representationGroups, theWorkPartComesBackWhenAnElementCannotBeRead) {
    // The unreadable element follows a good one. Unlike the refused rows above, which answer 0,
    // this call ends in an exception.
    const mzComVariantC unreadable = mzComVariantC(proxiesTest::newSilentFailure());
    EXPECT_EQ(thrownBy([&] {
                  (void)createGroup("G", {featureOver(m_plane), unreadable});
              }),
              "Proxies|Unknown Dispatch Type|-1");
    // Restoring the work part has to hold on the way out through an exception too, not just on a
    // normal return.
    EXPECT_EQ(workPart(), m_other);
    EXPECT_FALSE(exists("G"));
}

TEST_F(representationGroups, destroyingDissolvesAGroupThatExists) {
    // Checked first, so that the false answer after DestroyGroup proves the call removed the group
    // and not that it was never there.
    EXPECT_TRUE(exists("G1"));
    EXPECT_EQ(m_representation->DestroyGroup(mzComStringC(u"G1")), 1);
    EXPECT_FALSE(exists("G1"));
    // Both groups hold the same extrude, so dissolving one must leave the other in place.
    EXPECT_TRUE(exists("G2"));
    // An unknown name is an error and not a 0 answer, and here too the work part must stay as it
    // was.
    EXPECT_EQ(thrownBy([&] { (void)m_representation->DestroyGroup(mzComStringC(u"none")); }),
              "Proxies|Couldn't find group with given name|-1");
    EXPECT_EQ(workPart(), m_other);
}

// ---- datum features

class representationDatums : public representationGroups {
protected:
    // The NX object behind a proxy handed out, which must name the block as owner.
    template <class T, class P> T* objectBehind(const P& proxy) {
        // The proxy gives only a tag; NX's object manager turns it into the object. The cast
        // yields null when the object is of another type than T, which is why callers assert on
        // the result before using it.
        const madeS made = madeOf(proxy.get());
        return dynamic_cast<T*>(NXOpen::NXObjectManager::Get(made.m_tag));
    }
    // Counted in the block itself, so a before and after comparison shows whether a refused call
    // left a feature behind.
    size_t featureCount() const { return nxstandin::inspect::features(m_block).size(); }
};

// Rows 0 to 2 keep the identity axes and row 3 holds the origin: an origin of (10, 0, 0) puts 10
// in m[3][0].
mat4x4d placementAt(vec3d origin) {
    mat4x4d m = mat4x4d::identity();
    m.m[3][0] = origin.x;
    m.m[3][1] = origin.y;
    m.m[3][2] = origin.z;
    return m;
}

std::string pointText(double x, double y, double z) {
    // Values within 1e-9 of zero become plain 0.0. Without this, -1e-12 would print as "-0.000000"
    // and fail to match "0.000000". Points are therefore compared to the six decimals of
    // std::to_string.
    auto near = [](double v) { return std::abs(v) < 1e-9 ? 0.0 : v; };
    return std::to_string(near(x)) + "," + std::to_string(near(y)) + "," + std::to_string(near(z));
}
std::string pointText(const NXOpen::Point3d& p) {
    return pointText(p.X, p.Y, p.Z);
}
std::string pointText(const NXOpen::Vector3d& v) {
    return pointText(v.X, v.Y, v.Z);
}

TEST_F(representationDatums, datumsLandInTheRepresentationsPart) {
    // The identity matrix gives both expected values: row 3 is the origin (0, 0, 0) and row 2 the
    // normal (0, 0, 1).
    const auto plane = objectBehind<NXOpen::DatumPlane>(
        m_representation->CreateAbsolutePlane(mzComStringC(u"P"), mat4x4d::identity()));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->OwningPart()->Tag(), m_block);
    EXPECT_EQ(pointText(plane->Origin()), pointText(0, 0, 0));
    EXPECT_EQ(pointText(plane->Normal()), pointText(0, 0, 1));

    const auto axis = objectBehind<NXOpen::DatumAxis>(
        m_representation->CreateAbsoluteAxis(mzComStringC(u"X"), vec3d(10, 0, 0), vec3d(0, 0, 1)));
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->OwningPart()->Tag(), m_block);
    EXPECT_EQ(pointText(axis->Origin()), pointText(10, 0, 0));
    EXPECT_EQ(pointText(axis->Direction()), pointText(0, 0, 1));

    // The proxy itself is kept, not just the NX object, because the offset planes below take it as
    // their input.
    const ProxyPtrT<KivoCadProxies::cadCsysFeatureDefinitionC> csys =
        m_representation->CreateAbsoluteCsys(mzComStringC(u"C"), placementAt({0, 0, 0}));
    const auto system = objectBehind<NXOpen::CoordinateSystem>(csys);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->OwningPart()->Tag(), m_block);
    EXPECT_EQ(workPart(), m_other) << "the work part is restored";

    struct offsetS {
        double m_offset;
        std::string m_point;
    };
    // Axis number 2 is the system's z axis, so an offset of 5 puts the origin at (0, 0, 5) and -5
    // at (0, 0, -5). The normal stays (0, 0, 1) for both: a negative offset moves the plane
    // without turning it over.
    for (const offsetS& c : {offsetS{5, pointText(0, 0, 5)}, offsetS{-5, pointText(0, 0, -5)}}) {
        const auto offsetPlane = objectBehind<NXOpen::DatumPlane>(
            m_representation->CreateCsysOffsetPlane(mzComStringC(u"O"), csys, 2, c.m_offset));
        ASSERT_NE(offsetPlane, nullptr);
        EXPECT_EQ(pointText(offsetPlane->Origin()), c.m_point);
        EXPECT_EQ(pointText(offsetPlane->Normal()), pointText(0, 0, 1));
        EXPECT_EQ(offsetPlane->OwningPart()->Tag(), m_block);
    }
}

TEST_F(representationDatums, degenerateInputIsRefusedBeforeNxIsAsked) {
    const ProxyPtrT<KivoCadProxies::cadCsysFeatureDefinitionC> csys =
        m_representation->CreateAbsoluteCsys(mzComStringC(u"C"), placementAt({0, 0, 0}));
    // Just the normal's row is zeroed. The x and y rows stay unit vectors, so the expected refusal
    // shows that the normal is not worked out from them.
    mat4x4d zeroNormal = mat4x4d::identity();
    zeroNormal.m[2][0] = zeroNormal.m[2][1] = zeroNormal.m[2][2] = 0.0;
    // Row 1 becomes (1, 0, 0), the same as row 0. Neither axis is zero, but together they span no
    // plane.
    mat4x4d parallel = mat4x4d::identity();
    parallel.m[1][0] = 1.0;
    parallel.m[1][1] = 0.0;
    const ProxyPtrT<KivoCadProxies::cadCsysFeatureDefinitionC> notNx(
        new KivoCadProxies::modelTest::csysFeatureBaseC());
    struct caseS {
        const char* m_label;
        std::function<void()> m_call;
        std::string m_thrown;
    };
    const mzComStringC name(u"D");
    // A bad axis number and a bad coordinate system share one message. The axis message alone
    // carries the requested name, here 'D'.
    const caseS cases[] = {
        {"axis number 3", [&] { (void)m_representation->CreateCsysOffsetPlane(name, csys, 3, 1); },
         "Given Coordinate System Was Invalid"},
        {"no NX coordinate system",
         [&] { (void)m_representation->CreateCsysOffsetPlane(name, notNx, 0, 1); },
         "Given Coordinate System Was Invalid"},
        {"no coordinate system",
         [&] { (void)m_representation->CreateCsysOffsetPlane(name, {}, 0, 1); },
         "Given Coordinate System Was Invalid"},
        {"zero normal", [&] { (void)m_representation->CreateAbsolutePlane(name, zeroNormal); },
         "Couldn't Create Plane"},
        {"zero matrix", [&] { (void)m_representation->CreateAbsolutePlane(name, mat4x4d()); },
         "Couldn't Create Plane"},
        {"zero direction",
         [&] { (void)m_representation->CreateAbsoluteAxis(name, vec3d(1, 2, 3), vec3d()); },
         "Couldn't Create Axis 'D'"},
        {"zero axes", [&] { (void)m_representation->CreateAbsoluteCsys(name, mat4x4d()); },
         "Couldn't Create Coordinate System"},
        {"parallel axes", [&] { (void)m_representation->CreateAbsoluteCsys(name, parallel); },
         "Couldn't Create Coordinate System"},
    };
    // Taken after the valid coordinate system above was made, so that its creation doesn't count
    // as a feature left by a refused call.
    const size_t before = featureCount();
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        EXPECT_EQ(thrownBy(c.m_call), "Proxies|" + c.m_thrown + "|-1");
        EXPECT_EQ(featureCount(), before) << "nothing created";
        EXPECT_EQ(workPart(), m_other);
    }
}

// ---- family representations

class familyRefusals : public representationFixtureC {};

TEST_F(familyRefusals, everyChangeIsRefusedAndTheGroupTestStillAnswers) {
    makeFamily();
    const mzComStringC name(u"G");
    // The template stands in the list twice with different second arguments, 1 and 7, and both
    // must refuse in the same way as the representation over m_m80.
    const ProxyPtrT<cadModelRepresentationC> representations[] = {
        representationOver(m_m80), representationOver(m_template, 1),
        representationOver(m_template, 7)};
    const char* groups = "Invalid Operation. Cannot create groups in family table instances.";
    const char* ungroup = "Invalid Operation. Cannot destroy groups in family table instances.";
    const char* features = "Invalid Operation. Cannot create features in family table instances.";
    for (const ProxyPtrT<cadModelRepresentationC>& representation : representations) {
        SCOPED_TRACE(&representation - representations);
        cadModelRepresentationC& r = *representation;
        // Some of these calls would end differently on an ordinary representation: an empty group
        // list answers 1 there, and a missing coordinate system or an unknown group has its own
        // message. Expecting the family texts here fixes the order: the family check comes before
        // the look at the arguments.
        const std::pair<std::function<void()>, std::string> calls[] = {
            {[&] { (void)r.CreateGroup(name, {}); }, groups},
            {[&] { (void)r.DestroyGroup(name); }, ungroup},
            {[&] { (void)r.CreateAbsoluteCsys(name, mat4x4d::identity()); }, features},
            {[&] { (void)r.CreateAbsolutePlane(name, mat4x4d::identity()); }, features},
            {[&] { (void)r.CreateAbsoluteAxis(name, vec3d(), vec3d(0, 0, 1)); }, features},
            {[&] { (void)r.CreateCsysOffsetPlane(name, {}, 0, 1); }, features},
        };
        for (const auto& [call, text] : calls) {
            EXPECT_EQ(thrownBy(call), "Proxies|" + text + "|-1");
        }
    }
    // Asking is still allowed where changing is not: the query answers false and doesn't throw.
    EXPECT_FALSE(representations[0]->IsGroupExisting(name));
}

TEST_F(familyRefusals, metaFeaturesAndImportsAreNotImplementedOnAnyRepresentation) {
    makeFamily();
    // One ordinary representation and one of a family, both with the same result. For the family
    // one this means "Not Implemented" takes the place of the family refusal, and the source is
    // the class name and not "Proxies".
    for (const ProxyPtrT<cadModelRepresentationC>& representation :
         {representationOver(blockPart("plain")), representationOver(m_m80)}) {
        EXPECT_EQ(thrownBy([&] { (void)representation->CreateCsysOffsetMetaFeatures({}, {}); }),
                  "cadModelRepresentationC|Not Implemented|-1");
        EXPECT_EQ(thrownBy([&] {
                      (void)representation->CreateImportFeature({}, {}, {}, mat4x4d::identity());
                  }),
                  "cadModelRepresentationC|Not Implemented|-1");
    }
}

} // namespace
} // namespace proxyTest
