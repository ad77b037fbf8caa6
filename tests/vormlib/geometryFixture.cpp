// The geometry helpers of the query tests (see geometryFixture.h).
#include "geometryFixture.h"

#include "NXOpen/Body.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "NXOpen/GeometricUtilities/ProjectionOptions.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <string>

#include "nxQueries.h"

namespace vormlibTest {

// A failed query is recorded as a test failure, yet the function still returns, with whatever
// fields were filled. The box, the radius data and the normal direction are asked for only because
// the call has places for them.
faceDataS faceData(tag_t face) {
    faceDataS data;
    double box[6] = {};
    double radiusData = 0.0;
    int normalDirection = 0;
    EXPECT_EQ(UF_MODL_ask_face_data(face, &data.type, data.point.data(), data.direction.data(), box,
                                    &data.radius, &radiusData, &normalDirection),
              0);
    return data;
}

namespace {

constexpr NXOpen::SmartObject::UpdateOption kWithin =
    NXOpen::SmartObject::UpdateOptionWithinModeling;

// Starting the cycle from NULL_TAG gives the first object of the type. The tag stays NULL_TAG when
// the part holds no body.
tag_t firstBodyOf(tag_t part) {
    tag_t body = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &body);
    return body;
}

} // namespace

// Null when there is no work part or it is not a Part. The helpers below use the result without
// asking, so a test needs an open work part before it calls them.
NXOpen::Part* geometryTestC::part() const {
    return dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->BaseWork());
}

// Sets up a hole package builder, commits it and returns the feature. The part must already hold a
// body to drill into.
NXOpen::Features::Feature* geometryTestC::drill(const NXOpen::Point3d& at,
                                                const NXOpen::Vector3d& along, double diameter,
                                                double depth) {
    using Hole = NXOpen::Features::HolePackageBuilder;
    // The null feature asks for a new hole rather than the editing of an existing one.
    Hole* builder = part()->Features()->CreateHolePackageBuilder(nullptr);
    builder->SetType(Hole::TypesGeneralHole);
    builder->SetGeneralHoleForm(Hole::HoleFormsSimple);
    // A tip angle of 0 is what makes the bottom flat.
    builder->GeneralTipAngle()->SetRightHandSide("0");
    // The expressions take text. to_string writes six decimals, so 10 becomes "10.000000" and
    // anything finer than a millionth is lost.
    builder->GeneralSimpleHoleDiameter()->SetRightHandSide(std::to_string(diameter));
    builder->GeneralSimpleHoleDepth()->SetRightHandSide(std::to_string(depth));
    builder->BooleanOperation()->SetType(
        NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeSubtract);
    // Only the first body of the part is drilled. In a part with several bodies the others stay
    // whole, even where the hole would pass through them.
    auto* body =
        dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(firstBodyOf(part()->Tag())));
    builder->BooleanOperation()->SetTargetBodies({body});
    // Lets the hole follow the given direction instead of one taken from the face it starts on.
    builder->ProjectionOptions()->SetProjectDirectionMethod(
        NXOpen::GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector);
    builder->ProjectionOptions()->SetProjectVector(
        part()->Directions()->CreateDirection(at, along, kWithin));
    NXOpen::Point* point = part()->Points()->CreatePoint(at);
    // The hole's position is a section, so the point goes in through a rule made from that single
    // point.
    builder->HolePosition()->AddToSection(
        {part()->ScRuleFactory()->CreateRuleCurveDumbFromPoints({point})}, nullptr, nullptr,
        nullptr, {0, 0, 0}, NXOpen::Section::ModeCreate, false);
    NXOpen::Features::Feature* hole = builder->CommitFeature();
    // The builder has to be destroyed after the commit. The feature belongs to the part and
    // outlives it.
    builder->Destroy();
    return hole;
}

NXOpen::Features::Feature* geometryTestC::holedBlock() {
    nxstandin::testctl::makeBlock(workPart(), 40, 20, 10);
    // The hole starts on the top, at z = 10, and runs down. Its depth of 20 is twice the block's
    // height, so it leaves the block at the bottom and has no floor.
    return drill({20, 10, 10}, {0, 0, -1}, 10, 20);
}

// The point and the direction together form the axis; the height is measured along it from the
// point. Diameter and height pass through to_string, with the same six decimals as in drill.
NXOpen::Features::Feature* geometryTestC::cylinder(const NXOpen::Point3d& at,
                                                   const NXOpen::Vector3d& along, double diameter,
                                                   double height) {
    auto* builder = part()->Features()->CreateCylinderBuilder(nullptr);
    builder->Axis()->SetPoint(part()->Points()->CreatePoint(at));
    builder->Axis()->SetDirection(part()->Directions()->CreateDirection(at, along, kWithin));
    builder->Diameter()->SetRightHandSide(std::to_string(diameter));
    builder->Height()->SetRightHandSide(std::to_string(height));
    NXOpen::Features::Feature* feature = builder->CommitFeature();
    builder->Destroy();
    return feature;
}

tag_t geometryTestC::datumPlane(const NXOpen::Point3d& origin, const NXOpen::Vector3d& normal) {
    auto* builder = part()->Features()->CreateDatumPlaneBuilder(nullptr);
    builder->SetPointAndDirection(part()->Points()->CreatePoint(origin),
                                  part()->Directions()->CreateDirection(origin, normal, kWithin));
    auto* feature = dynamic_cast<NXOpen::Features::DatumPlaneFeature*>(builder->CommitFeature());
    builder->Destroy();
    // The tag is that of the datum plane itself and not of the feature that made it, as the
    // queries work on the plane.
    return feature->DatumPlane()->Tag();
}

tag_t geometryTestC::datumAxis(const NXOpen::Point3d& origin, const NXOpen::Vector3d& direction) {
    auto* builder = part()->Features()->CreateDatumAxisBuilder(nullptr);
    builder->SetType(NXOpen::Features::DatumAxisBuilder::TypesTwoPoints);
    builder->SetPoint1(part()->Points()->CreatePoint(origin));
    // The axis is given by two points, so the direction is added to the origin: from (1, 2, 3)
    // along (0, 0, 1) the second point is (1, 2, 4). A zero direction would put both points in one
    // place.
    builder->SetPoint2(part()->Points()->CreatePoint(
        {origin.X + direction.X, origin.Y + direction.Y, origin.Z + direction.Z}));
    // The axis does not stay tied to the two points it was made from.
    builder->SetAssociative(false);
    auto* feature = dynamic_cast<NXOpen::Features::DatumAxisFeature*>(builder->CommitFeature());
    builder->Destroy();
    return feature->DatumAxis()->Tag();
}

std::vector<tag_t> geometryTestC::facesOfType(tag_t body, int type) {
    uf_list_p_t faces = NULL_TAG;
    (void)UF_MODL_ask_body_faces(body, &faces);
    std::vector<tag_t> found;
    for (const tag_t face : nxQueries::takeListItems(faces)) {
        int faceType = 0;
        // A face whose type cannot be asked is left out as if it were of another type. A body
        // without a matching face gives an empty list.
        if (UF_MODL_ask_face_type(face, &faceType) == 0 && faceType == type) {
            found.push_back(face);
        }
    }
    return found;
}

// Works as facesOfType does, with the edge list and the edge types of NX, whose numbers are
// separate from those of the faces.
std::vector<tag_t> geometryTestC::edgesOfType(tag_t body, int type) {
    uf_list_p_t edges = NULL_TAG;
    (void)UF_MODL_ask_body_edges(body, &edges);
    std::vector<tag_t> found;
    for (const tag_t edge : nxQueries::takeListItems(edges)) {
        int edgeType = 0;
        if (UF_MODL_ask_edge_type(edge, &edgeType) == 0 && edgeType == type) {
            found.push_back(edge);
        }
    }
    return found;
}

int geometryTestC::countOfType(tag_t part, int type) {
    int count = 0;
    tag_t object = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, type, &object);
    // Each call takes the last object found and puts the next one in its place, until NULL_TAG
    // marks the end. With two objects the tag runs A, B, NULL_TAG and the count is 2, so the tag
    // must not be changed inside the loop.
    while (object != NULL_TAG) {
        ++count;
        (void)UF_OBJ_cycle_objs_in_part(part, type, &object);
    }
    return count;
}

} // namespace vormlibTest
