// Objects named inside recorded objects survive a reopen in a new session: a note's leader face
// and associated face, a rigid body's geometry and a joint's attachment name the same faces,
// bodies and rigid bodies of the reopened part.
#include "nxModelFixture.h"

#include "NXOpen/Annotations/CoordinateNoteBuilder.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/PartLoadStatus.h"

namespace {

namespace inspect = nxstandin::inspect;
namespace Mechatronics = NXOpen::Mechatronics;

// The form in which a recorded object's values name another object: tag 42 becomes "#42".
std::string referenceTo(tag_t tag) {
    return "#" + std::to_string(tag);
}

} // namespace

// Tags are given out anew in each session, so a reference written as a tag has to be translated
// when the part is loaded. The test records references, saves, reopens the part where other
// objects hold the old tags, and compares each reference with the tag its target has now.
class recordedReferences : public nxModelTest {};

TEST_F(recordedReferences, aReopenedPartsNotesAndRigidBodiesNameItsOwnObjects) {
    nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    // The same index is used after the reopening, so the comparison relies on the body keeping its
    // order of faces.
    NXOpen::Face* face = firstBody()->GetFaces().at(3);
    auto* note = part()->PmiManager()->PmiAttributes()->CreateCoordinateNoteBuilder(nullptr);
    NXOpen::Annotations::LeaderData* leader = part()->Annotations()->CreateLeaderData();
    leader->Leader()->SetValue(face, nullptr, {4, 5, 6});
    note->Leader()->Leaders()->Append(leader);
    note->AssociatedObjects()->Nxobjects()->Add(face);
    note->Commit();
    note->Destroy();

    Mechatronics::PhysicsManager* physics = part()->PhysicsManager();
    Mechatronics::RigidBodyBuilder* rigid = physics->RigidBodies()->CreateRigidBodyBuilder(nullptr);
    rigid->SetName("RB_1");
    rigid->Geometry()->Add(firstBody());
    // The rigid body has to be committed before the joint, because the joint's attachment is the
    // committed object.
    auto* body = dynamic_cast<Mechatronics::RigidBody*>(rigid->Commit());
    rigid->Destroy();
    Mechatronics::SlidingJointBuilder* joint =
        physics->SlidingJoints()->CreateSlidingJointBuilder(nullptr);
    joint->SetAttachment(body);
    joint->SetName("SJ_1");
    joint->Commit();
    joint->Destroy();

    // Save hands its status object to the caller, who must delete it.
    delete part()->Save(false, false);
    // Copied before the reset, because the part and the other objects of the old session must not
    // be used after it.
    const std::string path = part()->FullPath().str();
    nxstandin::testctl::resetSession();
    // A part made first in the new session takes tags the saved objects had.
    NXOpen::Session::GetSession()->Parts()->NewBase(file("other.prt"),
                                                    NXOpen::BasePart::UnitsMillimeters);
    nxstandin::testctl::makeBlock(NXOpen::Session::GetSession()->Parts()->Work()->Tag(), 1, 1, 1);
    NXOpen::PartLoadStatus* status = nullptr;
    auto* reopened = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(path, &status));
    delete status;
    ASSERT_NE(reopened, nullptr);
    // Translating the references on load must not count as a change to the part.
    EXPECT_FALSE(reopened->IsModified());
    // Turns the fixture's helpers to the reopened part, so that firstBody() below finds its body
    // and not the one of the saved session.
    modelIn(reopened);

    const tag_t reopenedFace = firstBody()->GetFaces().at(3)->Tag();
    inspect::recordedObjectInfoC kept = inspect::pmiObjects(reopened->Tag()).at(0);
    EXPECT_EQ(kept.last("leader.object"), referenceTo(reopenedFace));
    EXPECT_EQ(kept.last("associatedObject"), referenceTo(reopenedFace));

    std::vector<inspect::recordedObjectInfoC> mcd = inspect::mcdObjects(reopened->Tag());
    // The rigid body comes first and the joint second, in the order they were committed.
    ASSERT_EQ(mcd.size(), 2u);
    EXPECT_EQ(mcd[0].last("geometry"), referenceTo(firstBody()->Tag()));
    EXPECT_EQ(mcd[1].last("SetAttachment"), referenceTo(mcd[0].tag));
    auto* rigidBody = dynamic_cast<Mechatronics::RigidBody*>(
        reopened->PhysicsManager()->RigidBodies()->FindObject("RigidBody[RB_1]"));
    ASSERT_NE(rigidBody, nullptr);
    // Looking it up by name and reading the recorded list must lead to the same object.
    EXPECT_EQ(rigidBody->Tag(), mcd[0].tag);
}
