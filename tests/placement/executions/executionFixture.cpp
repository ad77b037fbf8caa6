// The models and calls of the execution tests (see executionFixture.h).
#include "executionFixture.h"

#include "placement/nxPlacementManager.h"

#include "proxies/matrixValue.h"

#include "link/resourceText.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Features/PrimitiveBuilders.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/ReferenceSet.h"
#include "NXOpen/Selection.h"
#include "NXOpen/Session.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "nxstandin/Script.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <cmath>

#include "kivocat/Driver.h"
#include "kivocat/StoreControl.h"

namespace placementTest {

namespace {

constexpr auto kWithin = NXOpen::SmartObject::UpdateOptionWithinModeling;

std::vector<tag_t> edgesOf(tag_t face) {
    uf_list_p_t list = NULL_TAG;
    (void)UF_MODL_ask_face_edges(face, &list);
    return pickFixtureC::takeList(list);
}

// A point of the edge: its first vertex, or for a closed edge the point at its start.
point3 edgePoint(tag_t edge) {
    double a[3] = {}, b[3] = {};
    int count = 0;
    (void)UF_MODL_ask_edge_verts(edge, a, b, &count);
    return {a[0], a[1], a[2]};
}

NXOpen::Part* boltPart(NXOpen::BasePart* base) {
    return dynamic_cast<NXOpen::Part*>(base);
}

void boltCylinder(NXOpen::Part* part) {
    auto* builder = part->Features()->CreateCylinderBuilder(nullptr);
    const NXOpen::Point3d at{0, 0, 0};
    builder->Axis()->SetPoint(part->Points()->CreatePoint(at));
    builder->Axis()->SetDirection(part->Directions()->CreateDirection(at, {0, 0, 1}, kWithin));
    builder->Diameter()->SetRightHandSide("10");
    builder->Height()->SetRightHandSide("30");
    (void)builder->CommitFeature();
    builder->Destroy();
}

void boltDatums(NXOpen::Part* part, bool withPlane = true) {
    addDatumAxis(part, {0, 0, 0}, {0, 0, 1}, "CP1_RA");
    if (!withPlane) {
        return;
    }
    auto* plane = part->Features()->CreateDatumPlaneBuilder(nullptr);
    plane->SetPointAndDirection(part->Points()->CreatePoint({0, 0, 0}),
                                part->Directions()->CreateDirection({0, 0, 0}, {0, 0, 1}, kWithin));
    auto* planeFeature = dynamic_cast<NXOpen::Features::DatumPlaneFeature*>(plane->CommitFeature());
    plane->Destroy();
    planeFeature->DatumPlane()->SetName("CP1_AP");
}

} // namespace

void addDatumAxis(NXOpen::BasePart* base, const point3& from, const point3& to,
                  const std::string& name) {
    NXOpen::Part* part = boltPart(base);
    auto* axis = part->Features()->CreateDatumAxisBuilder(nullptr);
    axis->SetType(NXOpen::Features::DatumAxisBuilder::TypesTwoPoints);
    axis->SetPoint1(part->Points()->CreatePoint({from[0], from[1], from[2]}));
    axis->SetPoint2(part->Points()->CreatePoint({to[0], to[1], to[2]}));
    axis->SetAssociative(false);
    auto* feature = dynamic_cast<NXOpen::Features::DatumAxisFeature*>(axis->CommitFeature());
    axis->Destroy();
    feature->DatumAxis()->SetName(name);
}

tag_t executionFixtureC::partOf(NXOpen::Assemblies::Component* component) {
    return dynamic_cast<NXOpen::BasePart*>(component->Prototype())->Tag();
}

std::string executionFixtureC::saveBeside(NXOpen::BasePart* part) {
    const std::string file = saveAndClose(part);
    delete NXOpen::Session::GetSession()->Parts()->SetDisplay(m_assembly, false, false);
    return file;
}

mzComVariantC frameAtHeight(double z) {
    matrixC4x4<double> frame = matrixC4x4<double>::identity();
    frame.m[3][2] = z;
    return KivoCadProxies::matrixToVariant(frame);
}

point3 axisOf(const std::array<double, 16>& t, int column) {
    return {t[static_cast<size_t>(column)], t[static_cast<size_t>(4 + column)],
            t[static_cast<size_t>(8 + column)]};
}

point3 originOf(const std::array<double, 16>& t) {
    return {t[3], t[7], t[11]};
}

void executionFixtureC::SetUp() {
    pickFixtureC::SetUp();
    NXOpen::BasePart* bolt = newPart("bolt.prt");
    boltCylinder(boltPart(bolt));
    boltDatums(boltPart(bolt));
    m_boltFile = saveAndClose(bolt);
    m_plateFile = makePlateFile();
    makeAssembly(m_plateFile, false);
}

void executionFixtureC::TearDown() {
    for (const uint64_t node : m_trees) {
        kivocat::testctl::releaseTree(node);
    }
    pickFixtureC::TearDown();
}

std::string executionFixtureC::makeConeFile(const std::string& name, double diameter, double height,
                                            double halfAngle) {
    NXOpen::BasePart* base = newPart(name);
    NXOpen::Part* part = boltPart(base);
    auto* builder = part->Features()->CreateConeBuilder(nullptr);
    builder->SetType(NXOpen::Features::ConeBuilder::TypesBaseDiameterHeightAndHalfAngle);
    const NXOpen::Point3d at{0, 0, 0};
    builder->Axis()->SetPoint(part->Points()->CreatePoint(at));
    builder->Axis()->SetDirection(part->Directions()->CreateDirection(at, {0, 0, 1}, kWithin));
    builder->BaseDiameter()->SetRightHandSide(std::to_string(diameter));
    builder->Height()->SetRightHandSide(std::to_string(height));
    builder->HalfAngle()->SetRightHandSide(std::to_string(halfAngle));
    (void)builder->CommitFeature();
    builder->Destroy();
    return saveBeside(base);
}

std::string executionFixtureC::makeSphereFile(const std::string& name, double diameter) {
    NXOpen::BasePart* base = newPart(name);
    NXOpen::Part* part = boltPart(base);
    auto* builder = part->Features()->CreateSphereBuilder(nullptr);
    builder->SetCenterPoint(part->Points()->CreatePoint({0, 0, 0}));
    builder->Diameter()->SetRightHandSide(std::to_string(diameter));
    (void)builder->CommitFeature();
    builder->Destroy();
    return saveBeside(base);
}

std::string executionFixtureC::makeBoltWithoutPlane() {
    NXOpen::BasePart* base = newPart("axisbolt.prt");
    boltCylinder(boltPart(base));
    boltDatums(boltPart(base), false);
    return saveBeside(base);
}

std::string executionFixtureC::makeBoltWithReferenceSet(const std::string& name) {
    NXOpen::BasePart* base = newPart("setbolt.prt");
    boltCylinder(boltPart(base));
    boltDatums(boltPart(base));
    tag_t body = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(base->Tag(), UF_solid_type, &body);
    NXOpen::ReferenceSet* model = base->CreateReferenceSet();
    model->SetName(name);
    model->AddObjectsToReferenceSet(
        {dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(body))});
    return saveBeside(base);
}

std::string executionFixtureC::makeFlexibleBolt() {
    NXOpen::BasePart* base = newPart("flexbolt.prt");
    boltDatums(boltPart(base));
    NXOpen::PartLoadStatus* status = nullptr;
    (void)base->ComponentAssembly()->AddComponent(m_boltFile, "", "SHAFT", {0, 0, 0}, {}, -1,
                                                  &status);
    delete status;
    return saveBeside(base);
}

void executionFixtureC::useInchAssembly() {
    m_assembly = NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
        m_folder->file("inchasm.prt").string(), NXOpen::BasePart::UnitsInches);
    // The millimetre plate where the millimetre assembly has it, 200 mm along X.
    m_plate = addComponent(m_plateFile, "PLATE", {200 / 25.4, 0, 0});
    m_assembly->ModelingViews()->WorkView()->SetRotationTranslationScale({}, {0, 0, 0}, 1.0);
}

NXOpen::Assemblies::Component* executionFixtureC::addComponent(const std::string& file,
                                                               const std::string& name,
                                                               const point3& at) {
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Assemblies::Component* added = m_assembly->ComponentAssembly()->AddComponent(
        file, "", name, {at[0], at[1], at[2]}, {}, -1, &status);
    delete status;
    return added;
}

void executionFixtureC::openOn(const std::string& neutral, const std::string& file) {
    const uint64_t node = kivocat::testctl::treeFromText(kivocat::fromUtf8(neutral));
    ASSERT_NE(node, 0U) << neutral;
    m_trees.push_back(node);
    kivocat::driver::openPlacement(
        {{u"MetaDocument", kivocat::driver::metaDocument(node)},
         {u"CadDocumentFileName", kivocat::fromUtf8(file.empty() ? m_boltFile : file)}});
}

KivoCadXchg::cadPlacementC
executionFixtureC::placement(const std::vector<std::pair<const char*, mzComVariantC>>& extra) {
    std::vector<std::pair<const char*, mzComVariantC>> values = {
        {"PointName", mzComVariantC(mzComStringC("P,CP1"))},
        {"DirectionName", mzComVariantC(mzComStringC("Z"))},
        {"DirectionNegative", mzComVariantC(1)},
        {"UnitBase", mzComVariantC(1.0)},
        {"ConnectionPointPositionInWorld",
         KivoCadProxies::matrixToVariant(matrixC4x4<double>::identity())}};
    for (const auto& value : extra) {
        bool replaced = false;
        for (auto& existing : values) {
            if (std::string(existing.first) == value.first) {
                existing.second = value.second;
                replaced = true;
            }
        }
        if (!replaced) {
            values.push_back(value);
        }
    }
    return placementWith(m_holder, values);
}

uint32_t executionFixtureC::execute(size_t strategy, KivoCadXchg::cadPlacementC& placement) {
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
    mzComStringC errors;
    const uint32_t result = manager->strategies().at(strategy)->Execute(placement, errors);
    m_errors = utf8(errors);
    return result;
}

void executionFixtureC::pick(tag_t object, const point3& cursor) {
    nxstandin::script::selectTagged(NXOpen::Selection::ResponseObjectSelected, {object}, cursor);
}

void executionFixtureC::ok(nxstandin::script::hookT hook) {
    nxstandin::script::selectTagged(NXOpen::Selection::ResponseOk, std::vector<tag_t>{}, {},
                                    std::move(hook));
}

tag_t executionFixtureC::rim(double z, NXOpen::Assemblies::Component* in) const {
    for (const tag_t edge : edgesOf(holeFace(m_platePart, 50, 50))) {
        if (std::fabs(edgePoint(edge)[2] - z) < 1e-9) {
            return occurrenceIn(in != nullptr ? in : m_plate, edge);
        }
    }
    ADD_FAILURE() << "no rim at " << z;
    return NULL_TAG;
}

tag_t executionFixtureC::straightEdge(double y) const {
    for (const tag_t edge : edgesOf(topFace(m_platePart))) {
        int type = 0;
        (void)UF_MODL_ask_edge_type(edge, &type);
        double a[3] = {}, b[3] = {};
        int count = 0;
        (void)UF_MODL_ask_edge_verts(edge, a, b, &count);
        if (type == UF_MODL_LINEAR_EDGE && std::fabs(a[1] - y) < 1e-9 &&
            std::fabs(b[1] - y) < 1e-9) {
            return occurrenceIn(m_plate, edge);
        }
    }
    ADD_FAILURE() << "no straight edge at y " << y;
    return NULL_TAG;
}

std::vector<tag_t> executionFixtureC::edgesOfFace(tag_t face) {
    return edgesOf(face);
}

tag_t executionFixtureC::faceOfType(tag_t part, int type) {
    tag_t body = NULL_TAG;
    (void)UF_OBJ_cycle_objs_in_part(part, UF_solid_type, &body);
    uf_list_p_t list = NULL_TAG;
    (void)UF_MODL_ask_body_faces(body, &list);
    for (const tag_t face : takeList(list)) {
        int faceType = 0;
        (void)UF_MODL_ask_face_type(face, &faceType);
        if (faceType == type) {
            return face;
        }
    }
    return NULL_TAG;
}

tag_t executionFixtureC::plateTop() const {
    return occurrenceIn(m_plate, topFace(m_platePart));
}

std::vector<nxstandin::inspect::componentInfoC> executionFixtureC::bolts() const {
    return componentsOf(m_boltFile);
}

std::vector<nxstandin::inspect::componentInfoC>
executionFixtureC::componentsOf(const std::string& file) const {
    std::vector<nxstandin::inspect::componentInfoC> found;
    for (const auto& component : nxstandin::inspect::components(m_assembly->Tag())) {
        if (component.file == file) {
            found.push_back(component);
        }
    }
    return found;
}

std::vector<nxstandin::inspect::constraintInfoC> executionFixtureC::constraints() const {
    std::vector<nxstandin::inspect::constraintInfoC> found;
    for (const auto& constraint : nxstandin::inspect::constraints(m_assembly->Tag())) {
        if (constraint.type != 3) { // the fix constraints NX keeps
            found.push_back(constraint);
        }
    }
    return found;
}

std::vector<std::string> executionFixtureC::infoBoxes() {
    std::vector<std::string> texts;
    for (const auto& box : nxstandin::inspect::messageBoxes()) {
        texts.push_back(box.message);
    }
    return texts;
}

std::string executionFixtureC::textOf(const char* key) {
    return utf8(KivoCadComm::translateResourceText(mzComStringC(key)));
}

} // namespace placementTest
