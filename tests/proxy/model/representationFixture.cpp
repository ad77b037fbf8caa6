// The representation content tests' fixture (see representationFixture.h).
#include "representationFixture.h"

#include "proxy/model/ModelDefinition.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/GatewayGroupBuilder.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_assem.h"
#include "uf_part.h"

#include <gtest/gtest.h>

namespace proxyTest {

namespace {

using KivoCadProxies::cadFeatureDefinitionC;
using KivoCadProxies::modelTest::axisFeatureBaseC;
using KivoCadProxies::modelTest::csysFeatureBaseC;
using KivoCadProxies::modelTest::planeFeatureBaseC;
using KivoCadProxies::modelTest::unknownFeatureBaseC;

// The kind is a template argument, so each pair of class and kind yields a plain function whose
// address fits a row of the maker table, with no state to carry along.
template <class Proxy, const char* Kind>
ProxyPtrT<cadFeatureDefinitionC> makeTestKind(tag_t owner, tag_t tag) {
    return ProxyPtrT<cadFeatureDefinitionC>(new Proxy(Kind, owner, tag));
}

// A string literal cannot be a template argument, so the kinds are named arrays with static
// storage. madeOf hands the same texts back to the tests.
constexpr char kPlaneKind[] = "plane";
constexpr char kAxisKind[] = "axis";
constexpr char kCsysKind[] = "csys";
constexpr char kUnknownKind[] = "unknown";
constexpr char kComponentKind[] = "component";

// Gives null when the tag belongs to something other than a part. The helpers below use the result
// at once, so they need the tag of a loaded part.
NXOpen::BasePart* fixturePart(tag_t tag) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag));
}

// The status object returned by Save belongs to the caller and is deleted here.
void saveFixturePart(NXOpen::BasePart* part) {
    NXOpen::PartSaveStatus* status = part->Save(false, false);
    delete status;
}

// Does not save the assembly, so several components can be added before one save. NULL_TAG tells
// that none was added.
tag_t addFixtureComponent(tag_t assembly, const std::string& partFile, const char* name) {
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Assemblies::Component* component =
        fixturePart(assembly)->ComponentAssembly()->AddComponent(
            NXOpen::NXString(partFile), NXOpen::NXString(""), NXOpen::NXString(name), {},
            NXOpen::Matrix3x3{}, -1, &status);
    delete status;
    return component != nullptr ? component->Tag() : NULL_TAG;
}

void fixtureGroup(tag_t part, const char* name, tag_t member) {
    // A null group asks for a new one instead of editing an existing one. The group comes into
    // being at the commit, and the builder has to be destroyed afterwards.
    NXOpen::GatewayGroupBuilder* builder = fixturePart(part)->CreateGatewayGroupBuilder(nullptr);
    builder->SetGroupName(NXOpen::NXString(name));
    (void)builder->ObjectsInGroup()->Add(
        dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(member)));
    (void)builder->Commit();
    builder->Destroy();
}

} // namespace

// Goes from the tag to the live component and on to the part it places. Without such a part the
// answer is an empty pointer, not an error.
ProxyPtrT<KivoCadProxies::cadModelDefinitionC> testComponentC::GetReferencedModel() {
    auto* component = KivoCadProxies::UGNX::liveComponent(getTag());
    NXOpen::BasePart* part = KivoCadProxies::UGNX::prototypePart(component);
    return part != nullptr ? modelOver(part->Tag())
                           : ProxyPtrT<KivoCadProxies::cadModelDefinitionC>();
}

mzComStringC testComponentC::GetRepresentationName() {
    auto* component = KivoCadProxies::UGNX::liveComponent(getTag());
    NXOpen::BasePart* part = KivoCadProxies::UGNX::prototypePart(component);
    // The leaf is the part's name without its folder.
    return part != nullptr ? NXStr2Str(part->Leaf()) : mzComStringC();
}

// Sorts an object into three cases: "null" for no object, "other" for one that is not of a test
// kind, and otherwise its kind with its tag. Only the last case carries a tag.
madeS madeOf(const KivoCadProxies::cadObjectC* object) {
    if (object == nullptr) {
        return {"null", NULL_TAG};
    }
    const auto* kind = dynamic_cast<const testKindS*>(object);
    const auto* native = dynamic_cast<const KivoCadProxies::UGNX::FeatureDefinition*>(object);
    if (kind == nullptr || native == nullptr) {
        return {"other", NULL_TAG};
    }
    return {kind->m_kind, native->getTag()};
}

// Keeps length and order, so entry i of the result describes entry i of the array, null objects
// included.
std::vector<madeS> madeOf(const mzComVariantArrayC& array) {
    std::vector<madeS> made;
    for (int32_t i = 0; i < array.count(); ++i) {
        made.push_back(madeOf(KivoCadProxies::variantToObject(array[i]).get()));
    }
    return made;
}

void representationFixtureC::SetUp() {
    modelFixtureC::SetUp();
    KivoCadProxies::UGNX::featureMakersS rows;
    rows.m_plane = &makeTestKind<testKindT<planeFeatureBaseC>, kPlaneKind>;
    rows.m_axis = &makeTestKind<testKindT<axisFeatureBaseC>, kAxisKind>;
    rows.m_csys = &makeTestKind<testKindT<csysFeatureBaseC>, kCsysKind>;
    rows.m_unknown = &makeTestKind<testKindT<unknownFeatureBaseC>, kUnknownKind>;
    rows.m_component = &makeTestKind<testComponentC, kComponentKind>;
    // The table is shared beyond this fixture, so the rows in force until now are kept for
    // TearDown.
    m_previousRows = KivoCadProxies::UGNX::installFeatureMakers(rows);
}

// Puts the earlier rows back before the base fixture is taken down, in the reverse order of SetUp.
void representationFixtureC::TearDown() {
    (void)KivoCadProxies::UGNX::installFeatureMakers(m_previousRows);
    modelFixtureC::TearDown();
}

void representationFixtureC::makeBlockWithDatum() {
    NXOpen::BasePart* part = NXOpen::Session::GetSession()->Parts()->NewBase(
        file("block.prt"), NXOpen::BasePart::UnitsMillimeters);
    m_block = part->Tag();
    // The datum plane is made before the block, so the two features have a fixed order.
    m_plane = nxstandin::testctl::makeFeature(m_block, "DATUM_PLANE", "");
    m_extrude = nxstandin::testctl::makeBlock(m_block, 100, 50, 20);
    fixtureGroup(m_block, "G1", m_extrude);
    // The extrude is a member of both groups, which gives a feature that belongs to more than one.
    fixtureGroup(m_block, "G2", m_extrude);
    // Saved last, so that the file on disk holds the features and both groups.
    saveFixturePart(part);
}

// Builds from the bottom up, since a component refers to its part by file: ASM holds A (part P)
// and B (part Q), and P in turn holds C (part R). P is therefore saved before ASM takes it in.
void representationFixtureC::makeStructure() {
    m_r = blockPart("R");
    m_q = blockPart("Q");
    auto& parts = *NXOpen::Session::GetSession()->Parts();
    NXOpen::BasePart* p = parts.NewBase(file("P.prt"), NXOpen::BasePart::UnitsMillimeters);
    m_p = p->Tag();
    ASSERT_NE(addFixtureComponent(m_p, file("R.prt"), "C"), NULL_TAG);
    saveFixturePart(p);
    NXOpen::BasePart* assembly = parts.NewBase(file("ASM.prt"), NXOpen::BasePart::UnitsMillimeters);
    m_asm = assembly->Tag();
    m_a = addFixtureComponent(m_asm, file("P.prt"), "A");
    m_b = addFixtureComponent(m_asm, file("Q.prt"), "B");
    saveFixturePart(assembly);
}

// Needs R.prt in the test's folder already, as makeStructure leaves it. The component is given a
// name with a colon, and its tag is returned while the assembly's goes to m_named.
tag_t representationFixtureC::makeNamedComponent() {
    NXOpen::BasePart* assembly = NXOpen::Session::GetSession()->Parts()->NewBase(
        file("N.prt"), NXOpen::BasePart::UnitsMillimeters);
    m_named = assembly->Tag();
    const tag_t component = addFixtureComponent(m_named, file("R.prt"), "A:1");
    saveFixturePart(assembly);
    return component;
}

// Asked of NX at each call, so a test can compare the value before and after an operation.
tag_t representationFixtureC::workPart() {
    return UF_ASSEM_ask_work_part();
}

tag_t representationFixtureC::displayPart() {
    return UF_PART_ask_display_part();
}

// SetWork takes the part object and not its tag, so the part must be loaded for the lookup.
void representationFixtureC::makeWork(tag_t part) {
    NXOpen::Session::GetSession()->Parts()->SetWork(fixturePart(part));
}

} // namespace proxyTest
