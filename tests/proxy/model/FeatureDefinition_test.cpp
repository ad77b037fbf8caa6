// The feature-definition base with test proxies in the maker rows: the kind the factory makes
// for each NX type and feature type (compared without case), an empty row, the status of alive,
// dead, suppressed, blanked and unloaded objects, layers, a missing reference set, the name of
// an unnamed feature, and the attribute list (user attributes, then a body feature's colour).

#include "proxy/model/FeatureDefinition.h"

#include "proxy/ScriptingRoot.h"
#include "proxy/attributes/attributeImplT.h"
#include "proxy/model/featureMakers.h"

#include "proxies/cadAttributeC.h"
#include "proxies/cadObjectImplT.h"

#include "vormlib/uggeomtools.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Datum.h"
#include "NXOpen/DisplayableObject.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/PartDataControl.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::cadFeatureDefinitionC;
using KivoCadProxies::cadFeatureDefinitionGeometryC;
using KivoCadProxies::cadModelRepresentationC;
using KivoCadProxies::UGNX::FeatureDefinition;
using KivoCadProxies::UGNX::featureMakersS;
using KivoCadProxies::UGNX::rootConstantTableE;
using KivoCadProxies::UGNX::ScriptingRoot;

// A feature proxy of one kind, as the feature classes will be: the feature interface through
// the object template, its common hooks handed to FeatureDefinition.
class testFeatureC : public KivoCadProxies::cadObjectImplT<cadFeatureDefinitionC>,
                     public FeatureDefinition {
public:
    // The kind is stored for the tests alone; FeatureDefinition receives only the owner and the
    // tag.
    testFeatureC(const char* kind, tag_t owner, tag_t tag)
        : FeatureDefinition(owner, tag), m_kind(kind) {}

    mzComStringC GetFeatureType() override { return mzComStringC(m_kind.c_str()); }
    // The interface and FeatureDefinition are separate bases, so nothing connects them by itself.
    // The public getters forward to the matching hooks, as GetFeatureStatus does to
    // onGetFeatureStatus.
    int32_t GetFeatureStatus() override { return onGetFeatureStatus(); }
    bool IsGrouped() override { return onIsGrouped(); }
    mzComVariantArrayC GetGroupNames() override { return onGetGroupNames(); }
    bool IsPatterned() override { return onIsPatterned(); }
    mzComVariantArrayC GetPatternNames() override { return onGetPatternNames(); }
    ProxyPtrT<cadModelRepresentationC> GetOwner() override { return onGetOwner(); }
    ProxyPtrT<cadFeatureDefinitionGeometryC> GetGeometry() override { return getGeometry(); }

    std::string m_kind;

protected:
    ProxyPtrT<KivoCadProxies::cadScriptingRootC> onGetScriptingRoot() override {
        // The base name in front is required here and in the hooks below. Without it the call
        // would resolve to this same override and recurse without end.
        return FeatureDefinition::onGetScriptingRoot();
    }
    bool onIsValid() override { return FeatureDefinition::onIsValid(); }
    mzComStringC onGetName() override { return FeatureDefinition::onGetName(); }
    mzComVariantArrayC onGetAttributes() override { return FeatureDefinition::onGetAttributes(); }
};

// Each kind becomes a separate function with the owner and tag signature that the rows take. The
// kind therefore needs no extra argument, and a test can tell from the proxy which row made it.
template <const char* Kind>
ProxyPtrT<cadFeatureDefinitionC> makeTestFeature(tag_t owner, tag_t tag) {
    return ProxyPtrT<cadFeatureDefinitionC>(new testFeatureC(Kind, owner, tag));
}

// These are named arrays because C++ does not accept a string literal as a pointer template
// argument.
constexpr char kPlane[] = "plane";
constexpr char kAxis[] = "axis";
constexpr char kCsys[] = "csys";
constexpr char kUnknown[] = "unknown";
constexpr char kComponent[] = "component";

// Replaces the installed makers with ones that produce testFeatureC, so the factory's choice can
// be read from the proxy. The tests start with m_part, a part holding one block, and m_extrude,
// the first feature found in it.
class nxFeatureDefinition : public modelFixtureC {
protected:
    void SetUp() override {
        modelFixtureC::SetUp();
        featureMakersS rows;
        rows.m_plane = &makeTestFeature<kPlane>;
        rows.m_axis = &makeTestFeature<kAxis>;
        rows.m_csys = &makeTestFeature<kCsys>;
        rows.m_unknown = &makeTestFeature<kUnknown>;
        rows.m_component = &makeTestFeature<kComponent>;
        // Installing returns the rows that were active before. They are kept because the table
        // outlives the test and TearDown has to put them back.
        m_previousRows = KivoCadProxies::UGNX::installFeatureMakers(rows);
        m_part = blockPart("block");
        m_extrude = firstFeature(m_part);
    }
    // Undoes SetUp in reverse: the earlier rows return first, then the base fixture cleans up.
    // This also covers a test that installed rows of its own.
    void TearDown() override {
        (void)KivoCadProxies::UGNX::installFeatureMakers(m_previousRows);
        modelFixtureC::TearDown();
    }

    // Starting the cycle from NULL_TAG yields the first match. The result stays NULL_TAG when the
    // part has none.
    static tag_t firstFeature(tag_t part) {
        tag_t feature = NULL_TAG;
        (void)UF_OBJ_cycle_objs_in_part(part, 205, &feature);
        return feature;
    }

    // The kind and tag of the proxy the factory makes for the tag ("null" when none).
    std::pair<std::string, tag_t> made(tag_t tag) {
        const ProxyPtrT<cadFeatureDefinitionC> proxy =
            KivoCadProxies::UGNX::createFeatureDefinition(m_part, tag);
        // The cast gives null both for an empty proxy and for one that did not come from the test
        // rows, and both are reported as "null".
        auto* test = dynamic_cast<testFeatureC*>(proxy.get());
        if (test == nullptr) {
            return {"null", NULL_TAG};
        }
        return {test->m_kind, KivoCadProxies::UGNX::tagOfFeatureDefinition(proxy.get())};
    }

    // Makes the proxy directly, without the factory, so its kind is the unknown one whatever the
    // tag is. The reference points into m_proxy: the next call replaces that proxy, and references
    // from earlier calls must not be used any more.
    testFeatureC& proxyOver(tag_t tag) {
        m_proxy = ProxyPtrT<cadFeatureDefinitionC>(new testFeatureC(kUnknown, m_part, tag));
        return dynamic_cast<testFeatureC&>(*m_proxy);
    }

    featureMakersS m_previousRows;
    tag_t m_part = NULL_TAG;
    tag_t m_extrude = NULL_TAG;
    ProxyPtrT<cadFeatureDefinitionC> m_proxy;
};

// Stays NULL_TAG when NX names no feature for the object, as for the plain line in the factory
// test.
tag_t featureOf(tag_t object) {
    tag_t feature = NULL_TAG;
    (void)UF_MODL_ask_object_feat(object, &feature);
    return feature;
}

// Combines the named status bits with OR. The values come from the scripting root's table, so the
// tests compare with what scripts see instead of repeating numbers.
int32_t state(std::initializer_list<const char*> names) {
    int32_t value = 0;
    for (const char* name : names) {
        value |= ScriptingRoot::constant(rootConstantTableE::FeatureStatus, name);
    }
    return value;
}

TEST_F(nxFeatureDefinition, factoryMakesTheKindOfEachTag) {
    (void)assemblyWith("asm", file("block.prt"));
    // The datum helpers below take no part and create in the work part. It is set here so that
    // making the assembly cannot send the datums elsewhere.
    NXOpen::Session::GetSession()->Parts()->SetWork(
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_part)));
    tag_t body = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_body(m_extrude, &body), 0);
    // The tag is that of the datum object, not of the feature that made it. The table therefore
    // expects the proxy over featureOf(plane), and likewise for the axis.
    const tag_t plane = createNXDatumPlane(mzComStringC(u"P"), {0, 0, 0}, {0, 0, 1})->Tag();
    const tag_t axis = createNXDatumAxis(mzComStringC(u"A"), {0, 0, 0}, {0, 0, 1})->Tag();
    const tag_t absoluteAxis = nxstandin::testctl::makeFeature(m_part, "ABSOLUTE_DATUM_AXIS", "");
    const tag_t csys = nxstandin::testctl::makeFeature(m_part, "DATUM_CSYS", "");
    const tag_t datumPlane = nxstandin::testctl::makeFeature(m_part, "DATUM_PLANE", "");
    struct caseS {
        const char* m_label;
        tag_t m_tag;
        std::string m_kind;
        tag_t m_proxyTag;
    };
    // Three rows are picked by index after the loop: 1 is the line, 12 the group and 13 the object
    // of type -2. A row inserted before them shifts these indices.
    const caseS cases[] = {
        {"body (70): unknown of its feature", body, "unknown", m_extrude},
        {"line (3)", nxstandin::testctl::makeObject(m_part, 3, 0, "l"), "unknown", NULL_TAG},
        {"arc (5)", nxstandin::testctl::makeObject(m_part, 5, 0, "a"), "unknown", NULL_TAG},
        {"conic (6)", nxstandin::testctl::makeObject(m_part, 6, 0, "c"), "unknown", NULL_TAG},
        {"spline (9)", nxstandin::testctl::makeObject(m_part, 9, 0, "s"), "unknown", NULL_TAG},
        {"component (63)", m_component, "component", m_component},
        {"datum plane (197): its feature's kind", plane, "plane", featureOf(plane)},
        {"datum axis (196): its feature's kind", axis, "axis", featureOf(axis)},
        {"DATUM_PLANE feature", datumPlane, "plane", datumPlane},
        {"ABSOLUTE_DATUM_AXIS feature", absoluteAxis, "axis", absoluteAxis},
        {"DATUM_CSYS feature", csys, "csys", csys},
        {"EXTRUDE feature", m_extrude, "unknown", m_extrude},
        {"a group (15): unknown over the tag", nxstandin::testctl::makeObject(m_part, 15, 0, "g"),
         "unknown", NULL_TAG},
        {"an object of type -2: a component", nxstandin::testctl::makeObject(m_part, -2, 0, "o"),
         "component", NULL_TAG},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const auto [kind, tag] = made(c.m_tag);
        EXPECT_EQ(kind, c.m_kind);
        // NULL_TAG in the table means that the tag is not compared here, not that a null tag is
        // expected.
        if (c.m_proxyTag != NULL_TAG) {
            EXPECT_EQ(tag, c.m_proxyTag);
        }
    }
    const tag_t group = cases[12].m_tag;
    // The group's proxy keeps the tag it was asked for, unlike the line's below, which is made
    // over the feature found for it.
    EXPECT_EQ(made(group).second, group);
    const tag_t line = cases[1].m_tag;
    // NX has no feature for this line, so the proxy is made over NULL_TAG and not over the line.
    EXPECT_EQ(made(line).second, featureOf(line)) << "the line's feature, none here";
    const tag_t minusTwo = cases[13].m_tag;
    EXPECT_EQ(made(minusTwo).second, minusTwo) << "the component kind over the tag itself";
}

// NX's feature types are upper case; the factory compares them without case all the same.
TEST_F(nxFeatureDefinition, featureTypesGiveTheirKindWithoutCase) {
    using KivoCadProxies::UGNX::featureKindE;
    struct caseS {
        const char16_t* m_type;
        featureKindE m_kind;
    };
    // The whole name has to match apart from case: DATUM_PLANE_X begins with a known type and is
    // still unknown.
    const caseS cases[] = {
        {u"datum_plane", featureKindE::Plane},
        {u"Absolute_Datum_Plane", featureKindE::Plane},
        {u"ABSOLUTE_DATUM_AXIS", featureKindE::Axis},
        {u"datum_axis", featureKindE::Axis},
        {u"DATUM_CSYS", featureKindE::Csys},
        {u"absolute_datum_csys", featureKindE::Csys},
        {u"EXTRUDE", featureKindE::Unknown},
        {u"DATUM_PLANE_X", featureKindE::Unknown},
        {u"", featureKindE::Unknown},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(KivoCadProxies::UGNX::featureKindOfType(mzComStringC(c.m_type)), c.m_kind)
            << utf8(mzComStringC(c.m_type));
    }
}

TEST_F(nxFeatureDefinition, anEmptyRowMakesNothingAndSaysSo) {
    // Starts from the installed rows and clears one, so the remaining kinds can still be made.
    // TearDown restores the rows saved in SetUp, not these.
    featureMakersS rows = KivoCadProxies::UGNX::featureMakers();
    rows.m_plane = nullptr;
    (void)KivoCadProxies::UGNX::installFeatureMakers(rows);
    const tag_t datumPlane = nxstandin::testctl::makeFeature(m_part, "DATUM_PLANE", "");
    // An empty row gives no proxy at all; the factory does not fall back to the unknown kind.
    EXPECT_EQ(made(datumPlane).first, "null");
    EXPECT_TRUE(loggedAt(40000, "feature proxy kind plane not built"));
    EXPECT_EQ(made(m_extrude).first, "unknown") << "the other rows still make";
}

TEST_F(nxFeatureDefinition, statusOfAliveDeadSuppressedBlankedAndUnloadedObjects) {
    tag_t body = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_body(m_extrude, &body), 0);
    // Created and then deleted, which leaves a tag whose object is no longer alive.
    const tag_t dead = nxstandin::testctl::makeObject(m_part, 70, 0, "gone");
    ASSERT_EQ(UF_OBJ_delete_object(dead), 0);
    const tag_t suppressed = nxstandin::testctl::makeFeature(m_part, "DATUM_PLANE", "S");
    dynamic_cast<NXOpen::Features::Feature*>(NXOpen::NXObjectManager::Get(suppressed))->Suppress();
    (void)assemblyWith("asm", file("block.prt"));
    const int32_t regenerated = state({"REGENERATED"});
    // A dead object carries two bits together and lacks the REGENERATED one.
    const int32_t failed = state({"INCOMPLETE", "FAILED"});
    EXPECT_EQ(proxyOver(m_extrude).GetFeatureStatus(), regenerated) << "alive feature";
    EXPECT_EQ(proxyOver(dead).GetFeatureStatus(), failed) << "dead object";
    // Suppression adds a bit to the regenerated state and does not replace it; hiding the body
    // below works in the same way.
    EXPECT_EQ(proxyOver(suppressed).GetFeatureStatus(), regenerated | state({"SUPPRESSED"}));
    EXPECT_EQ(proxyOver(body).GetFeatureStatus(), regenerated)
        << "a body is neither feature nor component: never suppressed";
    EXPECT_EQ(proxyOver(m_component).GetFeatureStatus(), regenerated);
    dynamic_cast<NXOpen::DisplayableObject*>(NXOpen::NXObjectManager::Get(body))->Blank();
    EXPECT_EQ(proxyOver(body).GetFeatureStatus(), regenerated | state({"HIDDEN"}));
    // Has to come last, because closing this part takes the extrude and the body with it. The
    // component belongs to the assembly and stays alive, so the same tag that was plainly
    // regenerated above now also counts as suppressed.
    dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_part))->Close(false, true);
    EXPECT_EQ(proxyOver(m_component).GetFeatureStatus(), regenerated | state({"SUPPRESSED"}))
        << "the component's part is not loaded";
}

TEST_F(nxFeatureDefinition, listsItsUserAttributesThenTheColourOfABodyFeature) {
    auto* extrude = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(m_extrude));
    extrude->SetUserAttribute(NXOpen::NXString("B"), -1, NXOpen::NXString("2"), 0);
    extrude->SetUserAttribute(NXOpen::NXString("MIdent"), -1, NXOpen::NXString("CAT-1"), 0);
    nxstandin::testctl::plantAttributeOfType(m_extrude, "ODD", 9, "x");
    // Keeps the list order, so comparing the pairs checks the sequence as well as names and
    // classes.
    const auto namesAndClasses = [](const mzComVariantArrayC& list) {
        std::vector<std::pair<std::string, int32_t>> found;
        for (int32_t i = 0; i < list.count(); ++i) {
            const ProxyPtrT<KivoCadProxies::cadObjectC> object =
                KivoCadProxies::variantToObject(list[i]);
            auto* attribute = dynamic_cast<KivoCadProxies::cadAttributeC*>(object.get());
            found.emplace_back(utf8(attribute->GetName()), attribute->GetAttributeClass());
        }
        return found;
    };
    using KivoCadProxies::UGNX::attributeClassOf;
    const int32_t colour = attributeClassOf({"CAD", "PROPERTY", "KIVO"});
    // B and MIdent are set by the same kind of call, yet get different classes, so the class
    // depends on the attribute's name. The colour follows as three entries in the order red,
    // green, blue.
    const std::vector<std::pair<std::string, int32_t>> expected = {
        {"B", attributeClassOf({"CAD", "PARAMETER"})},
        {"MIdent", attributeClassOf({"KIVO", "PROPERTY"})},
        {"Color_R", colour},
        {"Color_G", colour},
        {"Color_B", colour},
    };
    EXPECT_EQ(namesAndClasses(proxyOver(m_extrude).GetAttributes()), expected);
    // Counted before the attributes are listed again, so the single warning belongs to one
    // listing.
    EXPECT_EQ(warnings().size(), 1u) << "ODD left out with a warning";
    // Makes the next question whether this is a body feature fail. The three colour entries drop
    // out, and of the five expected above two user attributes remain.
    nxstandin::testctl::failNext("UF_MODL_is_body_feature", 1);
    EXPECT_EQ(namesAndClasses(proxyOver(m_extrude).GetAttributes()).size(), 2u)
        << "NX could not tell: no colours";
    EXPECT_EQ(proxyOver(NULL_TAG).GetAttributes().count(), 0) << "an invalid feature";
}

TEST_F(nxFeatureDefinition, layersReferenceSetsAndNames) {
    tag_t body = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_body(m_extrude, &body), 0);
    auto* displayable =
        dynamic_cast<NXOpen::DisplayableObject*>(NXOpen::NXObjectManager::Get(body));
    const int before = displayable->Layer();
    testFeatureC& feature = proxyOver(body);
    // The accepted layers are 1 to 256. The values 0 and 257 lie just outside and give 2, while 1
    // and 256 are the limits and give 0.
    EXPECT_EQ(feature.setLayer(0), 2);
    EXPECT_EQ(feature.setLayer(257), 2);
    EXPECT_EQ(displayable->Layer(), before) << "out of range: nothing moved";
    EXPECT_EQ(feature.setLayer(1), 0);
    EXPECT_EQ(displayable->Layer(), 1);
    EXPECT_EQ(feature.setLayer(256), 0);
    EXPECT_EQ(displayable->Layer(), 256);
    // Layer 5 is within range, so the 3 can come only from the failing NX call. The body stays on
    // layer 256, where the last successful call put it.
    nxstandin::testctl::failNext("UF_OBJ_set_layer", 1020002);
    EXPECT_EQ(feature.setLayer(5), 3) << "NX refused";
    EXPECT_EQ(displayable->Layer(), 256);
    // The layer itself is valid, so 1 reports the missing object. This call also replaces the
    // proxy that the reference named feature points to.
    EXPECT_EQ(proxyOver(NULL_TAG).setLayer(5), 1) << "no object";

    testFeatureC& extrude = proxyOver(m_extrude);
    const std::string journal =
        dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(m_extrude))
            ->JournalIdentifier()
            .str();
    // Must hold before the comparison, which would otherwise also pass if both names were empty.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(utf8(extrude.GetName()), journal) << "an unnamed feature";
    EXPECT_EQ(
        utf8(proxyOver(nxstandin::testctl::makeFeature(m_part, "DATUM_PLANE", "Named")).GetName()),
        "Named");
    // Made again because the call for the feature called Named replaced m_proxy, which leaves the
    // earlier extrude reference dangling.
    testFeatureC& named = proxyOver(m_extrude);
    // An unknown set is reported by an exception that names the object, the set and the part, not
    // by a return value; success below returns 0.
    EXPECT_EQ(thrownBy([&] { (void)named.setReferenceSet(mzComStringC(u"none")); }),
              "setReferenceSet|Failed to add object '" + journal +
                  "' to the Reference Set 'none' in 'block'. Reason: Reference Set not found|1");
    EXPECT_EQ(utf8(named.GetOwner()->GetName()), "block");
    const double origin[3] = {0, 0, 0};
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Creating a reference set takes no part argument and applies to the work part, so the block
    // part is made current first.
    NXOpen::Session::GetSession()->Parts()->SetWork(
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_part)));
    tag_t light = NULL_TAG;
    // Created with no members, so the body found in it at the end can only have been added by
    // setReferenceSet.
    ASSERT_EQ(UF_ASSEM_create_ref_set("LIGHT", origin, identity, nullptr, 0, &light), 0);
    // The set was created as LIGHT and is asked for as "light", so the lookup ignores case.
    EXPECT_EQ(proxyOver(body).setReferenceSet(mzComStringC(u"light")), 0);
    const std::vector<nxstandin::inspect::refsetInfoC> sets = nxstandin::inspect::refsets(m_part);
    // Still one set: the differently written name found the existing set and did not create a
    // second one.
    ASSERT_EQ(sets.size(), 1U);
    EXPECT_EQ(sets[0].members, std::vector<tag_t>{body});
}

} // namespace
} // namespace proxyTest
