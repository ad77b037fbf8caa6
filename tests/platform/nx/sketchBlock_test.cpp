// A block as a primitive builder makes it: a datum plane through a point, a sketch on it with a
// rectangle of four lines centred on the point by midpoint constraints and sized by two
// dimensions bound to part expressions, extruded to a third expression. Changing the expressions
// places the rectangle again at the next update; a sketch without that pattern solves nothing.
#include "nxModelFixture.h"

#include "NXOpen/Preferences.h"
#include "uf_modl_feat.h"
#include "uf_part.h"

namespace {

using SketchT = NXOpen::Sketch;

SketchT::ConstraintGeometry geometry(NXOpen::NXObject* object) {
    SketchT::ConstraintGeometry g;
    g.Geometry = object;
    g.PointType = 0;
    return g;
}

SketchT::DimensionGeometry end(NXOpen::NXObject* line, int assoc) {
    SketchT::DimensionGeometry g;
    g.Geometry = line;
    g.AssocType = assoc;
    return g;
}

} // namespace

class sketchBlock : public nxModelTest {
protected:
    void SetUp() override {
        nxModelTest::SetUp();
        auto* expressions = part()->Expressions();
        m_width = expressions->CreateExpression("Number", "W=40");
        m_length = expressions->CreateExpression("Number", "L=20");
        expressions->CreateExpression("Number", "H=10");
    }

    /* The block about centre, its rectangle's constraints and dimensions given when full;
       answers the extrude. */
    NXOpen::Features::Feature* block(const NXOpen::Point3d& centre, bool full) {
        const auto update = NXOpen::SmartObject::UpdateOptionWithinModeling;
        NXOpen::Point* p = part()->Points()->CreatePoint(centre);
        NXOpen::Direction* dx = part()->Directions()->CreateDirection({0, 0, 0}, {1, 0, 0}, update);
        NXOpen::Direction* dz = part()->Directions()->CreateDirection({0, 0, 0}, {0, 0, 1}, update);
        NXOpen::Plane* plane = part()->Planes()->CreatePlane(centre, {1, 0, 0}, update);
        plane->SetMethod(NXOpen::Plane::MethodTypePointDirection);
        plane->SetGeometry({p, dz});
        plane->Evaluate();

        NXOpen::SketchInPlaceBuilder* builder =
            part()->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
        builder->SetPlaneOption(1);
        builder->SetPlaneReference(plane);
        builder->SetOriginOptionInfer(1);
        builder->SetAxisReference(dx);
        builder->SetSketchOrigin(p);
        NXOpen::Preferences::SessionSketch* preferences =
            NXOpen::Session::GetSession()->Preferences()->Sketch();
        preferences->SetCreateInferredConstraints(false);
        preferences->SetContinuousAutoDimensioning(false);
        preferences->SetDimensionLabel(0);
        auto* sketch = dynamic_cast<SketchT*>(builder->Commit());
        builder->Destroy();
        sketch->Activate(SketchT::ViewReorientFalse);

        NXOpen::Matrix3x3 frame = sketch->Orientation();
        NXOpen::Point3d o = sketch->Origin();
        double w = m_width->Value();
        double l = m_length->Value();
        auto corner = [&](double u, double v) {
            return NXOpen::Point3d{o.X + u * frame.Xx + v * frame.Yx,
                                   o.Y + u * frame.Xy + v * frame.Yy,
                                   o.Z + u * frame.Xz + v * frame.Yz};
        };
        const NXOpen::Point3d c[4] = {corner(-w / 2, -l / 2), corner(w / 2, -l / 2),
                                      corner(w / 2, l / 2), corner(-w / 2, l / 2)};
        std::vector<NXOpen::Line*> lines;
        for (int i = 0; i < 4; ++i) {
            lines.push_back(part()->Curves()->CreateLine(c[i], c[(i + 1) % 4]));
            sketch->AddGeometry(lines.back(),
                                SketchT::InferConstraintsOptionInferCoincidentConstraints);
        }
        sketch->CreatePerpendicularConstraint(geometry(lines[0]), geometry(lines[1]));
        sketch->CreatePerpendicularConstraint(geometry(lines[1]), geometry(lines[2]));
        sketch->CreatePerpendicularConstraint(geometry(lines[3]), geometry(lines[0]));
        if (full) {
            sketch->CreateMidpointConstraint(geometry(lines[0]), geometry(p));
            sketch->CreateMidpointConstraint(geometry(lines[1]), geometry(p));
        }
        sketch->CreateDimension(SketchT::ConstraintTypeParallelDim, end(lines[0], 1),
                                end(lines[0], 2), c[1], m_width,
                                SketchT::DimensionOptionCreateAsDriving);
        sketch->CreateDimension(SketchT::ConstraintTypeParallelDim, end(lines[1], 1),
                                end(lines[1], 2), c[3], m_length,
                                SketchT::DimensionOptionCreateAsDriving);
        sketch->Deactivate(SketchT::ViewReorientFalse, SketchT::UpdateLevelModel);

        extrudeC extrusion;
        extrusion.sketch = sketch;
        extrusion.end = "H";
        return extrude(extrusion);
    }

    /* Sets an expression's right-hand side and updates the part. */
    void set(const char* name, const char* rhs) {
        part()->Expressions()->FindObject(name)->SetRightHandSide(rhs);
        ASSERT_EQ(UF_MODL_update(), 0);
    }

    void expectBox(const std::array<double, 6>& box) {
        nxstandin::inspect::bodyInfoC body = onlyBody();
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_NEAR(body.box[i], box[i], 1e-6) << "box value " << i;
        }
    }

    NXOpen::Expression* m_width = nullptr;
    NXOpen::Expression* m_length = nullptr;
};

TEST_F(sketchBlock, theRectangleFollowsItsDimensionsAboutTheCentre) {
    block({5, 5, 0}, true);
    EXPECT_NEAR(onlyBody().volume, 8000.0, 1e-6);
    expectBox({-15, -5, 0, 25, 15, 10});
    NXOpen::Preferences::SessionSketch* preferences =
        NXOpen::Session::GetSession()->Preferences()->Sketch();
    EXPECT_FALSE(preferences->CreateInferredConstraints());
    EXPECT_FALSE(preferences->ContinuousAutoDimensioning());
    EXPECT_EQ(preferences->DimensionLabel(), 0);

    set("W", "50");
    EXPECT_NEAR(onlyBody().volume, 10000.0, 1e-6);
    expectBox({-20, -5, 0, 30, 15, 10});
    set("L", "W/2+5"); // 30
    set("H", "2");
    EXPECT_NEAR(onlyBody().volume, 3000.0, 1e-6);
    expectBox({-20, -10, 0, 30, 20, 2});

    // The part file keeps the constraints and dimensions: after a reopen the block still follows.
    delete part()->Save(false, false);
    std::string path = part()->FullPath().str();
    ASSERT_EQ(UF_PART_close(part()->Tag(), 1, 1), 0);
    auto* reopened = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(path, nullptr));
    ASSERT_NE(reopened, nullptr);
    modelIn(reopened);
    set("W", "10"); // L = W/2 + 5 follows: 10
    EXPECT_NEAR(onlyBody().volume, 200.0, 1e-6);
    expectBox({0, 0, 0, 10, 10, 2});
}

TEST_F(sketchBlock, aSketchWithoutTheBlockPatternKeepsItsCurves) {
    block({0, 0, 0}, false); // no midpoint constraints: nothing centres the rectangle
    set("W", "50");
    EXPECT_NEAR(onlyBody().volume, 8000.0, 1e-6) << "the dimensions are kept, not solved";
    expectBox({-20, -10, 0, 20, 10, 10});
}

TEST_F(sketchBlock, refusedConstraintsAndDimensions) {
    NXOpen::SketchInPlaceBuilder* builder =
        part()->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
    builder->SetPlaneOption(0);
    builder->SetCsystem(
        part()->CoordinateSystems()->CreateCoordinateSystem({0, 0, 0}, NXOpen::Matrix3x3{}, false));
    auto* sketch = dynamic_cast<SketchT*>(builder->Commit());
    builder->Destroy();
    NXOpen::Line* line = part()->Curves()->CreateLine({0, 0, 0}, {10, 0, 0});
    EXPECT_EQ(
        codeOf([&] { sketch->CreatePerpendicularConstraint(geometry(line), geometry(nullptr)); }),
        NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(codeOf([&] {
                  sketch->CreateDimension(static_cast<SketchT::ConstraintType>(3), end(line, 1),
                                          end(line, 2), {0, 0, 0}, m_width,
                                          SketchT::DimensionOptionCreateAsDriving);
              }),
              NX_ERR_INVALID_ARGUMENT)
        << "another dimension type";
    EXPECT_EQ(codeOf([&] {
                  sketch->CreateDimension(SketchT::ConstraintTypeParallelDim, end(line, 1),
                                          end(line, 2), {0, 0, 0}, nullptr,
                                          SketchT::DimensionOptionCreateAsDriving);
              }),
              NX_ERR_INVALID_ARGUMENT)
        << "no expression";
}
