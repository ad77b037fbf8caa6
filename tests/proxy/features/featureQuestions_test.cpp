// The questions every NX feature proxy answers, asked of the real proxies over NX objects: groups
// (also while another part is NX's work part), component patterns, the product interface, a
// reference set asked for an object that is gone, and the component search with the names real
// components answer ("1: A"), started from a representation and from a selection.
#include "featureFixture.h"

#include "proxy/OnlineScriptingRoot.h"
#include "proxy/features/AxisFeatureDefinition.h"
#include "proxy/features/ComponentFeatureDefinition.h"
#include "proxy/features/UnknownFeatureDefinition.h"
#include "proxy/model/componentSearch.h"

#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/proxyConversions.h"

#include "vormlib/uggeomtools.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Assemblies/ComponentPattern.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/Datum.h"
#include "NXOpen/GatewayGroupBuilder.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proxyTestObjects.h"

namespace featureTest {

namespace {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using proxyTest::thrownBy;
using proxyTest::utf8;
namespace inspect = nxstandin::inspect;

NXOpen::BasePart* partOf(tag_t part) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
}

NXOpen::NXObject* objectOf(tag_t tag) {
    return dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(tag));
}

std::vector<std::string> textsOf(const mzComVariantArrayC& array) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < array.count(); ++i) {
        mzComStringC text;
        (void)array[i].toString(&text);
        texts.push_back(utf8(text));
    }
    return texts;
}

tag_t firstFeatureOf(tag_t part) {
    tag_t feature = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, 205, &feature);
    return feature;
}

tag_t firstBodyOf(tag_t part) {
    const std::vector<inspect::bodyInfoC> bodies = inspect::bodies(part);
    return bodies.empty() ? NULL_TAG : bodies.front().tag;
}

// A group of that name in the part holding the objects, made as a user makes one; its tag.
tag_t groupIn(tag_t part, const char* name, const std::vector<tag_t>& members) {
    NXOpen::GatewayGroupBuilder* builder = partOf(part)->CreateGatewayGroupBuilder(nullptr);
    builder->SetGroupName(NXOpen::NXString(name));
    for (tag_t member : members) {
        (void)builder->ObjectsInGroup()->Add(objectOf(member));
    }
    NXOpen::NXObject* group = builder->Commit();
    builder->Destroy();
    return group != nullptr ? group->Tag() : NULL_TAG;
}

class featureQuestions : public featureFixtureC {
protected:
    // The block's extrude through the factory's real row.
    ProxyPtrT<cadFeatureDefinitionC> extrudeProxy() {
        return UnknownFeatureDefinition::make(m_part, firstFeatureOf(m_part));
    }
    tag_t axisIn(const char* name) {
        return createNXDatumAxis(mzComStringC(name), {0, 0, 0}, {0, 0, 1})->Tag();
    }
};

// IsGrouped asks the feature, GetGroupNames the object the feature made; the names are read in
// the group's own part whatever part NX has as its work part.
TEST_F(featureQuestions, groupsAreAnsweredWhateverPartIsTheWorkPart) {
    const tag_t extrude = firstFeatureOf(m_part);
    const tag_t holder = groupIn(m_part, "HOLDER", {extrude, firstBodyOf(m_part)});
    ASSERT_NE(holder, NULL_TAG);
    (void)groupIn(m_part, "OUTER", {holder});
    const ProxyPtrT<cadFeatureDefinitionC> grouped = extrudeProxy();
    const ProxyPtrT<cadFeatureDefinitionC> single =
        AxisFeatureDefinition::make(m_part, axisIn("A"));
    const tag_t other = emptyPart("other");
    struct caseS {
        const char* m_label;
        tag_t m_workPart;
    };
    const caseS cases[] = {{"the feature's part is the work part", m_part},
                           {"another part is the work part", other}};
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        makeWork(c.m_workPart);
        EXPECT_TRUE(grouped->IsGrouped());
        std::vector<std::string> names;
        EXPECT_EQ(thrownBy([&] { names = textsOf(grouped->GetGroupNames()); }), "nothing");
        EXPECT_EQ(names, (std::vector<std::string>{"HOLDER", "OUTER"}))
            << "the group holding the body, then the group holding that group";
        EXPECT_FALSE(single->IsGrouped());
        EXPECT_TRUE(textsOf(single->GetGroupNames()).empty());
        EXPECT_EQ(UF_ASSEM_ask_work_part(), c.m_workPart) << "the work part is left alone";
    }
}

// A component that a component pattern repeats names the pattern by its tag; its members do
// too; a component of no pattern and a feature that is no component are never patterned.
TEST_F(featureQuestions, patternsOfComponentsAreNamedByTheirTags) {
    const tag_t plate = blockPart("plate");
    (void)nxstandin::testctl::makeLinearPattern(plate, firstFeatureOf(plate), 3, 150, {1, 0, 0});
    save(plate);
    const tag_t assembly = emptyPart("asm");
    const tag_t placed = addComponent(assembly, file("plate.prt"), "PLATE");
    const tag_t standing = addComponent(assembly, file("datums.prt"), "BOLT", {0, 0, 20});
    save(assembly);
    makeWork(assembly);
    auto* body = dynamic_cast<NXOpen::Body*>(objectOf(firstBodyOf(plate)));
    ASSERT_NE(body, nullptr);
    auto* plateComponent = dynamic_cast<NXOpen::Assemblies::Component*>(objectOf(placed));
    auto* boltComponent = dynamic_cast<NXOpen::Assemblies::Component*>(objectOf(standing));
    auto* builder = partOf(assembly)->ComponentAssembly()->CreateComponentPatternBuilder(nullptr);
    builder->ComponentPatternSet()->Add(boltComponent);
    using Definition = NXOpen::GeometricUtilities::PatternDefinition;
    Definition* definition = builder->PatternService()->PatternDefinition();
    definition->SetPatternType(Definition::PatternEnumReference);
    definition->ReferenceDefinition()->SetReferencedPattern(
        plateComponent->FindOccurrence(body->GetFaces().at(0)));
    definition->ReferenceDefinition()->SetBaseInstance(0, 0);
    auto* pattern = dynamic_cast<NXOpen::Assemblies::ComponentPattern*>(builder->Commit());
    builder->Destroy();
    ASSERT_NE(pattern, nullptr);
    const std::vector<NXOpen::Assemblies::Component*> members = pattern->GetAllPatternMembers();
    ASSERT_EQ(members.size(), 2U);

    const std::vector<std::string> named = {std::to_string(pattern->Tag())};
    struct caseS {
        const char* m_label;
        ProxyPtrT<cadFeatureDefinitionC> m_proxy;
        bool m_patterned;
    };
    const caseS cases[] = {
        {"the patterned component", ComponentFeatureDefinition::make(assembly, standing), true},
        {"a member of the pattern", ComponentFeatureDefinition::make(assembly, members[1]->Tag()),
         true},
        {"a component of no pattern", ComponentFeatureDefinition::make(assembly, placed), false},
        {"a feature", extrudeProxy(), false},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        EXPECT_EQ(c.m_proxy->IsPatterned(), c.m_patterned);
        EXPECT_EQ(textsOf(c.m_proxy->GetPatternNames()),
                  c.m_patterned ? named : std::vector<std::string>{});
    }
}

// "AddToProductInterface" puts the datum into its part's product interface; NX's refusal is the
// script's error naming the object and the part; an object that is gone answers 1.
TEST_F(featureQuestions, theProductInterfaceTakesTheDatumOrSaysWhyNot) {
    const tag_t axis = axisIn("A");
    const ProxyPtrT<cadFeatureDefinitionC> datum = AxisFeatureDefinition::make(m_part, axis);
    const proxiesTest::callS added = proxiesTest::callByName(
        datum->getScriptObject(), "AddToProductInterface", mzComVariantArrayC());
    EXPECT_EQ(proxiesTest::describe(added.m_error), "");
    int32_t answer = -1;
    ASSERT_EQ(added.m_result.toInt(&answer), 0U);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(inspect::productInterface(m_part), std::vector<tag_t>{axis});

    const tag_t second = axisIn("B");
    const ProxyPtrT<cadFeatureDefinitionC> refused = AxisFeatureDefinition::make(m_part, second);
    nxstandin::testctl::failNext("ObjectBuilder::AddProductInterfaceObject", 990000);
    const proxiesTest::callS failed = proxiesTest::callByName(
        refused->getScriptObject(), "AddToProductInterface", mzComVariantArrayC());
    const std::string start = "addToProductInterface|Failed to add object '" +
                              objectOf(second)->JournalIdentifier().str() + "' to the '" +
                              file("datums.prt") + " Product Interface: ";
    EXPECT_EQ(proxiesTest::describe(failed.m_error).rfind(start, 0), 0U)
        << proxiesTest::describe(failed.m_error);
    EXPECT_EQ(inspect::productInterface(m_part), std::vector<tag_t>{axis}) << "nothing added";

    ASSERT_EQ(UF_OBJ_delete_object(second), 0);
    const proxiesTest::callS gone = proxiesTest::callByName(
        refused->getScriptObject(), "AddToProductInterface", mzComVariantArrayC());
    ASSERT_EQ(gone.m_result.toInt(&answer), 0U) << proxiesTest::describe(gone.m_error);
    EXPECT_EQ(answer, 1);
}

// A reference set asked for an object that is gone is refused with that reason; NX is never
// handed a null object.
TEST_F(featureQuestions, aReferenceSetForAGoneObjectSaysTheObjectIsGone) {
    const double origin[3] = {0, 0, 0};
    const double axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t model = NULL_TAG;
    ASSERT_EQ(UF_ASSEM_create_ref_set("MODEL", origin, axes, nullptr, 0, &model), 0);
    const tag_t axis = axisIn("A");
    const ProxyPtrT<cadFeatureDefinitionC> datum = AxisFeatureDefinition::make(m_part, axis);
    ASSERT_EQ(UF_OBJ_delete_object(axis), 0);
    const proxiesTest::callS call =
        proxiesTest::callByName(datum->getScriptObject(), "SetReferenceSet",
                                proxiesTest::arrayOf({mzComVariantC(mzComStringC(u"MODEL"))}));
    EXPECT_EQ(proxiesTest::describe(call.m_error),
              "setReferenceSet|Failed to add object '' to the Reference Set 'MODEL' in 'datums'. "
              "Reason: The object no longer exists");
}

// The structure ASM (A: P, B: Q), P (C: R), searched with the real component proxies and the
// root's own selections, so paths carry the names real components answer.
class componentSearchEndToEnd : public featureFixtureC {
protected:
    void SetUp() override {
        featureFixtureC::SetUp();
        m_r = blockPart("R");
        m_q = blockPart("Q");
        m_p = emptyPart("P");
        ASSERT_NE(addComponent(m_p, file("R.prt"), "C"), NULL_TAG);
        save(m_p);
        m_asm = emptyPart("ASM");
        m_a = addComponent(m_asm, file("P.prt"), "A");
        ASSERT_NE(addComponent(m_asm, file("Q.prt"), "B"), NULL_TAG);
        save(m_asm);
    }

    // The component path of each selection found, in order.
    static std::vector<std::string> pathsOf(const mzComVariantArrayC& found) {
        std::vector<std::string> paths;
        for (int32_t i = 0; i < found.count(); ++i) {
            const ProxyPtrT<cadSelectionC> selection = variantToSelection(found[i]);
            paths.push_back(selection ? utf8(selection->GetComponentPath()) : "?");
        }
        return paths;
    }

    tag_t m_r = NULL_TAG;
    tag_t m_q = NULL_TAG;
    tag_t m_p = NULL_TAG;
    tag_t m_asm = NULL_TAG;
    tag_t m_a = NULL_TAG;
};

TEST_F(componentSearchEndToEnd, pathsCarryTheComponentsOwnNames) {
    const ProxyPtrT<cadModelRepresentationC> assembly = proxyTest::representationOver(m_asm);
    struct caseS {
        const char* m_label;
        tag_t m_wanted;
        int32_t m_depth;
        std::vector<std::string> m_paths;
    };
    const caseS cases[] = {
        {"Q among the direct components", m_q, 0, {"/"}},
        {"R below A", m_r, -1, {"/1: A/"}},
        {"R not looked for below the top", m_r, 0, {}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        EXPECT_EQ(pathsOf(assembly->SearchComponents({}, proxyTest::representationOver(c.m_wanted),
                                                     c.m_depth, {})),
                  c.m_paths);
    }

    // Started from a selection of A made by the root's selection manager: below A, with "/"
    // after its name.
    const ProxyPtrT<cadSelectionC> start = m_root->GetSelectionManager()->CreateSelection();
    ASSERT_TRUE(start);
    (void)start->SetContext(assembly);
    (void)start->SetComponentPath(mzComStringC(u"/"));
    (void)start->SetObject(ComponentFeatureDefinition::make(m_asm, m_a));
    EXPECT_EQ(pathsOf(assembly->SearchComponents(start, proxyTest::representationOver(m_r), 0, {})),
              std::vector<std::string>{"/1: A/"});
}

// Without an active root there is no selection manager to make the places: the search says so.
TEST_F(componentSearchEndToEnd, withoutARootTheSearchSaysWhatIsMissing) {
    const ProxyPtrT<cadModelRepresentationC> assembly = proxyTest::representationOver(m_asm);
    m_root.release();
    OnlineScriptingRoot::Teardown();
    EXPECT_EQ(thrownBy([&] {
                  (void)assembly->SearchComponents({}, proxyTest::representationOver(m_q), 0, {});
              }),
              "Proxies|Cannot search components: there is no active scripting root with a "
              "selection manager|-1");
}

} // namespace

} // namespace featureTest
