// The fixture of the NX stand-in's assembly tests: the modelling fixture's work part is the
// assembly; child parts are made in their own files (blocks, datums named as connection points),
// added as components, and read back through the occurrence transforms of the C interface.
#pragma once

#include "nxModelFixture.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Positioning/Constraint.h"
#include "uf_assem.h"
#include "uf_obj.h"

#include <array>
#include <string>

using NXOpen::Assemblies::Component;
using NXOpen::Positioning::Constraint;

// A placement as the C interface answers it: the axes and the origin in the assembly.
struct transformC {
    double t[4][4] = {};
    std::array<double, 3> axis(int i) const { return {t[0][i], t[1][i], t[2][i]}; }
    std::array<double, 3> origin() const { return {t[0][3], t[1][3], t[2][3]}; }
    std::array<double, 3> apply(const std::array<double, 3>& p) const {
        std::array<double, 3> out{};
        for (int r = 0; r < 3; ++r) {
            out[r] = t[r][0] * p[0] + t[r][1] * p[1] + t[r][2] * p[2] + t[r][3];
        }
        return out;
    }
};

inline NXOpen::Matrix3x3 rotationAboutZ(double degrees) {
    double c = std::cos(degrees * M_PI / 180);
    double s = std::sin(degrees * M_PI / 180);
    return {c, s, 0, -s, c, 0, 0, 0, 1};
}

inline NXOpen::Matrix3x3 rotationAboutX(double degrees) {
    double c = std::cos(degrees * M_PI / 180);
    double s = std::sin(degrees * M_PI / 180);
    return {1, 0, 0, 0, c, s, 0, -s, c};
}

class nxAssemblyTest : public nxModelTest {
protected:
    NXOpen::Assemblies::ComponentAssembly* assembly() { return part()->ComponentAssembly(); }
    NXOpen::Positioning::ComponentPositioner* positioner() { return assembly()->Positioner(); }

    /* A new part of its own file. */
    NXOpen::Part* newPart(const std::string& name) {
        NXOpen::PartCollection* parts = NXOpen::Session::GetSession()->Parts();
        return dynamic_cast<NXOpen::Part*>(
            parts->NewBase(file(name), NXOpen::BasePart::UnitsMillimeters));
    }

    NXOpen::DatumAxis* datumAxis(NXOpen::Part* in, const std::string& name,
                                 const NXOpen::Point3d& origin, const NXOpen::Vector3d& direction) {
        auto* builder = in->Features()->CreateDatumAxisBuilder(nullptr);
        builder->SetType(NXOpen::Features::DatumAxisBuilder::TypesTwoPoints);
        builder->SetPoint1(in->Points()->CreatePoint(origin));
        builder->SetPoint2(in->Points()->CreatePoint(
            {origin.X + direction.X, origin.Y + direction.Y, origin.Z + direction.Z}));
        builder->SetAssociative(false);
        auto* feature = dynamic_cast<NXOpen::Features::DatumAxisFeature*>(builder->CommitFeature());
        builder->Destroy();
        feature->DatumAxis()->SetName(name);
        return feature->DatumAxis();
    }

    NXOpen::DatumPlane* datumPlane(NXOpen::Part* in, const std::string& name,
                                   const NXOpen::Point3d& origin, const NXOpen::Vector3d& normal) {
        auto* builder = in->Features()->CreateDatumPlaneBuilder(nullptr);
        builder->SetPointAndDirection(
            in->Points()->CreatePoint(origin),
            in->Directions()->CreateDirection(origin, normal,
                                              NXOpen::SmartObject::UpdateOptionWithinModeling));
        auto* feature =
            dynamic_cast<NXOpen::Features::DatumPlaneFeature*>(builder->CommitFeature());
        builder->Destroy();
        feature->DatumPlane()->SetName(name);
        return feature->DatumPlane();
    }

    /* The datums of a connection point at the origin: axis name_RA along Z, planes name_RP
       (normal X) and name_AP (normal Z). */
    void connectionPoint(NXOpen::Part* in, const std::string& name) {
        datumAxis(in, name + "_RA", {0, 0, 0}, {0, 0, 1});
        datumPlane(in, name + "_RP", {0, 0, 0}, {1, 0, 0});
        datumPlane(in, name + "_AP", {0, 0, 0}, {0, 0, 1});
    }

    /* Saves the part and closes it; answers its file. */
    std::string saveAndClose(NXOpen::Part* made) {
        std::string path = made->FullPath().str();
        delete made->Save(false, false);
        made->Close(false, true);
        return path;
    }

    Component* add(const std::string& partFile, const std::string& name,
                   const NXOpen::Point3d& origin = {0, 0, 0},
                   const NXOpen::Matrix3x3& orientation = {}, const std::string& refset = "") {
        NXOpen::PartLoadStatus* status = nullptr;
        Component* made =
            assembly()->AddComponent(partFile, refset, name, origin, orientation, -1, &status);
        EXPECT_EQ(status->NumberUnloadedParts(), 0) << partFile;
        delete status;
        return made;
    }

    static transformC transformOf(tag_t occurrence) {
        transformC out;
        EXPECT_EQ(UF_ASSEM_ask_transform_of_occ(occurrence, out.t), 0);
        return out;
    }

    /* The object of the part named name (of that type), NULL_TAG when none. */
    static tag_t named(NXOpen::BasePart* in, const std::string& name, int type) {
        tag_t found = NULL_TAG;
        EXPECT_EQ(UF_OBJ_cycle_by_name_and_type(in->Tag(), name.c_str(), type, false, &found), 0);
        return found;
    }

    static NXOpen::NXObject* namedObject(NXOpen::BasePart* in, const std::string& name, int type) {
        return dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(named(in, name, type)));
    }

    /* The planar face of the part's first body whose outward normal is normal and whose point
       lies at height along that normal. */
    static NXOpen::Face* planarFace(NXOpen::Part* in, const std::array<double, 3>& normal,
                                    double height) {
        for (NXOpen::Face* face : in->Bodies()->ToArray().at(0)->GetFaces()) {
            faceDataT d = faceData(face->Tag());
            double n[3] = {d.dir[0] * d.normDir, d.dir[1] * d.normDir, d.dir[2] * d.normDir};
            double along = n[0] * normal[0] + n[1] * normal[1] + n[2] * normal[2];
            double at = d.point[0] * normal[0] + d.point[1] * normal[1] + d.point[2] * normal[2];
            if (d.type == UF_MODL_PLANAR_FACE && along > 1 - 1e-9 &&
                std::fabs(at - height) < 1e-9) {
                return face;
            }
        }
        ADD_FAILURE() << "no planar face at " << height;
        return nullptr;
    }

    /* A constraint of the assembly's positioner with its two references; the second one keeps
       its component in place (the fix hint). */
    Constraint* constrain(Constraint::Type type, Constraint::Alignment alignment, Component* moving,
                          NXOpen::NXObject* movingGeometry, Component* fixed,
                          NXOpen::NXObject* fixedGeometry, const std::string& value = "0",
                          bool usesAxis = false) {
        Constraint* made = positioner()->CreateConstraint(true);
        made->SetConstraintAlignment(alignment);
        made->SetConstraintType(type);
        made->Expression()->SetRightHandSide(value);
        made->CreateConstraintReference(moving, movingGeometry, usesAxis, false, false)
            ->SetFixHint(false);
        made->CreateConstraintReference(fixed, fixedGeometry, usesAxis, false, false)
            ->SetFixHint(true);
        return made;
    }

    /* A fix constraint of the component. */
    Constraint* fix(Component* component) {
        Constraint* made = positioner()->CreateConstraint(true);
        made->SetConstraintType(Constraint::TypeFix);
        made->CreateConstraintReference(component, component, false, false, false);
        return made;
    }

    NXOpen::Positioning::Network::SolveStatus solve() {
        NXOpen::Positioning::Network* network = positioner()->EstablishNetwork();
        network->SetMoveObjectsState(true);
        return network->Solve();
    }
};

/* The distance between two points. */
inline double distanceOf(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

/* Expects the point within the tolerance of the expected one; what names it in the failure. */
inline void expectPointNear(const std::array<double, 3>& actual,
                            const std::array<double, 3>& expected, const std::string& what,
                            double tolerance = 1e-9) {
    EXPECT_LT(distanceOf(actual, expected), tolerance)
        << what << ": (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ")";
}
