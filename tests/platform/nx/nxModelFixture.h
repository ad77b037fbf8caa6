// The fixture of the NX stand-in's modelling tests: a fresh metric work part, and the steps a
// caller takes to model in it (curves, sketches, sections, extrude and revolve builders),
// written once so each test reads as the modelling it proves.
#pragma once

#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Expression.h"
#include "NXOpen/Features/ExtrudeBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "nxstandin/TestQueries.h"
#include "uf_csys.h"
#include "uf_curve.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using Boolean = NXOpen::GeometricUtilities::BooleanOperation;

// What an extrude is made of; the defaults give a new body from 0 to 10 along +Z.
/* The volume of holedBlock's body. */
inline constexpr double kHoledBlockVolume = 8000 - 250 * std::numbers::pi;

struct extrudeC {
    std::vector<NXOpen::Curve*> curves; // a dumb-curve rule, or
    NXOpen::Sketch* sketch = nullptr;   // a feature-curve rule over the sketch's feature
    std::string start = "0";
    std::string end = "10";
    NXOpen::Vector3d direction{0, 0, 1};
    Boolean::BooleanType boolean = Boolean::BooleanTypeCreate;
    std::vector<NXOpen::Body*> targets;
    double draftAngle = 0.0; // degrees, from the start limit
};

/* A new list of the tags, in order; the caller deletes it with UF_MODL_delete_list. */
inline uf_list_p_t listOf(const std::vector<tag_t>& items) {
    uf_list_p_t list = NULL_TAG;
    EXPECT_EQ(UF_MODL_create_list(&list), 0);
    for (tag_t item : items) {
        EXPECT_EQ(UF_MODL_put_list_item(list, item), 0);
    }
    return list;
}

/* Destroys a builder when the scope ends, also when its commit throws. */
template <class B> struct destroyAtExitC {
    B* builder;
    ~destroyAtExitC() { builder->Destroy(); }
};

class nxModelTest : public nxSessionTest {
protected:
    void SetUp() override {
        nxSessionTest::SetUp();
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        m_part = dynamic_cast<NXOpen::Part*>(
            parts->NewBase(file("model.prt"), NXOpen::BasePart::UnitsMillimeters));
        ASSERT_NE(m_part, nullptr);
    }

    NXOpen::Part* part() const { return m_part; }

    std::vector<NXOpen::Curve*> rectangle(double x0, double y0, double x1, double y1, double z) {
        const NXOpen::Point3d corners[4] = {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
        std::vector<NXOpen::Curve*> lines;
        for (int i = 0; i < 4; ++i) {
            lines.push_back(m_part->Curves()->CreateLine(corners[i], corners[(i + 1) % 4]));
        }
        return lines;
    }

    /* A full circle in the plane through center normal to Z (through the C interface). */
    NXOpen::Curve* circle(const NXOpen::Point3d& center, double radius) {
        const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        tag_t matrix = NULL_TAG;
        EXPECT_EQ(UF_CSYS_create_matrix(identity, &matrix), 0);
        UF_CURVE_arc_t arc{matrix, 0.0, 2 * M_PI, {center.X, center.Y, center.Z}, radius};
        tag_t curve = NULL_TAG;
        EXPECT_EQ(UF_CURVE_create_arc(&arc, &curve), 0);
        return dynamic_cast<NXOpen::Curve*>(NXOpen::NXObjectManager::Get(curve));
    }

    /* A sketch of the curves on the plane of the absolute axes through origin. */
    NXOpen::Sketch* sketchAt(const NXOpen::Point3d& origin,
                             const std::vector<NXOpen::Curve*>& curves) {
        NXOpen::CartesianCoordinateSystem* csys =
            m_part->CoordinateSystems()->CreateCoordinateSystem(origin, NXOpen::Matrix3x3{}, false);
        NXOpen::SketchInPlaceBuilder* builder =
            m_part->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
        builder->SetPlaneOption(0);
        builder->SetCsystem(csys);
        return finishSketch(builder, curves);
    }

    /* A sketch of the curves on a planar face (or datum plane), X along +X, origin dropped
       from the point onto the face's plane. */
    NXOpen::Sketch* sketchOn(NXOpen::NXObject* plane, const NXOpen::Point3d& origin,
                             const std::vector<NXOpen::Curve*>& curves) {
        NXOpen::SketchInPlaceBuilder* builder =
            m_part->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
        builder->SetPlaneOption(1);
        builder->SetPlaneReference(plane);
        builder->SetAxisReference(m_part->Directions()->CreateDirection(
            origin, {1, 0, 0}, NXOpen::SmartObject::UpdateOptionWithinModeling));
        builder->SetSketchOrigin(m_part->Points()->CreatePoint(origin));
        return finishSketch(builder, curves);
    }

    /* A section holding one rule: the sketch's curves, or the curves themselves. */
    NXOpen::Section* section(NXOpen::Sketch* sketch, const std::vector<NXOpen::Curve*>& curves) {
        NXOpen::Section* made = m_part->Sections()->CreateSection();
        NXOpen::SelectionIntentRule* rule =
            sketch ? m_part->ScRuleFactory()->CreateRuleCurveFeature({sketch->Feature()})
                   : m_part->ScRuleFactory()->CreateRuleCurveDumb(curves);
        made->AddToSection({rule}, nullptr, nullptr, nullptr, {}, NXOpen::Section::ModeCreate,
                           false);
        return made;
    }

    /* Commits an extrude (the builder is destroyed either way; a refused commit throws). */
    NXOpen::Features::Feature* extrude(const extrudeC& extrusion) {
        NXOpen::Features::ExtrudeBuilder* builder =
            m_part->Features()->CreateExtrudeBuilder(nullptr);
        NXOpen::Section* profile = section(extrusion.sketch, extrusion.curves);
        builder->SetSection(profile);
        builder->SetDirection(m_part->Directions()->CreateDirection(
            {0, 0, 0}, extrusion.direction, NXOpen::SmartObject::UpdateOptionWithinModeling));
        builder->Limits()->StartExtend()->Value()->SetRightHandSide(extrusion.start);
        builder->Limits()->EndExtend()->Value()->SetRightHandSide(extrusion.end);
        if (extrusion.draftAngle != 0.0) {
            builder->Draft()->SetDraftOption(
                NXOpen::GeometricUtilities::SimpleDraft::SimpleDraftTypeSimpleFromStart);
            builder->Draft()->FrontDraftAngle()->SetRightHandSide(
                std::to_string(extrusion.draftAngle));
        }
        builder->BooleanOperation()->SetType(extrusion.boolean);
        builder->BooleanOperation()->SetTargetBodies(extrusion.targets);
        return commitAndDestroy(builder, profile);
    }

    /* Commits a revolve of the curves about the axis through the origin from 0 to end degrees
       (the builder is destroyed either way; a refused commit throws). */
    NXOpen::Features::Feature* revolve(const std::vector<NXOpen::Curve*>& curves,
                                       const NXOpen::Vector3d& axis, const std::string& end) {
        NXOpen::Features::RevolveBuilder* builder =
            m_part->Features()->CreateRevolveBuilder(nullptr);
        NXOpen::Section* made = section(nullptr, curves);
        builder->SetSection(made);
        NXOpen::Direction* along = m_part->Directions()->CreateDirection(
            {0, 0, 0}, axis, NXOpen::SmartObject::UpdateOptionWithinModeling);
        builder->SetAxis(m_part->Axes()->CreateAxis(
            nullptr, along, NXOpen::SmartObject::UpdateOptionWithinModeling));
        builder->Limits()->EndExtend()->Value()->SetRightHandSide(end);
        return commitAndDestroy(builder, made);
    }

    /* The helpers model in target (made the work part) from now on. */
    void modelIn(NXOpen::Part* target) {
        NXOpen::Session::GetSession()->Parts()->SetWork(target);
        m_part = target;
    }

    template <class B>
    NXOpen::Features::Feature* commitAndDestroy(B* builder, NXOpen::Section* profile) {
        struct destroyC {
            B* builder;
            NXOpen::Section* profile;
            ~destroyC() {
                builder->Destroy();
                profile->Destroy();
            }
        } destroy{builder, profile};
        return builder->CommitFeature();
    }

    /* The 40 x 20 x 10 block with a diameter 10 hole through it at (20, 10); answers the
       body. */
    tag_t holedBlock() {
        nxstandin::testctl::makeBlock(m_part->Tag(), 40, 20, 10);
        cutThroughHole();
        return firstBody()->Tag();
    }

    /* Cuts a diameter 10 hole at (20, 10) through the first body, 10 high from z = 0; answers
       the cut. */
    NXOpen::Features::Feature* cutThroughHole() {
        extrudeC hole;
        hole.curves = {circle({20, 10, 0}, 5.0)};
        hole.start = "-1";
        hole.end = "11";
        hole.boolean = Boolean::BooleanTypeSubtract;
        hole.targets = {firstBody()};
        return extrude(hole);
    }

    /* The only body of the part's inspection. */
    nxstandin::inspect::bodyInfoC onlyBody() const {
        std::vector<nxstandin::inspect::bodyInfoC> bodies =
            nxstandin::inspect::bodies(m_part->Tag());
        EXPECT_EQ(bodies.size(), 1u);
        return bodies.empty() ? nxstandin::inspect::bodyInfoC{} : bodies.front();
    }

    /* The part's first body (a part without one throws, failing the test). */
    NXOpen::Body* firstBody() const { return m_part->Bodies()->ToArray().at(0); }

    struct faceDataT {
        int type = 0;
        double point[3] = {};
        double dir[3] = {};
        double box[6] = {};
        double radius = 0;
        double radData = 0;
        int normDir = 0;
    };

    /* The faces of the body for which accept(face data) is true. */
    std::vector<NXOpen::Face*> facesWhere(NXOpen::Body* body,
                                          const std::function<bool(const faceDataT&)>& accept);

    static faceDataT faceData(tag_t face) {
        faceDataT d;
        EXPECT_EQ(UF_MODL_ask_face_data(face, &d.type, d.point, d.dir, d.box, &d.radius, &d.radData,
                                        &d.normDir),
                  0);
        return d;
    }

private:
    NXOpen::Sketch* finishSketch(NXOpen::SketchInPlaceBuilder* builder,
                                 const std::vector<NXOpen::Curve*>& curves) {
        auto* sketch = dynamic_cast<NXOpen::Sketch*>(builder->Commit());
        builder->Destroy();
        EXPECT_NE(sketch, nullptr);
        sketch->Activate(NXOpen::Sketch::ViewReorientFalse);
        for (NXOpen::Curve* curve : curves) {
            sketch->AddGeometry(curve, NXOpen::Sketch::InferConstraintsOptionInferNoConstraints);
        }
        sketch->Deactivate(NXOpen::Sketch::ViewReorientFalse, NXOpen::Sketch::UpdateLevelModel);
        return sketch;
    }

    NXOpen::Part* m_part = nullptr;
};

inline std::vector<NXOpen::Face*>
nxModelTest::facesWhere(NXOpen::Body* body, const std::function<bool(const faceDataT&)>& accept) {
    std::vector<NXOpen::Face*> found;
    for (NXOpen::Face* face : body->GetFaces()) {
        if (accept(faceData(face->Tag()))) {
            found.push_back(face);
        }
    }
    return found;
}
