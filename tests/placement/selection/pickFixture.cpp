// The NX models of the selection and pattern tests (see pickFixture.h).
#include "pickFixture.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/EdgeBlendBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "NXOpen/GeometricUtilities/ProjectionOptions.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "nxstandin/TestControl.h"
#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <cmath>
#include <string>

namespace placementTest {

namespace {

// Builds small NX parts by creating features through NXOpen and finds their faces again by shape
// and position through UF queries. A part is made with newPart, which also makes it the work part
// that drillHole cuts into, and is saved and closed before makeAssembly places its file as a
// component. Face searches run on the prototype part in its own coordinates; occurrenceIn turns a
// found face into the one seen in the assembly. warnings() reads creation warnings back from the
// captured trace.
std::vector<tag_t> faceList(tag_t part) {
    tag_t body = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &body);
    uf_list_p_t list = NULL_TAG;
    (void)UF_MODL_ask_body_faces(body, &list);
    return pickFixtureC::takeList(list);
}

struct faceInfoS {
    int type = 0;
    double point[3] = {};
    double direction[3] = {};
    // The sign that turns the surface's direction into the face's own normal: -1 where the two are
    // opposed.
    int normalDirection = 1;
};

faceInfoS infoOf(tag_t face) {
    faceInfoS info;
    double box[6] = {};
    double radius = 0.0;
    double radiusData = 0.0;
    (void)UF_MODL_ask_face_data(face, &info.type, info.point, info.direction, box, &radius,
                                &radiusData, &info.normalDirection);
    return info;
}

} // namespace

std::vector<tag_t> pickFixtureC::takeList(uf_list_p_t& list) {
    int count = 0;
    (void)UF_MODL_ask_list_count(list, &count);
    std::vector<tag_t> tags;
    for (int i = 0; i < count; ++i) {
        tag_t tag = NULL_TAG;
        (void)UF_MODL_ask_list_item(list, i, &tag);
        tags.push_back(tag);
    }
    (void)UF_MODL_delete_list(&list);
    return tags;
}

void pickFixtureC::SetUp() {
    placementFixtureC::SetUp();
    ASSERT_TRUE(nxPlacementManager::InitInstance());
    m_folder = std::make_unique<testSupport::tempFolderC>();
    m_level.emplace("quentar.codetrack", 5000);
    m_log = std::make_unique<kivoCoreTestAccess::logCaptureC>();
}

void pickFixtureC::TearDown() {
    // The log capture goes before the level guard, the reverse of SetUp. The folder goes last,
    // because the session may hold parts whose files lie in it until the base TearDown resets it.
    m_log.reset();
    m_level.reset();
    placementFixtureC::TearDown();
    m_folder.reset();
}

NXOpen::BasePart* pickFixtureC::newPart(const std::string& name) {
    return NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
        m_folder->file(name).string(), NXOpen::BasePart::UnitsMillimeters);
}

std::string pickFixtureC::saveAndClose(NXOpen::BasePart* part) {
    // The path has to be read before Close, after which the part pointer may no longer be used.
    const std::string path = part->FullPath().str();
    delete part->Save(false, false);
    part->Close(false, true);
    return path;
}

tag_t pickFixtureC::drillHole(double x, double y, double top, double diameter, double depth) {
    using Hole = NXOpen::Features::HolePackageBuilder;
    auto* part = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->BaseWork());
    Hole* builder = part->Features()->CreateHolePackageBuilder(nullptr);
    builder->SetType(Hole::TypesGeneralHole);
    builder->SetGeneralHoleForm(Hole::HoleFormsSimple);
    // A tip angle of 0 gives a flat bottom, so a hole that ends inside the body closes with a
    // plane and not a cone.
    builder->GeneralTipAngle()->SetRightHandSide("0");
    builder->GeneralSimpleHoleDiameter()->SetRightHandSide(std::to_string(diameter));
    builder->GeneralSimpleHoleDepth()->SetRightHandSide(std::to_string(depth));
    builder->BooleanOperation()->SetType(
        NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeSubtract);
    tag_t body = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part->Tag(), UF_solid_type, &body);
    builder->BooleanOperation()->SetTargetBodies(
        {dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(body))});
    builder->ProjectionOptions()->SetProjectDirectionMethod(
        NXOpen::GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector);
    // The hole starts at the top and runs down: with the defaults from z 10 to z -10, right
    // through a block that spans z 0 to 10.
    const NXOpen::Point3d at{x, y, top};
    builder->ProjectionOptions()->SetProjectVector(part->Directions()->CreateDirection(
        at, {0, 0, -1}, NXOpen::SmartObject::UpdateOptionWithinModeling));
    builder->HolePosition()->AddToSection(
        {part->ScRuleFactory()->CreateRuleCurveDumbFromPoints({part->Points()->CreatePoint(at)})},
        nullptr, nullptr, nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
    NXOpen::Features::Feature* hole = builder->CommitFeature();
    builder->Destroy();
    return hole != nullptr ? hole->Tag() : NULL_TAG;
}

void pickFixtureC::roundRim(NXOpen::BasePart* base, double top, double x, double y,
                            const std::string& radius) {
    const auto face = [](tag_t tag) {
        return dynamic_cast<NXOpen::Face*>(NXOpen::NXObjectManager::Get(tag));
    };
    auto* part = dynamic_cast<NXOpen::Part*>(base);
    NXOpen::ScCollector* edges = part->ScCollectors()->CreateCollector();
    // The rule takes the edges shared by the top face and the hole's wall, so no edge tag has to
    // be looked up.
    edges->ReplaceRules(
        {part->ScRuleFactory()->CreateRuleEdgeIntersect({face(topFace(part->Tag(), top))},
                                                        {face(holeFace(part->Tag(), x, y))})},
        false);
    auto* blend = part->Features()->CreateEdgeBlendBuilder(nullptr);
    (void)blend->AddChainset(edges, radius);
    (void)blend->CommitFeature();
    blend->Destroy();
}

std::string pickFixtureC::makePlateFile(bool pattern) {
    NXOpen::BasePart* plate = newPart(pattern ? "patterned.prt" : "plate.prt");
    nxstandin::testctl::makeBlock(plate->Tag(), 100, 100, 10);
    EXPECT_NE(drillHole(50, 50), NULL_TAG);
    if (pattern) {
        const tag_t base = drillHole(20, 20);
        EXPECT_NE(nxstandin::testctl::makeLinearPattern(plate->Tag(), base, 3, 20, {1, 0, 0}),
                  NULL_TAG);
        EXPECT_NE(drillHole(80, 80), NULL_TAG);
    }
    return saveAndClose(plate);
}

void pickFixtureC::makeAssembly(const std::string& plateFile, bool plateIsWork) {
    NXOpen::BasePart* other = newPart("other.prt");
    nxstandin::testctl::makeBlock(other->Tag(), 50, 50, 10);
    const std::string otherFile = saveAndClose(other);
    // The assembly part is created after the other plate has been closed, because each newPart
    // takes over display and work; it must be the last one made.
    m_assembly = newPart("asm.prt");
    NXOpen::Assemblies::ComponentAssembly* assembly = m_assembly->ComponentAssembly();
    NXOpen::PartLoadStatus* status = nullptr;
    m_plate = assembly->AddComponent(plateFile, "", "PLATE", {200, 0, 0}, {}, -1, &status);
    delete status;
    m_other = assembly->AddComponent(otherFile, "", "OTHER", {0, 300, 0}, {}, -1, &status);
    delete status;
    // The prototype's tag, for face searches in plate coordinates: a point at x 50 here lies at x
    // 250 in the assembly.
    m_platePart = dynamic_cast<NXOpen::BasePart*>(m_plate->Prototype())->Tag();
    m_assembly->ModelingViews()->WorkView()->SetRotationTranslationScale({}, {0, 0, 0}, 1.0);
    if (plateIsWork) {
        ASSERT_EQ(UF_ASSEM_set_work_occurrence(m_plate->Tag()), 0);
    }
}

namespace {

// The planar face whose outward normal points along up (+1) or down (-1) Z at height z.
tag_t planarFaceAt(tag_t part, double up, double z) {
    for (const tag_t face : faceList(part)) {
        const faceInfoS info = infoOf(face);
        // Side faces have a z component of 0 and fail the 0.5 limit. For the bottom face the
        // outward z is -1, and times up, also -1, this gives 1.
        if (info.type == UF_MODL_PLANAR_FACE &&
            info.direction[2] * info.normalDirection * up > 0.5 &&
            std::fabs(info.point[2] - z) < 1e-9) {
            return face;
        }
    }
    // ASSERT macros cannot be used in a function that returns a value, so the failure is recorded
    // and NULL_TAG goes back to the caller.
    ADD_FAILURE() << "no planar face at " << z;
    return NULL_TAG;
}

} // namespace

tag_t pickFixtureC::topFace(tag_t part, double z) {
    return planarFaceAt(part, 1.0, z);
}

tag_t pickFixtureC::bottomFace(tag_t part) {
    return planarFaceAt(part, -1.0, 0.0);
}

tag_t pickFixtureC::holeFace(tag_t part, double x, double y) {
    for (const tag_t face : faceList(part)) {
        const faceInfoS info = infoOf(face);
        // z is not compared: the point reported lies somewhere on the axis, so only x and y
        // identify a vertical hole.
        if (info.type == UF_MODL_CYLINDRICAL_FACE && std::fabs(info.point[0] - x) < 1e-6 &&
            std::fabs(info.point[1] - y) < 1e-6) {
            return face;
        }
    }
    ADD_FAILURE() << "no hole at " << x << ", " << y;
    return NULL_TAG;
}

tag_t pickFixtureC::occurrenceIn(NXOpen::Assemblies::Component* component, tag_t prototype) {
    NXOpen::NXObject* occurrence = component->FindOccurrence(
        dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(prototype)));
    return occurrence != nullptr ? occurrence->Tag() : NULL_TAG;
}

int pickFixtureC::countOfType(tag_t part, int type) {
    int count = 0;
    tag_t object = NULL_TAG;
    // The cycle returns the object after the one passed in; NULL_TAG starts it and comes back at
    // the end.
    while (UF_OBJ_cycle_objs_in_part(part, type, &object) == 0 && object != NULL_TAG) {
        ++count;
    }
    return count;
}

std::vector<std::string> pickFixtureC::warnings() const {
    const std::vector<std::string> lines = m_log->texts();
    std::vector<std::string> found;
    // A warning covers four lines, and adding 3 on the left avoids the wrap-around that size() - 3
    // would give on a short log.
    for (size_t i = 0; i + 3 < lines.size(); ++i) {
        if (lines[i].rfind("Creation Warning: ", 0) == 0 && lines[i + 1].rfind("Level =", 0) == 0) {
            // Seven characters are the length of "Level =", so "Level =50" yields "50"; the next
            // two lines lose a label of the same width.
            found.push_back(lines[i + 1].substr(7) + "|" + lines[i + 2].substr(7) + "|" +
                            lines[i + 3].substr(7));
            i += 3;
        }
    }
    return found;
}

} // namespace placementTest
