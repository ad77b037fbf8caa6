// Mechatronics objects as the builders make them: a rigid body found by its journal
// identifier and by type UF_rigid_body_type, its expressions kept as written, joints wired to
// it, controls, folders and the refusals a caller meets. Also the weight NX establishes for a
// part from its solid bodies, and how an asserted record wins over it.
#include "nxAssemblyFixture.h"

#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "uf_obj.h"
#include "uf_undo.h"
#include "uf_weight.h"

namespace {

namespace inspect = nxstandin::inspect;
namespace Mechatronics = NXOpen::Mechatronics;

// Builds the form in which the records hold a reference to another object, "#" and its tag. The
// object must not be null; a null reference is recorded as "#0" and is compared as plain text.
std::string objectTagText(const NXOpen::TaggedObject* object) {
    return "#" + std::to_string(object->Tag());
}

} // namespace

class mechatronics : public nxModelTest {
protected:
    // The part needs a solid body before this is called, since firstBody() becomes the geometry.
    // The result is null if the committed object is not a rigid body, so callers check it before
    // relying on it.
    Mechatronics::RigidBody* rigidBody(const std::string& name) {
        Mechatronics::RigidBodyBuilder* builder =
            part()->PhysicsManager()->RigidBodies()->CreateRigidBodyBuilder(nullptr);
        builder->SetName(name);
        // The mass is given as expression text and the inertia as a number. The first is recorded
        // digit for digit, "2.50000000000000", the second as "1".
        builder->Mass()->SetRightHandSide("2.50000000000000");
        builder->InertiaIxx()->SetValue(1.0);
        builder->Geometry()->Add(firstBody());
        NXOpen::Point* centre = part()->Points()->CreatePoint({1, 1, 1});
        builder->SetMassCenterPoint(centre);
        builder->SetOrientation(centre);
        auto* made = dynamic_cast<Mechatronics::RigidBody*>(builder->Commit());
        // The builder is released once the object is committed; the object outlives it. Leaving
        // this out would make the count of live builders differ from 0 at the end of the test.
        builder->Destroy();
        return made;
    }
};

TEST_F(mechatronics, aRigidBodyIsFoundByItsJournalIdentifierAndItsType) {
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    Mechatronics::RigidBody* body = rigidBody("RB_1");
    ASSERT_NE(body, nullptr);
    Mechatronics::RigidBodyCollection* bodies = part()->PhysicsManager()->RigidBodies();
    EXPECT_EQ(bodies->FindObject("RigidBody[RB_1]"), body);
    EXPECT_EQ(body->JournalIdentifier().str(), "RB_1");
    // Four ways to miss: a name that does not exist, the bare name without its type, another type
    // in front of the right name, and an identifier without its closing bracket. The bare name
    // fails here although JournalIdentifier() returns just that.
    for (const char* missing : {"RigidBody[RB_2]", "RB_1", "ProxyObject[RB_1]", "RigidBody[RB_1"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(codeOf([&] { bodies->FindObject(missing); }), NX_ERR_MCD_OBJECT_NOT_FOUND);
    }
    // The cycle starts from NULL_TAG, which asks for the first match.
    tag_t found = NULL_TAG;
    ASSERT_EQ(
        UF_OBJ_cycle_by_name_and_type(part()->Tag(), "RB_1", UF_rigid_body_type, false, &found), 0);
    EXPECT_EQ(found, body->Tag());
    std::vector<Mechatronics::McdObject*> listed(bodies->begin(), bodies->end());
    EXPECT_EQ(listed.size(), 1u);

    inspect::recordedObjectInfoC made = inspect::mcdObjects(part()->Tag()).at(0);
    EXPECT_EQ(made.type, UF_rigid_body_type);
    EXPECT_EQ(made.name, "RB_1");
    EXPECT_EQ(made.last("Mass"), "2.50000000000000");
    EXPECT_EQ(made.last("InertiaIxx"), "1");
    EXPECT_EQ(made.last("geometry"), objectTagText(firstBody()));
    EXPECT_FALSE(made.last("SetOrientation").empty());
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(mechatronics, jointsControlsAndFoldersRecordTheirWiring) {
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    Mechatronics::RigidBody* body = rigidBody("RB_1");
    Mechatronics::PhysicsManager* physics = part()->PhysicsManager();
    Mechatronics::SlidingJointBuilder* joint =
        physics->SlidingJoints()->CreateSlidingJointBuilder(nullptr);
    joint->SetAttachment(body);
    // A joint without a base is allowed; the null is recorded as "#0", which is checked below.
    joint->SetBase(nullptr);
    joint->Offset()->SetRightHandSide("5.00000000000000");
    joint->SetName("SJ_1");
    NXOpen::NXObject* sliding = joint->Commit();
    joint->Destroy();

    Mechatronics::PositionControlBuilder* control =
        physics->PositionControls()->CreatePositionControlBuilder(nullptr);
    control->SetAxisType(Mechatronics::PositionControlBuilder::AxisLinear);
    control->Speed()->SetRightHandSide("45.00000000000000");
    // The control refers to the committed joint, not to its builder, so the joint has to be
    // committed first. In the same way the signal parameter below needs the committed control.
    control->SetAxisJoint(sliding);
    control->SetName("Lin_SJ_1");
    NXOpen::NXObject* position = control->Commit();
    control->Destroy();
    EXPECT_NE(dynamic_cast<Mechatronics::PositionControl*>(position), nullptr);

    Mechatronics::SignalAdapterBuilder* adapter =
        physics->SignalAdapters()->CreateSignalAdapterBuilder(nullptr);
    adapter->SetName("Signals_Lin_SJ_1");
    Mechatronics::SignalAdapterBuilder::ParameterData parameter;
    parameter.Name = "LinMovPos";
    parameter.ParameterObject = position;
    parameter.Property = 3000;
    parameter.Formula = "If (SIG_Lin_SJ_1_Activate) Then (10) Else (0)";
    adapter->SetParameterData({parameter});
    adapter->SetMaxSignalId(1001);
    adapter->Commit();
    adapter->Destroy();

    Mechatronics::PMNavFolderObject* folder = physics->PMNavFolderObject()->Create("ASM");
    EXPECT_EQ(physics->PMNavFolderObject()->FindObject("PMNavFolderObject[ASM]"), folder);
    // The null comes after a valid object on purpose. The member list checked below holds the body
    // just once, so the refused call must not have moved the body before it met the null.
    EXPECT_EQ(codeOf([&] { folder->MoveObjects({body, nullptr}); }), NX_ERR_INVALID_ARGUMENT);
    folder->MoveObjects({body, sliding});

    std::vector<inspect::recordedObjectInfoC> objects = inspect::mcdObjects(part()->Tag());
    // The records stand in the order of creation: rigid body, sliding joint, position control,
    // signal adapter, folder. The indexes below depend on that order, so an object added in
    // between shifts them.
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects[1].last("kind"), "SlidingJoint");
    EXPECT_EQ(objects[1].last("SetAttachment"), objectTagText(body));
    EXPECT_EQ(objects[1].last("SetBase"), "#0");
    EXPECT_EQ(objects[1].last("Offset"), "5.00000000000000");
    EXPECT_EQ(objects[2].last("Speed"), "45.00000000000000");
    EXPECT_EQ(objects[2].last("SetAxisJoint"), objectTagText(sliding));
    EXPECT_EQ(objects[3].last("parameter.formula"),
              "If (SIG_Lin_SJ_1_Activate) Then (10) Else (0)");
    EXPECT_EQ(objects[4].all("member"),
              (std::vector<std::string>{objectTagText(body), objectTagText(sliding)}));
    EXPECT_EQ(physics->SlidingJoints()->FindObject("SlidingJoint[SJ_1]"), sliding);
    // The name SJ_1 exists, but as a sliding joint, so the hinge joints must not find it.
    EXPECT_EQ(codeOf([&] { physics->HingeJoints()->FindObject("HingeJoint[SJ_1]"); }),
              NX_ERR_MCD_OBJECT_NOT_FOUND);
}

TEST_F(mechatronics, anEstablishedWeightComesFromTheSolidBodiesAndUndoTakesItBack) {
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    ASSERT_EQ(
        UF_MODL_set_body_density(firstBody()->Tag(), UF_MODL_grams_per_cubic_centimeter, 7.85), 0);
    // Asking only reports a record the part already holds. Before anything is established the call
    // succeeds and answers no_cache, although the body has a volume and a density.
    UF_WEIGHT_properties_t asked{};
    ASSERT_EQ(UF_WEIGHT_ask_props(part()->Tag(), UF_WEIGHT_units_gc, &asked), 0);
    EXPECT_EQ(asked.cache_state, UF_WEIGHT_no_cache);

    UF_WEIGHT_exceptions_t exceptions{};
    ASSERT_EQ(UF_WEIGHT_init_exceptions(&exceptions), 0);
    // The mark has to be set before the weight is established, because undoing to it is what
    // removes the record.
    UF_UNDO_mark_id_t mark = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &mark), 0);
    UF_WEIGHT_properties_t established{};
    ASSERT_EQ(UF_WEIGHT_establish_part_props(part()->Tag(), 0.999999, true, UF_WEIGHT_units_gc,
                                             &established, &exceptions),
              0);
    EXPECT_EQ(established.units, UF_WEIGHT_units_gc);
    EXPECT_EQ(established.cache_state, 2) << "NX holds it";
    EXPECT_NEAR(established.volume, 8.0, 1e-9); // 8000 mm^3
    // The block is 40 x 20 x 10 mm, so 8000 mm^3 or 8 cm^3, and at 7.85 g/cm^3 it weighs 62.8 g.
    // Its centre lies at x = 20 mm, which is 2.0 in centimetres.
    EXPECT_NEAR(established.mass, 8.0 * 7.85, 1e-9);
    EXPECT_NEAR(established.center_of_mass[0], 2.0, 1e-9);
    EXPECT_EQ(exceptions.n_exceptions, 0);
    // The record was established in grams and centimetres and is asked for in kilograms and
    // millimetres, so the answer is converted: 62.8 g becomes 0.0628 kg.
    ASSERT_EQ(UF_WEIGHT_ask_props(part()->Tag(), UF_WEIGHT_units_kmm, &asked), 0);
    EXPECT_EQ(asked.cache_state, 2);
    EXPECT_NEAR(asked.mass, 8.0 * 7.85 / 1000.0, 1e-12);
    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);
    ASSERT_EQ(UF_WEIGHT_free_exceptions(&exceptions), 0);
    ASSERT_EQ(UF_WEIGHT_ask_props(part()->Tag(), UF_WEIGHT_units_gc, &asked), 0);
    EXPECT_EQ(asked.cache_state, UF_WEIGHT_no_cache);

    // The asserted numbers differ from the solid's 62.8 g and 8 cm^3 on purpose, so the answer
    // shows which source was used. They are converted as well: 0.5 kg is 500 g and 1000 mm^3 is 1
    // cm^3.
    UF_WEIGHT_properties_t given{};
    given.units = UF_WEIGHT_units_kmm;
    given.mass = 0.5;
    given.volume = 1000.0;
    ASSERT_EQ(UF_WEIGHT_assert_part_props(part()->Tag(), &given), 0);
    ASSERT_EQ(UF_WEIGHT_ask_props(part()->Tag(), UF_WEIGHT_units_gc, &asked), 0);
    EXPECT_EQ(asked.cache_state, UF_WEIGHT_asserted);
    EXPECT_NEAR(asked.mass, 500.0, 1e-9);
    EXPECT_NEAR(asked.volume, 1.0, 1e-12);
    EXPECT_EQ(UF_WEIGHT_ask_props(part()->Tag(), 7, &asked), NX_ERR_INVALID_UNITS);
}

class mechatronicsAssembly : public nxAssemblyTest {};

TEST_F(mechatronicsAssembly, aRigidBodyOnAComponentsBodyIsOwnedByThatComponent) {
    NXOpen::Part* block = newPart("block.prt");
    nxstandin::testctl::makeBlock(block->Tag(), 10, 10, 10);
    // The block part is closed here and its pointer is not used again; the part is reached below
    // through the component's prototype.
    std::string blockFile = saveAndClose(block);
    modelIn(part());
    NXOpen::Assemblies::Component* component = add(blockFile, "BLOCK");
    auto* blockPart = dynamic_cast<NXOpen::Part*>(component->Prototype());
    ASSERT_NE(blockPart, nullptr);
    // The body in the prototype part is turned into its occurrence in the assembly. The builder is
    // told nothing else about the component, so the owner checked at the end can only come from
    // this geometry.
    NXOpen::NXObject* occurrence = component->FindOccurrence(blockPart->Bodies()->ToArray().at(0));
    ASSERT_NE(occurrence, nullptr);

    Mechatronics::RigidBodyBuilder* builder =
        part()->PhysicsManager()->RigidBodies()->CreateRigidBodyBuilder(nullptr);
    builder->SetName("RB_BLOCK");
    builder->Geometry()->Add(occurrence);
    NXOpen::NXObject* onComponent = builder->Commit();
    builder->Destroy();
    EXPECT_EQ(onComponent->OwningComponent(), component);
}

// A 10 x 20 x 30 mm steel block: 6 cm^3, 47.1 g.
class weightQueries : public nxAssemblyTest {
protected:
    static void steel(tag_t part) {
        nxstandin::testctl::makeBlock(part, 10, 20, 30);
        tag_t body = NULL_TAG;
        // Starting from NULL_TAG gives the first solid of the part, so the part should be empty
        // before the call. A failed ASSERT returns from this helper only, and the calling test
        // goes on.
        ASSERT_EQ(UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &body), 0);
        // The density is set in kg/m^3, and 7850 of these are the 7.85 g/cm^3 that the expected
        // masses are based on.
        ASSERT_EQ(UF_MODL_set_body_density(body, UF_MODL_kilograms_per_cubic_meter, 7850.0), 0);
    }
};

TEST_F(weightQueries, anEstablishedRecordIsHeldUntilTheUndo) {
    steel(part()->Tag());
    const tag_t tag = part()->Tag();
    UF_WEIGHT_properties_t asked{};
    ASSERT_EQ(UF_WEIGHT_ask_props(tag, UF_WEIGHT_units_gc, &asked), 0);
    EXPECT_EQ(asked.cache_state, 0);
    UF_UNDO_mark_id_t mark = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &mark), 0);
    UF_WEIGHT_exceptions_t exceptions{};
    ASSERT_EQ(UF_WEIGHT_init_exceptions(&exceptions), 0);
    UF_WEIGHT_properties_t established{};
    ASSERT_EQ(UF_WEIGHT_establish_part_props(tag, 0.999999, true, UF_WEIGHT_units_gc, &established,
                                             &exceptions),
              0);
    EXPECT_NEAR(established.volume, 6.0, 1e-9);
    EXPECT_NEAR(established.mass, 47.1, 1e-9);
    EXPECT_EQ(established.cache_state, 2);
    // Asking in other units converts the held record: 47.1 g becomes 0.0471 kg and 6 cm^3 becomes
    // 6000 mm^3.
    ASSERT_EQ(UF_WEIGHT_ask_props(tag, UF_WEIGHT_units_kmm, &asked), 0);
    EXPECT_EQ(asked.cache_state, 2);
    EXPECT_NEAR(asked.mass, 0.0471, 1e-12);
    EXPECT_NEAR(asked.volume, 6000.0, 1e-6);
    ASSERT_EQ(UF_WEIGHT_free_exceptions(&exceptions), 0);
    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);
    ASSERT_EQ(UF_WEIGHT_ask_props(tag, UF_WEIGHT_units_gc, &asked), 0);
    EXPECT_EQ(asked.cache_state, 0) << "the undo took the record back";
    // The struct still held 0.0471 from the earlier query, so a zero shows that the call clears
    // the numbers when there is no record and does not leave old ones behind.
    EXPECT_EQ(asked.mass, 0.0);
}

TEST_F(weightQueries, aPartWithoutSolidBodiesListsOneException) {
    UF_WEIGHT_exceptions_t exceptions{};
    ASSERT_EQ(UF_WEIGHT_init_exceptions(&exceptions), 0);
    // Counted after the init and before the weighing, so the check below covers just the exception
    // list: freeing it must bring the count back to this value.
    const size_t before = nxstandin::inspect::liveAllocations();
    UF_WEIGHT_properties_t props{};
    // The call fails and still fills the exception list, so the list has to be freed after an
    // error too. With no body to name, the entry carries the tag of the part itself.
    EXPECT_EQ(UF_WEIGHT_establish_part_props(part()->Tag(), 0.999999, true, UF_WEIGHT_units_gc,
                                             &props, &exceptions),
              NX_ERR_WEIGHT_NO_SOLID);
    ASSERT_EQ(exceptions.n_exceptions, 1);
    EXPECT_EQ(exceptions.objects[0], part()->Tag());
    EXPECT_EQ(exceptions.codes[0], NX_ERR_WEIGHT_NO_SOLID);
    ASSERT_EQ(UF_WEIGHT_free_exceptions(&exceptions), 0);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), before);
    ASSERT_EQ(UF_WEIGHT_ask_props(part()->Tag(), UF_WEIGHT_units_gc, &props), 0);
    // A failed attempt must not leave a record behind.
    EXPECT_EQ(props.cache_state, 0);
}

TEST_F(weightQueries, aComponentIsWeighedWhereItIsPlaced) {
    NXOpen::Part* block = newPart("steel.prt");
    steel(block->Tag());
    std::string blockFile = saveAndClose(block);
    modelIn(part());
    // The component is placed 100 mm along X. The block's own centre is at x = 5, so the centre of
    // mass is expected at 105.
    NXOpen::Assemblies::Component* component = add(blockFile, "STEEL", {100, 0, 0});
    UF_WEIGHT_properties_t props{};
    ASSERT_EQ(UF_WEIGHT_ask_props(component->Tag(), UF_WEIGHT_units_kmm, &props), 0);
    EXPECT_EQ(props.cache_state, 0);
    UF_WEIGHT_exceptions_t exceptions{};
    ASSERT_EQ(UF_WEIGHT_init_exceptions(&exceptions), 0);
    ASSERT_EQ(UF_WEIGHT_establish_comp_props(component->Tag(), 0.999999, true, UF_WEIGHT_units_kmm,
                                             &props, &exceptions),
              0);
    EXPECT_NEAR(props.mass, 0.0471, 1e-12);
    EXPECT_NEAR(props.center_of_mass[0], 105.0, 1e-9) << "the block where the component is";
    ASSERT_EQ(UF_WEIGHT_free_exceptions(&exceptions), 0);
    // The component now holds a record of its own, established in kilograms and answered in grams.
    ASSERT_EQ(UF_WEIGHT_ask_props(component->Tag(), UF_WEIGHT_units_gc, &props), 0);
    EXPECT_EQ(props.cache_state, 2);
    EXPECT_NEAR(props.mass, 47.1, 1e-9);
    ASSERT_EQ(UF_WEIGHT_ask_props(part()->Tag(), UF_WEIGHT_units_gc, &props), 0);
    EXPECT_EQ(props.cache_state, 0) << "the assembly's own record is another";
}
