// The NX selection tests' fixture (see selectionFixture.h).
#include "selectionFixture.h"

#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/topology/NXGeometryItemC.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadGeometryItemC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

namespace selectionTest {

namespace {

// Consumes the list: item 0 is read first, then the list is freed, so the caller's own pointer
// must not be used afterwards. Both return codes are dropped; a read that stores nothing leaves
// NULL_TAG as the answer.
tag_t firstOf(uf_list_p_t list) {
    tag_t item = NULL_TAG;
    (void)UF_MODL_ask_list_item(list, 0, &item);
    (void)UF_MODL_delete_list(&list);
    return item;
}

tag_t newPart(const std::string& path) {
    return NXOpen::Session::GetSession()
        ->Parts()
        ->NewBase(path, NXOpen::BasePart::UnitsMillimeters)
        ->Tag();
}

// A null parent is accepted, so lookups can be chained down the tree and checked once at the end.
NXOpen::Assemblies::Component* onlyChild(NXOpen::Assemblies::Component* parent) {
    return parent != nullptr && !parent->GetChildren().empty() ? parent->GetChildren().front()
                                                               : nullptr;
}

} // namespace

void selectionFixtureC::SetUp() {
    featureFixtureC::SetUp();
    // m_body is still NULL_TAG here, which tells the cycle call to start at the part's first
    // solid; the call then overwrites it with the tag it found.
    ASSERT_EQ(UF_OBJ_cycle_objs_in_part(m_part, UF_solid_type, &m_body), 0);
    ASSERT_NE(m_body, NULL_TAG);
    uf_list_p_t faces{};
    uf_list_p_t edges{};
    ASSERT_EQ(UF_MODL_ask_body_faces(m_body, &faces), 0);
    ASSERT_EQ(UF_MODL_ask_body_edges(m_body, &edges), 0);
    m_face = firstOf(faces);
    m_edge = firstOf(edges);
    m_extrude = featureTest::featureOf(m_body);
    ASSERT_NE(m_extrude, NULL_TAG);
}

void selectionFixtureC::makeThreeLevels() {
    (void)blockPart("PC");
    // The parts are built from the bottom up, and each is saved before the next one adds its file
    // as a component.
    const tag_t pb = newPart(file("PB.prt"));
    ASSERT_NE(addComponent(pb, file("PC.prt"), "C"), NULL_TAG);
    save(pb);
    const tag_t pa = newPart(file("PA.prt"));
    ASSERT_NE(addComponent(pa, file("PB.prt"), "B"), NULL_TAG);
    save(pa);
    m_asm = newPart(file("ASM.prt"));
    // The offset is given at this level alone, so (10, 20, 30) comes from A's placement in ASM.
    ASSERT_NE(addComponent(m_asm, file("PA.prt"), "A", {10, 20, 30}), NULL_TAG);
    save(m_asm);
    findComponents();
}

void selectionFixtureC::reopenAssemblyAlone() {
    NXOpen::Session::GetSession()->Parts()->CloseAll(true);
    NXOpen::PartLoadStatus* status = nullptr;
    // Closing the parts ends the life of the old tags, so m_asm is taken from the reopened part
    // and the component tags are looked up again below.
    m_asm = NXOpen::Session::GetSession()->Parts()->OpenBase(file("ASM.prt"), &status)->Tag();
    // NX hands the load status over to the caller, who has to delete it.
    delete status;
    findComponents();
}

void selectionFixtureC::findComponents() {
    auto* assembly = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_asm));
    NXOpen::Assemblies::Component* a = onlyChild(assembly->ComponentAssembly()->RootComponent());
    NXOpen::Assemblies::Component* b = onlyChild(a);
    NXOpen::Assemblies::Component* c = onlyChild(b);
    // One check covers the whole chain: had a or b been null, onlyChild would have passed the null
    // on to c.
    ASSERT_NE(c, nullptr);
    m_a = a->Tag();
    m_b = b->Tag();
    m_c = c->Tag();
}

// Tries the three families of proxy in turn. An empty pointer fails each cast and ends at
// NULL_TAG, as does an object of another kind.
tag_t tagBehind(const ProxyPtrT<KivoCadProxies::cadObjectC>& object) {
    using namespace KivoCadProxies;
    if (auto* feature = dynamic_cast<cadFeatureDefinitionC*>(object.get())) {
        return UGNX::tagOfFeatureDefinition(feature);
    }
    if (auto* item = dynamic_cast<cadGeometryItemC*>(object.get())) {
        return UGNX::NXGeometryItemC::getNativeHandle(ProxyPtrT<cadGeometryItemC>(item));
    }
    if (auto* representation = dynamic_cast<UGNX::ModelRepresentation*>(object.get())) {
        return representation->strategy().tag();
    }
    return NULL_TAG;
}

tag_t partBehind(const ProxyPtrT<KivoCadProxies::cadObjectC>& representation) {
    auto* own = dynamic_cast<KivoCadProxies::UGNX::ModelRepresentation*>(representation.get());
    return own != nullptr ? own->strategy().tag() : NULL_TAG;
}

std::string pathListText(KivoCadProxies::cadSelectionC& selection) {
    const mzComVariantArrayC names = selection.GetComponentPathList();
    std::string text;
    for (int32_t i = 0; i < names.count(); ++i) {
        mzComStringC name;
        (void)names[i].toString(&name);
        // The separator goes before each name but the first: names A and B give "A|B", and an
        // empty list gives an empty text.
        text += (i == 0 ? "" : "|") + name.toUtf8();
    }
    return text;
}

} // namespace selectionTest
