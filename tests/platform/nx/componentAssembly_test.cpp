// Components and occurrences: transforms in the C interface's column form and the object
// interface's rows, occurrences of faces and edges in absolute coordinates, nested components,
// the work occurrence, moving, removing, suppressing and replacing components, reference sets.
#include "nxAssemblyFixture.h"

#include "NXOpen/Assemblies/ReplaceComponentBuilder.h"
#include "NXOpen/ErrorList.h"
#include "NXOpen/ReferenceSet.h"
#include "uf.h"
#include "uf_clear.h"
#include "uf_layer.h"
#include "uf_part.h"

#include <filesystem>

namespace {

constexpr double kTight = 1e-12;

} // namespace

class componentAssembly : public nxAssemblyTest {
protected:
    /* block.prt: a 40 x 20 x 10 block at the origin, left loaded. */
    NXOpen::Part* block() {
        if (!m_block) {
            m_block = newPart("block.prt");
            nxstandin::testctl::makeBlock(m_block->Tag(), 40, 20, 10);
            delete m_block->Save(false, false);
        }
        return m_block;
    }

    NXOpen::Part* m_block = nullptr;
};

TEST_F(componentAssembly, answersTransformsInColumnsAndPositionsInRows) {
    NXOpen::Face* top = planarFace(block(), {0, 0, 1}, 10);
    Component* component = add(file("block.prt"), "B", {100, 0, 0}, rotationAboutZ(90));

    transformC t = transformOf(component->Tag());
    expectPointNear(t.origin(), {100, 0, 0}, "translation in column 4", kTight);
    expectPointNear(t.axis(0), {0, 1, 0}, "X axis in column 1", kTight);
    expectPointNear(t.axis(1), {-1, 0, 0}, "Y axis in column 2", kTight);
    expectPointNear({t.t[3][0], t.t[3][1], t.t[3][2]}, {0, 0, 0}, "row 4", kTight);
    EXPECT_EQ(t.t[3][3], 1.0);
    NXOpen::Point3d origin;
    NXOpen::Matrix3x3 rows;
    component->GetPosition(origin, rows);
    expectPointNear({origin.X, origin.Y, origin.Z}, {100, 0, 0}, "position", kTight);
    expectPointNear({rows.Xx, rows.Xy, rows.Xz}, {0, 1, 0}, "X axis in the first row", kTight);
    expectPointNear({rows.Yx, rows.Yy, rows.Yz}, {-1, 0, 0}, "Y axis in the second row", kTight);

    NXOpen::NXObject* occurrence = component->FindOccurrence(top);
    ASSERT_NE(occurrence, nullptr);
    EXPECT_TRUE(occurrence->IsOccurrence());
    EXPECT_EQ(occurrence->Prototype(), top);
    EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(occurrence->Tag()), top->Tag());
    EXPECT_EQ(UF_ASSEM_ask_part_occurrence(occurrence->Tag()), component->Tag());
    EXPECT_EQ(component->FindOccurrence(top), occurrence) << "the same pair, the same tag";
    faceDataT prototype = faceData(top->Tag());
    faceDataT seen = faceData(occurrence->Tag());
    expectPointNear({seen.point[0], seen.point[1], seen.point[2]},
                    t.apply({prototype.point[0], prototype.point[1], prototype.point[2]}),
                    "the occurrence's face point is the prototype's, moved", 1e-9);
    expectPointNear({seen.point[0], seen.point[1], seen.point[2]}, {90, 20, 10}, "absolute", 1e-9);
    expectPointNear({prototype.point[0], prototype.point[1], prototype.point[2]}, {20, 10, 10},
                    "the prototype stays", 1e-9);

    int type = -3;
    int subtype = -2;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(component->Tag(), &type, &subtype), 0);
    EXPECT_EQ(std::make_pair(type, subtype), std::make_pair(63, 1));
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(occurrence->Tag(), &type, &subtype), 0);
    EXPECT_EQ(std::make_pair(type, subtype), std::make_pair(70, 2));
    tag_t owner = NULL_TAG;
    ASSERT_EQ(UF_OBJ_ask_owning_part(occurrence->Tag(), &owner), 0);
    EXPECT_EQ(owner, part()->Tag()) << "an occurrence belongs to the assembly";

    // Adjacency answers occurrences of the prototype's edges.
    uf_list_p_t list = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_face_edges(occurrence->Tag(), &list), 0);
    int count = 0;
    UF_MODL_ask_list_count(list, &count);
    ASSERT_EQ(count, 4);
    uf_list_p_t prototypeEdges = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_face_edges(top->Tag(), &prototypeEdges), 0);
    for (int i = 0; i < count; ++i) {
        tag_t edge = NULL_TAG;
        tag_t expected = NULL_TAG;
        UF_MODL_ask_list_item(list, i, &edge);
        UF_MODL_ask_list_item(prototypeEdges, i, &expected);
        EXPECT_TRUE(UF_ASSEM_is_occurrence(edge)) << i;
        EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(edge), expected) << i;
    }
    UF_MODL_delete_list(&list);
    UF_MODL_delete_list(&prototypeEdges);
}

TEST_F(componentAssembly, composesNestedPlacementsChildFirst) {
    block();
    NXOpen::Part* sub = newPart("sub.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    sub->ComponentAssembly()->AddComponent(file("block.prt"), "", "INNER", {0, 50, 0}, {}, -1,
                                           &status);
    delete status;
    delete sub->Save(false, false);
    Component* outer = add(file("sub.prt"), "OUTER", {100, 0, 0}, rotationAboutZ(90));

    tag_t* children = nullptr;
    ASSERT_EQ(UF_ASSEM_ask_part_occ_children(outer->Tag(), &children), 1);
    tag_t inner = children[0];
    UF_free(children);
    transformC t = transformOf(inner);
    expectPointNear(t.origin(), {50, 0, 0}, "the child's (0, 50, 0) turned, then moved", kTight);
    expectPointNear(t.axis(0), {0, 1, 0}, "the parent's rotation", kTight);
    EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(inner), block()->Tag());
    EXPECT_EQ(outer->GetChildren().at(0)->Tag(), inner);
    EXPECT_EQ(outer->GetChildren().at(0)->Parent(), outer);
    tag_t root = UF_ASSEM_ask_root_part_occ(part()->Tag());
    EXPECT_EQ(outer->Parent()->Tag(), root);
    EXPECT_EQ(UF_ASSEM_ask_root_part_occ(block()->Tag()), NULL_TAG) << "a part without components";
    tag_t instance = UF_ASSEM_ask_inst_of_part_occ(inner);
    EXPECT_EQ(UF_ASSEM_ask_part_occ_of_inst(outer->Tag(), instance), inner);
    tag_t parent = NULL_TAG;
    ASSERT_EQ(UF_ASSEM_ask_parent_component(inner, &parent), 0);
    EXPECT_EQ(parent, outer->Tag());
    EXPECT_TRUE(UF_ASSEM_part_is_descendant(part()->Tag(), block()->Tag()));
    EXPECT_FALSE(UF_ASSEM_part_is_descendant(block()->Tag(), part()->Tag()));
    tag_t* occurrences = nullptr;
    EXPECT_EQ(UF_ASSEM_ask_occs_of_part(part()->Tag(), block()->Tag(), &occurrences), 1);
    UF_free(occurrences);
    EXPECT_EQ(UF_ASSEM_ask_occs_of_part(NULL_TAG, block()->Tag(), &occurrences), 2)
        << "also the one of sub.prt's own tree";
    UF_free(occurrences);

    // The sub-assembly as the work occurrence: points map between the two parts' coordinates,
    // and an object of sub.prt's own tree has its occurrence in the work occurrence.
    ASSERT_EQ(UF_ASSEM_set_work_occurrence(outer->Tag()), 0);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), sub->Tag());
    EXPECT_EQ(UF_ASSEM_ask_work_occurrence(), outer->Tag());
    double work[3] = {};
    const double display[3] = {100, 10, 0};
    ASSERT_EQ(UF_CSYS_map_point(UF_CSYS_ROOT_COORDS, display, UF_CSYS_WORK_COORDS, work), 0);
    expectPointNear({work[0], work[1], work[2]}, {10, 0, 0}, "in the work part", kTight);
    double back[3] = {};
    ASSERT_EQ(UF_CSYS_map_point(UF_CSYS_WORK_COORDS, work, UF_CSYS_ROOT_COORDS, back), 0);
    expectPointNear({back[0], back[1], back[2]}, {100, 10, 0}, "and back", kTight);
    tag_t own = sub->ComponentAssembly()->RootComponent()->GetChildren().at(0)->Tag();
    EXPECT_EQ(UF_ASSEM_get_occ_in_work_occ(own), inner);
    ASSERT_EQ(UF_ASSEM_set_work_occurrence(NULL_TAG), 0);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), part()->Tag());
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

// Thirty levels, each sub-assembly holding the one below 1 mm along X: the deepest component
// is alive and placed through every level, and goes with the top one. The status of a component
// is asked of its whole chain of parents; it is answered in one walk up, not one per path.
TEST_F(componentAssembly, answersTheStatusOfADeeplyNestedComponent) {
    constexpr int kLevels = 30;
    std::string below = file("block.prt");
    block();
    for (int level = 1; level < kLevels; ++level) {
        NXOpen::Part* sub = newPart("level" + std::to_string(level) + ".prt");
        NXOpen::PartLoadStatus* status = nullptr;
        sub->ComponentAssembly()->AddComponent(below, "", "L", {1, 0, 0}, {}, -1, &status);
        delete status;
        delete sub->Save(false, false);
        below = sub->FullPath().str();
    }
    Component* top = add(below, "TOP", {1, 0, 0});
    Component* deepest = top;
    for (int level = 1; level < kLevels; ++level) {
        ASSERT_EQ(deepest->GetChildren().size(), 1u) << "level " << level;
        deepest = deepest->GetChildren().at(0);
    }
    EXPECT_EQ(UF_OBJ_ask_status(deepest->Tag()), UF_OBJ_ALIVE);
    EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(deepest->Tag()), block()->Tag());
    expectPointNear(transformOf(deepest->Tag()).origin(), {kLevels, 0, 0}, "one mm a level",
                    kTight);
    assembly()->RemoveComponent(top);
    EXPECT_EQ(UF_OBJ_ask_status(deepest->Tag()), UF_OBJ_DELETED);
}

// Closing the assembly takes every object derived from it: its root, its components at each
// level, the occurrences seen through them and its component assembly answer as dead ones (new
// proxies of their tags throw), while the parts they showed stay loaded with their objects
// alive; opened again, the assembly shows its components under new tags.
TEST_F(componentAssembly, closingTheAssemblyTakesItsComponentsAndOccurrences) {
    NXOpen::Face* top = planarFace(block(), {0, 0, 1}, 10);
    NXOpen::Part* sub = newPart("sub.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    sub->ComponentAssembly()->AddComponent(file("block.prt"), "", "INNER", {1, 0, 0}, {}, -1,
                                           &status);
    delete status;
    delete sub->Save(false, false);
    // The same instance seen in the sub-assembly's own context: not derived from the assembly.
    const tag_t ownInner = sub->ComponentAssembly()->RootComponent()->GetChildren().at(0)->Tag();
    Component* outer = add(file("sub.prt"), "OUTER");
    ASSERT_EQ(outer->GetChildren().size(), 1u);
    Component* inner = outer->GetChildren().at(0);
    const std::vector<tag_t> derived = {assembly()->Tag(), assembly()->RootComponent()->Tag(),
                                        outer->Tag(), inner->Tag(),
                                        inner->FindOccurrence(top)->Tag()};
    delete part()->Save(false, false);
    part()->Close(false, true);
    for (tag_t tag : derived) {
        EXPECT_EQ(UF_OBJ_ask_status(tag), UF_OBJ_DELETED) << tag;
    }
    auto* gone = dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(derived[2]));
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(codeOf([&] { gone->Name(); }), NX_ERR_OBJECT_DEAD);
    EXPECT_EQ(UF_OBJ_ask_status(top->Tag()), UF_OBJ_ALIVE);
    EXPECT_EQ(UF_OBJ_ask_status(sub->Tag()), UF_OBJ_ALIVE);
    EXPECT_EQ(UF_OBJ_ask_status(ownInner), UF_OBJ_ALIVE);

    NXOpen::BasePart* reopened =
        NXOpen::Session::GetSession()->Parts()->OpenBase(file("model.prt"), &status);
    delete status;
    auto* again = dynamic_cast<NXOpen::Part*>(reopened);
    ASSERT_NE(again, nullptr);
    const std::vector<Component*> children =
        again->ComponentAssembly()->RootComponent()->GetChildren();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_NE(children[0]->Tag(), derived[2]);
    EXPECT_EQ(UF_OBJ_ask_status(children[0]->Tag()), UF_OBJ_ALIVE);
    ASSERT_EQ(children[0]->GetChildren().size(), 1u);
    EXPECT_EQ(UF_OBJ_ask_status(children[0]->GetChildren()[0]->FindOccurrence(top)->Tag()),
              UF_OBJ_ALIVE);
}

TEST_F(componentAssembly, movesAfterThePlacementAndRemovesWithConstraints) {
    block();
    Component* component = add(file("block.prt"), "B");
    assembly()->MoveComponent(component, {10, 0, 0}, rotationAboutZ(90));
    assembly()->MoveComponent(component, {0, 5, 0}, {});
    transformC t = transformOf(component->Tag());
    expectPointNear(t.origin(), {10, 5, 0}, "the second move after the first", kTight);
    expectPointNear(t.axis(0), {0, 1, 0}, "the first move's rotation", kTight);

    Constraint* fixed = fix(component);
    NXOpen::Face* top = planarFace(block(), {0, 0, 1}, 10);
    EXPECT_EQ(UF_OBJ_delete_object(component->FindOccurrence(top)->Tag()),
              NX_ERR_WRONG_OBJECT_TYPE);
    EXPECT_EQ(UF_OBJ_ask_status(top->Tag()), UF_OBJ_ALIVE) << "the prototype is not deleted";
    Component* second = add(file("block.prt"), "C");
    assembly()->RemoveComponent(component);
    EXPECT_EQ(UF_OBJ_ask_status(component->Tag()), UF_OBJ_DELETED);
    EXPECT_EQ(UF_OBJ_ask_status(fixed->Tag()), UF_OBJ_DELETED) << "its constraint goes with it";
    ASSERT_EQ(UF_OBJ_delete_object(second->Tag()), 0) << "a component object is removed";
    EXPECT_EQ(assembly()->RootComponent(), nullptr) << "no components left";
    EXPECT_EQ(codeOf([&] { add(file("model.prt"), "SELF"); }), NX_ERR_ASSEMBLY_CYCLE);
}

TEST_F(componentAssembly, suppressedComponentsShowNothing) {
    NXOpen::Face* top = planarFace(block(), {0, 0, 1}, 10);
    Component* component = add(file("block.prt"), "B");
    tag_t occurrence = component->FindOccurrence(top)->Tag();
    component->Suppress();
    EXPECT_TRUE(component->IsSuppressed());
    EXPECT_EQ(component->FindOccurrence(top), nullptr);
    EXPECT_EQ(UF_OBJ_ask_status(occurrence), UF_OBJ_DELETED);
    tag_t dataset = NULL_TAG;
    ASSERT_EQ(UF_CLEAR_create_dataset(part()->Tag(), "BodyCountDataset", &dataset), 0);
    int type = 0;
    int count = -1;
    tag_t* bodies = nullptr;
    ASSERT_EQ(UF_CLEAR_ask_obj_list(dataset, 1, &type, &count, &bodies), 0);
    EXPECT_EQ(count, 0) << "no body of the part and none of a suppressed component";
    component->Unsuppress();
    EXPECT_EQ(component->FindOccurrence(top)->Tag(), occurrence) << "the same occurrence again";
    ASSERT_EQ(UF_CLEAR_ask_obj_list(dataset, 1, &type, &count, &bodies), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(bodies[0]), block()->Bodies()->ToArray().at(0)->Tag());
    UF_free(bodies);
    EXPECT_EQ(UF_CLEAR_ask_obj_list(dataset, 3, &type, &count, &bodies), NX_ERR_NO_DATASET_LIST);
    tag_t found = NULL_TAG;
    ASSERT_EQ(UF_CLEAR_find_dataset(part()->Tag(), "BodyCountDataset", &found), 0);
    EXPECT_EQ(found, dataset);
    ASSERT_EQ(UF_CLEAR_delete_dataset(dataset), 0);
    ASSERT_EQ(UF_CLEAR_find_dataset(part()->Tag(), "BodyCountDataset", &found), 0);
    EXPECT_EQ(found, NULL_TAG);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

TEST_F(componentAssembly, replacesThePartOfAComponentInPlace) {
    block();
    NXOpen::Part* other = newPart("other.prt");
    nxstandin::testctl::makeBlock(other->Tag(), 5, 5, 5);
    std::string otherFile = saveAndClose(other);
    Component* component = add(file("block.prt"), "B", {1, 2, 3});
    auto* builder = part()->AssemblyManager()->CreateReplaceComponentBuilder();
    builder->SetComponentNameType(1);
    builder->SetReplaceAllOccurrences(false);
    builder->ComponentsToReplace()->Add(component);
    builder->SetReplacementPart(file("missing.prt"));
    EXPECT_EQ(codeOf([&] { builder->Commit(); }), NX_ERR_FILE_NOT_FOUND);
    EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(component->Tag()), block()->Tag()) << "unchanged";
    builder->SetReplacementPart(otherFile);
    builder->Commit();
    builder->Destroy();
    tag_t shown = UF_ASSEM_ask_prototype_of_occ(component->Tag());
    ASSERT_NE(shown, NULL_TAG);
    EXPECT_EQ(shown, UF_PART_ask_part_tag(otherFile.c_str())) << "the replacement is loaded";
    expectPointNear(transformOf(component->Tag()).origin(), {1, 2, 3}, "at the same placement",
                    kTight);
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

// Which objects a component shows as occurrences, by its reference set.
TEST_F(componentAssembly, showsTheObjectsOfItsReferenceSet) {
    NXOpen::Face* top = planarFace(block(), {0, 0, 1}, 10);
    NXOpen::DatumPlane* plane = datumPlane(block(), "PLANE", {0, 0, 5}, {0, 0, 1});
    NXOpen::ReferenceSet* model = block()->CreateReferenceSet();
    model->SetName("MODEL");
    model->AddObjectsToReferenceSet({block()->Bodies()->ToArray().at(0)});
    EXPECT_EQ(codeOf([&] { block()->CreateReferenceSet()->SetName("MODEL"); }),
              NX_ERR_REFSET_EXISTS);
    Component* component = add(file("block.prt"), "B");
    EXPECT_EQ(component->ReferenceSet().str(), "MODEL") << "the default when the part has it";

    struct caseC {
        std::string refset;
        bool face;
        bool datum;
    };
    const caseC cases[] = {
        {"MODEL", true, false},
        {component->EntirePartRefsetName().str(), true, true},
        {component->EmptyPartRefsetName().str(), false, false},
    };
    for (const caseC& c : cases) {
        assembly()->ReplaceReferenceSet(component, c.refset);
        EXPECT_EQ(component->ReferenceSet().str(), c.refset);
        EXPECT_EQ(component->FindOccurrence(top) != nullptr, c.face) << c.refset;
        EXPECT_EQ(component->FindOccurrence(plane) != nullptr, c.datum) << c.refset;
        tag_t found = NULL_TAG;
        ASSERT_EQ(UF_OBJ_cycle_by_name_and_type(part()->Tag(), "PLANE", UF_datum_plane_type, true,
                                                &found),
                  0);
        EXPECT_EQ(found != NULL_TAG, c.datum) << c.refset << ": cycling with occurrences";
    }

    NXOpen::ErrorList* errors = assembly()->ReplaceReferenceSetInOwners("NOPE", {component});
    ASSERT_EQ(errors->Length(), 1);
    EXPECT_EQ(errors->GetErrorInfo(0)->Description().str(), "Reference set not found");
    EXPECT_EQ(errors->GetErrorInfo(0)->ErrorObject(), component);
    delete errors;
    EXPECT_EQ(component->ReferenceSet().str(), "Empty") << "unchanged";
    EXPECT_EQ(codeOf([&] { assembly()->ReplaceReferenceSet(component, "NOPE"); }),
              NX_ERR_REFSET_NOT_FOUND);
}

TEST_F(componentAssembly, keepsReferenceSetsOfTheCInterface) {
    tag_t body = block()->Bodies()->ToArray().at(0)->Tag();
    ASSERT_EQ(UF_ASSEM_set_work_part(block()->Tag()), 0);
    const double origin[3] = {1, 2, 3};
    const double axes[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tag_t refset = NULL_TAG;
    ASSERT_EQ(UF_ASSEM_create_ref_set("LIGHT", origin, axes, &body, 1, &refset), 0);
    tag_t again = NULL_TAG;
    EXPECT_EQ(UF_ASSEM_create_ref_set("LIGHT", origin, axes, nullptr, 0, &again),
              NX_ERR_REFSET_EXISTS);
    EXPECT_EQ(again, NULL_TAG);
    char message[NX_FAIL_MESSAGE_BUFSIZE] = {};
    EXPECT_EQ(UF_get_fail_message(NX_ERR_REFSET_EXISTS, message), 0);
    ASSERT_EQ(UF_ASSEM_remove_ref_set_members(refset, 1, &body), 0);
    char name[NX_OBJECT_NAME_BUFSIZE] = {};
    double at[3] = {};
    double matrix[9] = {};
    int count = -1;
    tag_t* members = nullptr;
    ASSERT_EQ(UF_ASSEM_ask_ref_set_data(refset, name, at, matrix, &count, &members), 0);
    EXPECT_STREQ(name, "LIGHT");
    EXPECT_EQ(at[2], 3.0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(members, nullptr);
}

// Names, journal identifiers and layers of the components of a tree, parents before children,
// and a position override that is recorded without moving anything.
TEST_F(componentAssembly, namesItsComponentsAndKeepsAPositionOverride) {
    block();
    NXOpen::Part* sub = newPart("sub.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    sub->ComponentAssembly()->AddComponent(file("block.prt"), "", "B", {0, 50, 0}, {}, 7, &status);
    delete status;
    delete sub->Save(false, false);
    Component* first = add(file("block.prt"), "B", {5, 0, 0});
    Component* outer = add(file("sub.prt"), "OUTER");
    Component* inner = outer->GetChildren().at(0);

    struct caseC {
        Component* component;
        const char* name;
        const char* journal;
        int depth;
    };
    const caseC cases[] = {
        {first, "B", "COMPONENT B 1", 1},
        {outer, "OUTER", "COMPONENT OUTER 1", 1},
        {inner, "B", "COMPONENT B 2", 2},
    };
    std::vector<nxstandin::inspect::componentInfoC> tree =
        nxstandin::inspect::components(part()->Tag());
    ASSERT_EQ(tree.size(), 3u);
    for (size_t i = 0; i < tree.size(); ++i) {
        const caseC& c = cases[i];
        EXPECT_EQ(tree[i].tag, c.component->Tag()) << c.journal;
        EXPECT_EQ(c.component->Name().str(), c.name) << c.journal;
        EXPECT_EQ(c.component->DisplayName().str(), c.name) << c.journal;
        EXPECT_EQ(c.component->JournalIdentifier().str(), c.journal);
        EXPECT_EQ(tree[i].depth, c.depth) << c.journal;
        EXPECT_TRUE(tree[i].loaded) << c.journal;
    }
    EXPECT_EQ(inner->GetLayer(), 7) << "the layer its parent part gave it";
    EXPECT_EQ(tree[0].transform[3], 5.0) << "translation in column 4 of the first row";

    inner->EstablishPositionOverride(outer);
    tree = nxstandin::inspect::components(part()->Tag());
    EXPECT_TRUE(tree[2].positionOverride);
    EXPECT_FALSE(tree[0].positionOverride);
    expectPointNear(transformOf(inner->Tag()).origin(), {0, 50, 0}, "nothing moves", kTight);
}

// Layer -1 puts a component on its child's original layer (the child's own work layer), a
// layer given puts it there, and a child that cannot be loaded leaves it on the assembly's work
// layer; the objects it shows keep the layers they have in the child.
TEST_F(componentAssembly, putsComponentsOnTheLayerTheyAreGiven) {
    NXOpen::Part* assemblyPart = part();
    ASSERT_EQ(UF_LAYER_set_status(3, UF_LAYER_WORK_LAYER), 0);
    NXOpen::Part* child = newPart("layered.prt");
    modelIn(child);
    nxstandin::testctl::makeBlock(child->Tag(), 40, 20, 10);
    ASSERT_EQ(UF_LAYER_set_status(5, UF_LAYER_WORK_LAYER), 0) << "after the block: on layer 1";
    NXOpen::Face* top = planarFace(child, {0, 0, 1}, 10);
    delete child->Save(false, false);
    modelIn(assemblyPart);

    struct caseC {
        const char* label;
        const char* file;
        int layer;
        int expected;
        bool loads;
    };
    const caseC cases[] = {
        {"original layer", "layered.prt", -1, 5, true},
        {"given layer", "layered.prt", 9, 9, true},
        {"unloaded child", "missing.prt", -1, 3, false},
    };
    for (const caseC& c : cases) {
        NXOpen::PartLoadStatus* status = nullptr;
        Component* made =
            assembly()->AddComponent(file(c.file), "", c.label, {0, 0, 0}, {}, c.layer, &status);
        delete status;
        ASSERT_NE(made, nullptr) << c.label;
        EXPECT_EQ(made->GetLayer(), c.expected) << c.label;
        UF_OBJ_disp_props_t properties{};
        ASSERT_EQ(UF_OBJ_ask_display_properties(made->Tag(), &properties), 0) << c.label;
        EXPECT_EQ(properties.layer, c.expected) << c.label;
        if (c.loads) {
            NXOpen::NXObject* seen = made->FindOccurrence(top);
            ASSERT_NE(seen, nullptr) << c.label;
            EXPECT_EQ(dynamic_cast<NXOpen::Face*>(seen)->Layer(), 1) << c.label;
        }
    }
}

// A nested tree and a direct component: what the C interface tells of each component (file,
// reference set, name and placement in rows and in columns), and the occurrences of one face
// of the child in every tree that shows it.
class componentTree : public componentAssembly {
protected:
    void SetUp() override {
        componentAssembly::SetUp();
        block();
        m_sub = newPart("sub.prt");
        NXOpen::PartLoadStatus* status = nullptr;
        m_sub->ComponentAssembly()->AddComponent(file("block.prt"), "", "INNER", {0, 50, 0}, {}, -1,
                                                 &status);
        delete status;
        delete m_sub->Save(false, false);
        m_outer = add(file("sub.prt"), "OUTER", {100, 0, 0}, rotationAboutZ(90));
        m_inner = m_outer->GetChildren().at(0);
        m_direct = add(file("block.prt"), "B", {5, 0, 0});
    }

    NXOpen::Part* m_sub = nullptr;
    Component* m_outer = nullptr;
    Component* m_inner = nullptr;
    Component* m_direct = nullptr;
};

TEST_F(componentTree, answersTheDataOfEachComponent) {
    struct caseC {
        Component* component;
        const char* file;
        const char* name;
        std::array<double, 3> origin;
        std::array<double, 3> xAxis;
    };
    const caseC cases[] = {
        {m_outer, "sub.prt", "OUTER", {100, 0, 0}, {0, 1, 0}},
        {m_inner, "block.prt", "INNER", {50, 0, 0}, {0, 1, 0}},
        {m_direct, "block.prt", "B", {5, 0, 0}, {1, 0, 0}},
    };
    for (const caseC& c : cases) {
        char partName[NX_FILE_SPEC_BUFSIZE] = {};
        char refset[NX_OBJECT_NAME_BUFSIZE] = {};
        char instance[NX_OBJECT_NAME_BUFSIZE] = {};
        double origin[3] = {};
        double rows[9] = {};
        double columns[4][4] = {};
        ASSERT_EQ(UF_ASSEM_ask_component_data(c.component->Tag(), partName, refset, instance,
                                              origin, rows, columns),
                  0)
            << c.name;
        EXPECT_EQ(std::string(partName), file(c.file)) << c.name;
        EXPECT_STREQ(refset, "Entire Part") << c.name;
        EXPECT_STREQ(instance, c.name);
        expectPointNear({origin[0], origin[1], origin[2]}, c.origin, c.name, 1e-12);
        expectPointNear({rows[0], rows[1], rows[2]}, c.xAxis, std::string(c.name) + ": X in row 1",
                        kTight);
        expectPointNear({columns[0][0], columns[1][0], columns[2][0]}, c.xAxis,
                        std::string(c.name) + ": X in column 1", kTight);
        expectPointNear({columns[0][3], columns[1][3], columns[2][3]}, c.origin,
                        std::string(c.name) + ": translation in column 4", 1e-12);
    }

    char untouched[NX_FILE_SPEC_BUFSIZE] = "preset";
    char refset[NX_OBJECT_NAME_BUFSIZE] = {};
    char instance[NX_OBJECT_NAME_BUFSIZE] = {};
    double origin[3] = {};
    double rows[9] = {};
    double columns[4][4] = {};
    EXPECT_EQ(UF_ASSEM_ask_component_data(UF_ASSEM_ask_root_part_occ(part()->Tag()), untouched,
                                          refset, instance, origin, rows, columns),
              NX_ERR_WRONG_OBJECT_TYPE)
        << "the root is no component";
    EXPECT_STREQ(untouched, "preset");
}

TEST_F(componentTree, answersTheOccurrencesOfAnObjectInEveryTree) {
    NXOpen::Face* top = planarFace(block(), {0, 0, 1}, 10);
    tag_t* occurrences = nullptr;
    int count = UF_ASSEM_ask_occs_of_entity(top->Tag(), &occurrences);
    ASSERT_EQ(count, 3) << "through OUTER and INNER, through B, and in sub.prt's own tree";
    std::vector<tag_t> found(occurrences, occurrences + count);
    UF_free(occurrences);
    for (tag_t occurrence : found) {
        EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(occurrence), top->Tag());
    }
    for (Component* component : {m_inner, m_direct}) {
        EXPECT_NE(std::find(found.begin(), found.end(), component->FindOccurrence(top)->Tag()),
                  found.end())
            << component->Name().str();
    }
    assembly()->SetEmptyRefset({m_outer, m_direct});
    EXPECT_EQ(m_direct->ReferenceSet().str(), "Empty");
    EXPECT_EQ(m_outer->ReferenceSet().str(), "Empty");
    EXPECT_EQ(m_direct->FindOccurrence(top), nullptr);
    EXPECT_EQ(UF_ASSEM_ask_occs_of_entity(top->Tag(), &occurrences), 2) << "B shows nothing now";
    UF_free(occurrences);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);
}

// A component of another part's tree is no component of this assembly: the reference-set
// calls refuse it (an error entry, an exception for the empty set) and change nothing.
TEST_F(componentTree, refusesAComponentOfAnotherTree) {
    Component* ownInner = m_sub->ComponentAssembly()->RootComponent()->GetChildren().at(0);
    NXOpen::ErrorList* errors = assembly()->ReplaceReferenceSetInOwners("Empty", {ownInner});
    ASSERT_EQ(errors->Length(), 1);
    EXPECT_EQ(errors->GetErrorInfo(0)->ErrorObject(), ownInner);
    delete errors;
    EXPECT_EQ(codeOf([&] {
                  assembly()->SetEmptyRefset({m_direct, ownInner});
              }),
              NX_ERR_INVALID_ARGUMENT);
    EXPECT_NE(m_direct->ReferenceSet().str(), "Empty") << "none of them changed";
    NXOpen::ErrorList* own =
        m_sub->ComponentAssembly()->ReplaceReferenceSetInOwners("Empty", {ownInner});
    EXPECT_EQ(own->Length(), 0) << "its own assembly";
    delete own;
    EXPECT_EQ(ownInner->ReferenceSet().str(), "Empty");
}

// The work component and the work part: a component makes its part the work part, the display
// part ends it; setting the work part quietly answers the one before and finds the part's
// component in the display part's tree.
TEST_F(componentTree, switchesTheWorkComponentAndTheWorkPart) {
    NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
    parts->SetWorkComponent(m_outer, 0, 0);
    EXPECT_EQ(parts->WorkComponent(), m_outer);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), m_sub->Tag());
    EXPECT_EQ(UF_ASSEM_ask_work_occurrence(), m_outer->Tag());
    parts->SetWorkComponent(nullptr, 0, 0);
    EXPECT_EQ(parts->WorkComponent(), nullptr);
    EXPECT_EQ(UF_ASSEM_ask_work_part(), part()->Tag()) << "the display part";

    tag_t previous = NULL_TAG;
    ASSERT_EQ(UF_ASSEM_set_work_part_quietly(block()->Tag(), &previous), 0);
    EXPECT_EQ(previous, part()->Tag());
    EXPECT_EQ(UF_ASSEM_ask_work_part(), block()->Tag());
    tag_t work = UF_ASSEM_ask_work_occurrence();
    EXPECT_EQ(UF_ASSEM_ask_prototype_of_occ(work), block()->Tag())
        << "a component of block.prt in the display part's tree";
    ASSERT_EQ(UF_ASSEM_set_work_part_quietly(previous, &previous), 0);
    EXPECT_EQ(previous, block()->Tag());
    EXPECT_EQ(UF_ASSEM_ask_work_part(), part()->Tag());
    EXPECT_EQ(UF_ASSEM_ask_work_occurrence(), NULL_TAG);
    EXPECT_EQ(UF_ASSEM_set_work_part_quietly(block()->Tag(), nullptr), NX_ERR_INVALID_ARGUMENT);
}
