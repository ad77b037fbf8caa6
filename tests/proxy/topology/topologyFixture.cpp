// The topology tests' fixture (see topologyFixture.h).
#include "topologyFixture.h"

#include "proxy/topology/NXGeometryItemC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Body.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/HolePackageBuilder.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/GeometricUtilities/BooleanOperation.h"
#include "NXOpen/GeometricUtilities/ProjectionOptions.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <cmath>
#include <cstdio>

#include "nxQueries.h"

namespace topologyTest {

using KivoCadProxies::UGNX::NXGeometryItemC;

namespace {

constexpr NXOpen::SmartObject::UpdateOption kWithin =
    NXOpen::SmartObject::UpdateOptionWithinModeling;

// The builders below work on whatever part is the work part at the time. The cast gives null if
// there is none or if it is not a Part.
NXOpen::Part* workPartObject() {
    return dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->BaseWork());
}

std::string number(double value) {
    // Rounding first removes noise such as 1e-12. A tiny negative value then becomes -0, which
    // equals 0.0 and is replaced by it, so the text reads "0" and not "-0". The format keeps nine
    // significant digits, so 123.4567891 is written as 123.456789.
    const double rounded = std::round(value * 1e9) / 1e9;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", rounded == 0.0 ? 0.0 : rounded);
    return buffer;
}

} // namespace

void topologyTestC::SetUp() {
    // The base fixture goes first, because making the part needs the session and the file names it
    // provides.
    rootFixtureC::SetUp();
    // occurrenceInAssembly loads the part again by this same file name, so the two have to change
    // together.
    m_part = newWorkPart("topology.prt");
}

tag_t topologyTestC::newWorkPart(const std::string& name) {
    NXOpen::BasePart* made = NXOpen::Session::GetSession()->Parts()->NewBase(
        file(name), NXOpen::BasePart::UnitsMillimeters);
    return made->Tag();
}

// The answer is the first body of the part, which is the new block as long as the part held no
// body before.
tag_t topologyTestC::block(double lx, double ly, double lz) {
    nxstandin::testctl::makeBlock(m_part, lx, ly, lz);
    return firstBody(m_part);
}

// Makes the hole as a general hole subtracted from the first body of m_part, so a body has to
// exist already. The work part must still be m_part, since the builder, point and direction are
// made in the work part.
void topologyTestC::drill(const NXOpen::Point3d& at, const NXOpen::Vector3d& along, double diameter,
                          double depth, double sinkDiameter, double sinkAngle) {
    using Hole = NXOpen::Features::HolePackageBuilder;
    NXOpen::Part* work = workPartObject();
    Hole* builder = work->Features()->CreateHolePackageBuilder(nullptr);
    builder->SetType(Hole::TypesGeneralHole);
    builder->GeneralTipAngle()->SetRightHandSide("0");
    // The countersunk and simple forms have separate diameter and depth expressions, so each
    // branch fills in its own set. The default sinkDiameter of 0 selects the simple form.
    if (sinkDiameter > 0.0) {
        builder->SetGeneralHoleForm(Hole::HoleFormsCountersunk);
        // Expressions take text. std::to_string writes six decimals, so 6.5 becomes "6.500000" and
        // anything finer than a millionth is lost.
        builder->GeneralCountersinkDiameter()->SetRightHandSide(std::to_string(sinkDiameter));
        builder->GeneralCountersinkAngle()->SetRightHandSide(std::to_string(sinkAngle));
        builder->GeneralCountersinkHoleDiameter()->SetRightHandSide(std::to_string(diameter));
        builder->GeneralCountersinkHoleDepth()->SetRightHandSide(std::to_string(depth));
    } else {
        builder->SetGeneralHoleForm(Hole::HoleFormsSimple);
        builder->GeneralSimpleHoleDiameter()->SetRightHandSide(std::to_string(diameter));
        builder->GeneralSimpleHoleDepth()->SetRightHandSide(std::to_string(depth));
    }
    builder->BooleanOperation()->SetType(
        NXOpen::GeometricUtilities::BooleanOperation::BooleanTypeSubtract);
    auto* body = dynamic_cast<NXOpen::Body*>(NXOpen::NXObjectManager::Get(firstBody(m_part)));
    builder->BooleanOperation()->SetTargetBodies({body});
    builder->ProjectionOptions()->SetProjectDirectionMethod(
        NXOpen::GeometricUtilities::ProjectionOptions::DirectionTypeAlongVector);
    builder->ProjectionOptions()->SetProjectVector(
        work->Directions()->CreateDirection(at, along, kWithin));
    NXOpen::Point* point = work->Points()->CreatePoint(at);
    // The hole's position is a section, so the point cannot be passed directly; it is wrapped in a
    // curve rule first.
    builder->HolePosition()->AddToSection(
        {work->ScRuleFactory()->CreateRuleCurveDumbFromPoints({point})}, nullptr, nullptr, nullptr,
        {0, 0, 0}, NXOpen::Section::ModeCreate, false);
    // A fatal check is possible here because drill returns nothing. It leaves drill alone and not
    // the calling test, which carries on after the failure.
    ASSERT_NE(builder->CommitFeature(), nullptr);
    builder->Destroy();
}

tag_t topologyTestC::cylinder(const NXOpen::Point3d& at, const NXOpen::Vector3d& along,
                              double diameter, double height) {
    NXOpen::Part* work = workPartObject();
    auto* builder = work->Features()->CreateCylinderBuilder(nullptr);
    builder->Axis()->SetPoint(work->Points()->CreatePoint(at));
    builder->Axis()->SetDirection(work->Directions()->CreateDirection(at, along, kWithin));
    builder->Diameter()->SetRightHandSide(std::to_string(diameter));
    builder->Height()->SetRightHandSide(std::to_string(height));
    NXOpen::Features::Feature* feature = builder->CommitFeature();
    builder->Destroy();
    // The bodies are read from the committed feature, which outlives the builder. A feature
    // without bodies gives NULL_TAG, so callers can test for it.
    const std::vector<NXOpen::Body*> bodies = feature->GetBodies();
    return bodies.empty() ? NULL_TAG : bodies.back()->Tag();
}

// Works like cylinder, with a centre point in place of an axis, and also answers NULL_TAG when the
// feature has no body.
tag_t topologyTestC::sphere(const NXOpen::Point3d& centre, double diameter) {
    NXOpen::Part* work = workPartObject();
    auto* builder = work->Features()->CreateSphereBuilder(nullptr);
    builder->SetCenterPoint(work->Points()->CreatePoint(centre));
    builder->Diameter()->SetRightHandSide(std::to_string(diameter));
    NXOpen::Features::Feature* feature = builder->CommitFeature();
    builder->Destroy();
    const std::vector<NXOpen::Body*> bodies = feature->GetBodies();
    return bodies.empty() ? NULL_TAG : bodies.back()->Tag();
}

tag_t topologyTestC::occurrenceInAssembly(tag_t prototype) {
    auto* child = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(m_part));
    // The component is added from the file on disk, so the part with its geometry has to be saved
    // first. The save status belongs to the caller and is deleted at once.
    delete child->Save(false, false);
    // m_part is not changed here: part() and block() still refer to the child part after the
    // assembly has become the work part.
    const tag_t assembly = newWorkPart("assembly.prt");
    EXPECT_EQ(UF_PART_set_display_part(assembly), 0);
    EXPECT_EQ(UF_ASSEM_set_work_part(assembly), 0);
    auto* assemblyPart = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(assembly));
    NXOpen::PartLoadStatus* status = nullptr;
    // The offset of 100 in x makes coordinates seen through the component differ from the part's
    // own, so tests can tell the two apart.
    NXOpen::Assemblies::Component* component = assemblyPart->ComponentAssembly()->AddComponent(
        file("topology.prt"), "", "CHILD", {100, 0, 0}, {}, -1, &status);
    // Deleted before the component is checked, so the status is freed on both paths.
    delete status;
    if (component == nullptr) {
        // The function returns a value, so the fatal assertions cannot be used; the failure is
        // recorded and NULL_TAG returned instead.
        ADD_FAILURE() << "no component";
        return NULL_TAG;
    }
    NXOpen::NXObject* occurrence = component->FindOccurrence(
        dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(prototype)));
    return occurrence != nullptr ? occurrence->Tag() : NULL_TAG;
}

tag_t topologyTestC::firstBody(tag_t part) {
    // Starting the cycle from NULL_TAG asks for the first object of the type. With no body in the
    // part the result stays NULL_TAG.
    tag_t body = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &body);
    return body;
}

std::vector<tag_t> topologyTestC::bodyFaces(tag_t body) {
    uf_list_p_t faces = NULL_TAG;
    (void)UF_MODL_ask_body_faces(body, &faces);
    return nxQueries::takeListItems(faces);
}

std::vector<tag_t> topologyTestC::bodyEdges(tag_t body) {
    uf_list_p_t edges = NULL_TAG;
    (void)UF_MODL_ask_body_edges(body, &edges);
    return nxQueries::takeListItems(edges);
}

std::vector<tag_t> topologyTestC::facesOfType(tag_t body, int type) {
    std::vector<tag_t> found;
    for (const tag_t face : bodyFaces(body)) {
        int faceType = 0;
        // A face whose type cannot be read is left out, so a shorter list than expected may also
        // mean a failed query. edgesOfType does the same for edges.
        if (UF_MODL_ask_face_type(face, &faceType) == 0 && faceType == type) {
            found.push_back(face);
        }
    }
    return found;
}

std::vector<tag_t> topologyTestC::edgesOfType(tag_t body, int type) {
    std::vector<tag_t> found;
    for (const tag_t edge : bodyEdges(body)) {
        int edgeType = 0;
        if (UF_MODL_ask_edge_type(edge, &edgeType) == 0 && edgeType == type) {
            found.push_back(edge);
        }
    }
    return found;
}

ProxyPtrT<cadFaceC> topologyTestC::faceProxy(tag_t face) {
    const ProxyPtrT<cadGeometryItemC> item = NXGeometryItemC::createGeometryItem(face);
    // The factory answers the general item type. A tag that is not a face fails the cast and gives
    // an empty pointer, not an exception.
    return ProxyPtrT<cadFaceC>(dynamic_cast<cadFaceC*>(item.get()));
}

ProxyPtrT<cadEdgeC> topologyTestC::edgeProxy(tag_t edge) {
    const ProxyPtrT<cadGeometryItemC> item = NXGeometryItemC::createGeometryItem(edge);
    return ProxyPtrT<cadEdgeC>(dynamic_cast<cadEdgeC*>(item.get()));
}

std::string text(const vec3d& v) {
    // Fixed text makes vectors easy to compare in expectations: (1, 0, -2.5) becomes "1 0 -2.5".
    return number(v.x) + " " + number(v.y) + " " + number(v.z);
}

std::string text(const mzComStringC& value) {
    return value.toUtf8();
}

double distance(const vec3d& a, const vec3d& b) {
    const vec3d d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace topologyTest
