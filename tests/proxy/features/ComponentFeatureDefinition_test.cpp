// The component proxy: its name among its parent's children, validity of the root, the
// referenced model, the status correction (a suppressed or unloaded component unchanged, a
// missing or invalid model failed), reference sets (the empty set by any spelling, a set name
// matched without case, a refused name, a sub-assembly's own assembly changed), and the name
// of a part-family member with the template closed again only when the call loaded it, and the
// three errors of a name that cannot be read (an empty member cell among them).
#include "featureFixture.h"

#include "proxy/ScriptingRoot.h"
#include "proxy/features/ComponentFeatureDefinition.h"
#include "proxy/model/ModelDefinition.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartFamily/Template.h"
#include "NXOpen/PartFamily/TemplateManager.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_fam.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "proxyTestObjects.h"

namespace featureTest {

namespace {

using namespace KivoCadProxies;
using namespace KivoCadProxies::UGNX;
using proxyTest::thrownBy;
using proxyTest::utf8;

NXOpen::Assemblies::Component* componentOf(tag_t tag) {
    return dynamic_cast<NXOpen::Assemblies::Component*>(NXOpen::NXObjectManager::Get(tag));
}

int32_t states(std::initializer_list<const char*> names) {
    int32_t value = 0;
    for (const char* name : names) {
        value |= ScriptingRoot::constant(rootConstantTableE::FeatureStatus, name);
    }
    return value;
}

// A component whose referenced model is the given one (null, or one over a dead tag).
class modelledComponentC : public ComponentFeatureDefinition {
public:
    modelledComponentC(tag_t owner, tag_t component, tag_t model)
        : ComponentFeatureDefinition(owner, component), m_model(model) {}

protected:
    ProxyPtrT<cadModelDefinitionC> onGetReferencedModel() override {
        if (m_model == NULL_TAG) {
            return {};
        }
        return ProxyPtrT<cadModelDefinitionC>(new ModelDefinition(m_model));
    }

private:
    tag_t m_model;
};

class componentFeature : public featureFixtureC {
protected:
    void SetUp() override {
        featureFixtureC::SetUp();
        const double origin[3] = {0, 0, 0};
        const double axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t model = NULL_TAG;
        ASSERT_EQ(UF_ASSEM_create_ref_set("MODEL", origin, axes, nullptr, 0, &model), 0);
        save(m_part);
        m_assembly = emptyPart("asm");
        m_first = addComponent(m_assembly, file("datums.prt"), "NUT");
        (void)addComponent(m_assembly, file("datums.prt"), "WASHER");
        m_bolt = addComponent(m_assembly, file("datums.prt"), "BOLT");
        save(m_assembly);
        makeWork(m_assembly);
    }

    ComponentFeatureDefinition& proxyOver(tag_t component, tag_t owner = NULL_TAG) {
        m_proxy =
            ComponentFeatureDefinition::make(owner != NULL_TAG ? owner : m_assembly, component);
        return dynamic_cast<ComponentFeatureDefinition&>(*m_proxy);
    }

    tag_t m_assembly = NULL_TAG;
    tag_t m_first = NULL_TAG;
    tag_t m_bolt = NULL_TAG;
    ProxyPtrT<cadFeatureDefinitionC> m_proxy;
};

} // namespace

TEST_F(componentFeature, nameValidityTypeAndReferencedModel) {
    const ProxyPtrT<cadFeatureDefinitionC> held =
        ComponentFeatureDefinition::make(m_assembly, m_bolt);
    auto& bolt = dynamic_cast<ComponentFeatureDefinition&>(*held);
    EXPECT_EQ(utf8(bolt.GetName()), "3: BOLT");
    EXPECT_TRUE(bolt.IsValid());
    EXPECT_EQ(utf8(bolt.GetFeatureType()), "cadComponentFeatureDefinitionC");
    EXPECT_EQ(utf8(bolt.GetObjectType()), "cadFeatureDefinitionC");
    EXPECT_STREQ(bolt.classInfo()->m_className, "ComponentFeatureDefinition");
    const ProxyPtrT<cadModelDefinitionC> model = bolt.GetReferencedModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(utf8(model->GetName()), utf8(mzComStringC(u"datums")));
    EXPECT_EQ(utf8(bolt.GetRepresentationName()), "BOLT");

    const tag_t root = componentOf(m_bolt)->Parent()->Tag();
    ComponentFeatureDefinition& top = proxyOver(root);
    EXPECT_FALSE(top.IsValid()) << "the root component has no parent";
    EXPECT_EQ(utf8(top.GetName()), "<unknown>");
    const proxiesTest::callS call = proxiesTest::callByName(
        bolt.getScriptObject(), "AddToProductInterface", mzComVariantArrayC());
    EXPECT_EQ(proxiesTest::describe(call.m_error), "Proxies|Invalid Operation");
}

TEST_F(componentFeature, statusIsCorrectedForAMissingModel) {
    const int32_t regenerated = states({"REGENERATED"});
    const int32_t suppressed = states({"SUPPRESSED"});
    const int32_t failed = states({"FAILED", "INCOMPLETE"});
    EXPECT_EQ(proxyOver(m_bolt).GetFeatureStatus(), regenerated);
    const tag_t gone = nxstandin::testctl::makeObject(m_part, 70, 0, "gone");
    ASSERT_EQ(UF_OBJ_delete_object(gone), 0);
    struct caseS {
        const char* m_label;
        tag_t m_model;
        int32_t m_status;
    };
    const caseS cases[] = {
        {"no model", NULL_TAG, failed},
        {"a model that is not valid", gone, failed},
        {"a valid model", m_part, regenerated},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        const ProxyPtrT<cadFeatureDefinitionC> component(
            new modelledComponentC(m_assembly, m_bolt, c.m_model));
        EXPECT_EQ(component->GetFeatureStatus(), c.m_status);
    }
    componentOf(m_first)->Suppress();
    EXPECT_EQ(proxyOver(m_first).GetFeatureStatus() & (suppressed | failed), suppressed)
        << "suppressed: the model is not asked";
    dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_part))->Close(false, true);
    ComponentFeatureDefinition& unloaded = proxyOver(m_bolt);
    EXPECT_FALSE(unloaded.GetReferencedModel()) << "the prototype is no loaded part";
    EXPECT_EQ(unloaded.GetFeatureStatus() & (suppressed | failed), suppressed);
}

TEST_F(componentFeature, referenceSetsByAnySpellingAndRefusals) {
    ComponentFeatureDefinition& bolt = proxyOver(m_bolt);
    struct caseS {
        const char* m_label;
        const char16_t* m_name;
        std::string m_set;
    };
    const caseS cases[] = {
        {"model, matched without case", u"model", "MODEL"},
        {"the empty name", u"", "Empty"},
        {"the entire part in another case", u"entire part", "Entire Part"},
        {"the empty set in another case", u"EMPTY", "Empty"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        EXPECT_EQ(bolt.setReferenceSet(mzComStringC(c.m_name)), 0);
        EXPECT_EQ(referenceSetOf(m_bolt), c.m_set);
    }
    EXPECT_EQ(thrownBy([&] { (void)bolt.setReferenceSet(mzComStringC(u"NOPE")); }),
              "SetReferenceSet|Unable to set the Reference Set of component 'BOLT' to 'NOPE'. "
              "Reference set not found|1");
    EXPECT_EQ(referenceSetOf(m_bolt), "Empty") << "unchanged";
    const tag_t gone = nxstandin::testctl::makeObject(m_part, 70, 0, "gone");
    ASSERT_EQ(UF_OBJ_delete_object(gone), 0);
    EXPECT_EQ(proxyOver(gone).setReferenceSet(mzComStringC(u"MODEL")), 1) << "no component";
}

TEST_F(componentFeature, aSubAssemblysComponentChangesInItsOwnAssembly) {
    const tag_t sub = emptyPart("sub");
    const tag_t inner = addComponent(sub, file("datums.prt"), "INNER");
    save(sub);
    const tag_t top = emptyPart("top");
    ASSERT_NE(addComponent(top, file("sub.prt"), "SUB"), NULL_TAG);
    makeWork(top);
    ComponentFeatureDefinition& proxy = proxyOver(inner, sub);
    ASSERT_EQ(referenceSetOf(inner), "MODEL");
    EXPECT_EQ(proxy.setReferenceSet(mzComStringC(u"")), 0)
        << "through sub's assembly, not the work part's";
    EXPECT_EQ(referenceSetOf(inner), "Empty");
    EXPECT_EQ(proxy.setReferenceSet(mzComStringC(u"model")), 0);
    EXPECT_EQ(referenceSetOf(inner), "MODEL");
}

// The model fixture's family template "M" (rows M80 and M90); the M90 member placed as the
// component "BOLT90".
class familyComponent : public componentFeature {
protected:
    void SetUp() override {
        componentFeature::SetUp();
        makeFamily();
        tag_t instance = NULL_TAG;
        ASSERT_EQ(UF_PART_create_family_instance(m_family, 1, &m_member, &instance), 0);
        m_memberComponent = addComponent(m_assembly, file("M90.prt"), "BOLT90");
        ASSERT_NE(m_memberComponent, NULL_TAG);
    }

    void closeTemplate() {
        dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_template))
            ->Close(false, true);
        ASSERT_EQ(UF_PART_is_loaded(file("M.prt").c_str()), 0);
    }

    tag_t m_member = NULL_TAG;
    tag_t m_memberComponent = NULL_TAG;
};

TEST_F(familyComponent, aMemberIsNamedFromItsPartNameColumn) {
    ComponentFeatureDefinition& bolt = proxyOver(m_memberComponent);
    EXPECT_EQ(utf8(bolt.GetRepresentationName()), "M90");
    EXPECT_NE(UF_PART_is_loaded(file("M.prt").c_str()), 0) << "loaded before: left open";
    const ProxyPtrT<cadModelDefinitionC> model = bolt.GetReferencedModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(utf8(model->GetName()), "M") << "the family template's model";
}

TEST_F(familyComponent, aTemplateLoadedByTheCallIsClosedOnEveryPath) {
    closeTemplate();
    ComponentFeatureDefinition& bolt = proxyOver(m_memberComponent);
    EXPECT_EQ(utf8(bolt.GetRepresentationName()), "M90");
    EXPECT_EQ(UF_PART_is_loaded(file("M.prt").c_str()), 0) << "closed after the call";
    struct caseS {
        const char* m_label;
        const char* m_call;
    };
    const caseS cases[] = {
        {"no instance data", "UF_FAM_ask_instance_data"},
        {"no member column", "UF_FAM_ask_member_column_data"},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.m_label);
        nxstandin::testctl::failNext(c.m_call, 1020002);
        EXPECT_EQ(utf8(bolt.GetRepresentationName()), "BOLT90") << "the display name";
        EXPECT_EQ(UF_PART_is_loaded(file("M.prt").c_str()), 0) << "closed after an early end";
    }
}

// The three errors reach the script with their texts: an empty member cell is no name (the
// display name does not stand in for it), a template that cannot be loaded, and a component
// that is gone.
TEST_F(familyComponent, eachNameThatCannotBeReadRaisesItsError) {
    struct caseS {
        const char* label;
        std::function<void()> arrange;
        bool position; // GetPosition, else GetRepresentationName
        std::string thrown;
    };
    const caseS cases[] = {
        {"an empty member cell",
         [this] {
             // The member's cell of the part-name key column emptied.
             NXOpen::PartFamily::TemplateManager manager(m_template);
             const std::unique_ptr<NXOpen::PartFamily::InstanceDefinition> row(
                 manager.GetInstanceDefinition("M90"));
             ASSERT_NE(row, nullptr);
             manager.SetValueOfAttribute(row.get(), manager.GetAllKeyAttrs().at(0), "");
         },
         false, "Proxies|Couldn't retrieve referenced model name|-1"},
        {"a template that cannot be loaded",
         [this] {
             // The template holds a component whose file is no part: NX opens it with that
             // child unloaded and answers the load status.
             const tag_t child = emptyPart("child");
             save(child);
             ASSERT_EQ(UF_PART_close(child, 1, 1), 0);
             (void)addComponent(m_template, file("child.prt"), "CHILD");
             save(m_template);
             closeTemplate();
             ASSERT_EQ(UF_PART_close(UF_PART_ask_part_tag(file("child.prt").c_str()), 1, 1), 0);
             std::ofstream(file("child.prt"), std::ios::trunc) << "not a part file";
         },
         false, "Proxies|Failed To Load Part Template|-1"},
        {"a component that is gone",
         [this] { ASSERT_EQ(UF_OBJ_delete_object(m_memberComponent), 0); }, false,
         "Proxies|Couldn't retrieve referenced model|-1"},
        {"a component that is gone, its position", [] {}, true,
         "Proxies|Couldn't retrieve referenced model|-1"},
    };
    ComponentFeatureDefinition& bolt = proxyOver(m_memberComponent);
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        c.arrange();
        EXPECT_EQ(thrownBy([&] {
                      if (c.position) {
                          (void)bolt.GetPosition();
                      } else {
                          (void)bolt.GetRepresentationName();
                      }
                  }),
                  c.thrown);
    }
}

TEST_F(familyComponent, aRowBeyondTheTableGivesTheDisplayName) {
    closeTemplate();
    std::filesystem::remove(file("M.prt"));
    (void)nxstandin::testctl::makeFamilyTemplate(file("M.prt"), {{"L", 9}}, {{"M80", "80"}});
    ComponentFeatureDefinition& bolt = proxyOver(m_memberComponent);
    EXPECT_EQ(utf8(bolt.GetRepresentationName()), "BOLT90") << "row 1 of a table of one row";
}

} // namespace featureTest
