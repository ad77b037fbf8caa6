// Datum coordinate systems, datum axes and datum planes made in the work part from plain values,
// named for the builders of planes, connection points, threads and sketches.
#include "vormlib/uggeomtools.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Features/DatumBuilders.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/SmartObject.h"

namespace {

// A datum or its name NX refused: a loss at every level (the datum not made, or made without
// the name the model gives it).
void warnRefused(KivoCadXchg::warnLevel level, NXOpen::Part* part, const char* text,
                 const NXOpen::NXString& name, const NXOpen::NXException& error) {
    // The callers' text ends with an opening quote; name and closing quote are added here. "Failed
    // to create datum axis '" and the name A1 give: Failed to create datum axis 'A1'. Reason: and
    // NX's message.
    MZ_CREATION_LOSS(level, geometryEngineSource(part),
                     text + NXStr2Str(name) + "'. Reason: " + nxMessageOf(error));
}

// Each row of the placement becomes one axis: Xx, Xy, Xz is row 0. Filling by columns instead
// would give the transposed matrix, which for a rotation is its inverse. Row 3, the translation,
// is passed separately as the origin.
NXOpen::Matrix3x3 orientationOf(const matrixC4x4<double>& placement) {
    const auto& m = placement.m;
    NXOpen::Matrix3x3 matrix;
    matrix.Xx = m[0][0];
    matrix.Xy = m[0][1];
    matrix.Xz = m[0][2];
    matrix.Yx = m[1][0];
    matrix.Yy = m[1][1];
    matrix.Yz = m[1][2];
    matrix.Zx = m[2][0];
    matrix.Zy = m[2][1];
    matrix.Zz = m[2][2];
    return matrix;
}

// The coordinate system and its datum feature; the builder goes whatever the commit does.
NXOpen::Features::Feature* commitDatumCsys(NXOpen::Part* part,
                                           NXOpen::CartesianCoordinateSystem* csys) {
    // The null feature asks for a new datum instead of editing an existing one.
    NXOpen::Features::DatumCsysBuilder* builder = part->Features()->CreateDatumCsysBuilder(nullptr);
    ugReleaseScopeT destroy([&] { builder->Destroy(); });
    builder->SetCsys(csys);
    NXOpen::Features::Feature* feature = builder->CommitFeature();
    destroy.releaseNow();
    return feature;
}

} // namespace

// Two objects are made one after the other, the coordinate system and the datum feature on it, and
// the first is answered. The result is null when the system itself is refused; when only the
// feature is refused, the system is still returned, without a name, and the loss is reported.
NXOpen::CartesianCoordinateSystem* createNXCoordinateSystem(const mzComStringC& name,
                                                            const matrixC4x4<double>& placement) {
    NXOpen::Part* part = ugWorkPart();
    const NXOpen::NXString nxName = makeNXObjectName(name);
    const NXOpen::Point3d origin = toPoint3d(matrixRow(placement, 3));
    NXOpen::CartesianCoordinateSystem* csys = nullptr;
    NXOpen::Features::Feature* feature = nullptr;
    try {
        csys = part->CoordinateSystems()->CreateCoordinateSystem(origin, orientationOf(placement),
                                                                 false);
        // csys is set before this call, so a refused commit leaves it valid and only feature null.
        feature = commitDatumCsys(part, csys);
    } catch (const NXOpen::NXException& error) {
        warnRefused(KivoCadXchg::warnLevelLost, part, "Failed to create datum coordinate system '",
                    nxName, error);
    }
    // feature is set only after the coordinate system was made, so this test also covers csys for
    // the lines below. The name is tested as given and as makeNXObjectName returns it; if either
    // is empty both objects stay unnamed.
    if (name.isEmpty() || NXStr2Str(nxName).isEmpty() || feature == nullptr) {
        return csys;
    }
    // A try of its own, because a refused name costs only the name: the level is degraded, not
    // lost, and the datum is still returned. When the first SetName is refused, the second is not
    // tried.
    try {
        csys->SetName(nxName);
        feature->SetName(nxName);
    } catch (const NXOpen::NXException& error) {
        warnRefused(KivoCadXchg::warnLevelDegraded, part,
                    "Failed to create datum coordinate system name '", nxName, error);
    }
    return csys;
}

// Makes two helper points, lets the builder lay the axis through them and removes points and
// builder again. A refused commit is reported and answered with null. An NX exception from the
// calls before the try goes on to the caller, while the guards made so far clean up.
NXOpen::DatumAxis* createNXDatumAxis(const mzComStringC& name, const vectorC3d<double>& firstPoint,
                                     const vectorC3d<double>& secondPoint) {
    NXOpen::Part* part = ugWorkPart();
    const NXOpen::NXString nxName = makeNXObjectName(name);
    NXOpen::Features::DatumAxisBuilder* builder = part->Features()->CreateDatumAxisBuilder(nullptr);
    ugReleaseScopeT destroy([&] { builder->Destroy(); });
    builder->SetType(NXOpen::Features::DatumAxisBuilder::TypesTwoPoints);
    NXOpen::Point* point1 = part->Points()->CreatePoint(toPoint3d(firstPoint));
    ugReleaseScopeT deletePoint1([&] { part->Points()->DeletePoint(point1); });
    NXOpen::Point* point2 = part->Points()->CreatePoint(toPoint3d(secondPoint));
    ugReleaseScopeT deletePoint2([&] { part->Points()->DeletePoint(point2); });
    builder->SetPoint1(point1);
    builder->SetPoint2(point2);
    // The axis must not depend on its two points, as they are deleted before the function returns.
    builder->SetAssociative(false);
    NXOpen::DatumAxis* axis = nullptr;
    NXOpen::Features::DatumAxisFeature* feature = nullptr;
    try {
        // CommitFeature answers the general feature type, and only the axis feature gives access
        // to the axis. A result of another type leaves both pointers null, without a warning.
        feature = dynamic_cast<NXOpen::Features::DatumAxisFeature*>(builder->CommitFeature());
        axis = feature != nullptr ? feature->DatumAxis() : nullptr;
    } catch (const NXOpen::NXException& error) {
        warnRefused(KivoCadXchg::warnLevelLost, part, "Failed to create datum axis '", nxName,
                    error);
    }
    // axis comes from feature, so a non-null axis means that feature may be used as well.
    if (!NXStr2Str(nxName).isEmpty() && axis != nullptr) {
        try {
            feature->SetName(nxName);
            axis->SetName(nxName);
        } catch (const NXOpen::NXException& error) {
            warnRefused(KivoCadXchg::warnLevelDegraded, part, "Failed to create datum axis '",
                        nxName, error);
        }
    }
    // Reverse order of making: the points first, then the builder they were set in. The guards
    // would take the same order at the end of the scope, so both ways out clean up alike.
    deletePoint2.releaseNow();
    deletePoint1.releaseNow();
    destroy.releaseNow();
    return axis;
}

// Lays the plane through point at right angles to normal and answers null when NX refuses it. As
// with the axis, creation and naming have separate try blocks: a refused name still returns the
// plane.
NXOpen::DatumPlane* createNXDatumPlane(const mzComStringC& name, const vectorC3d<double>& point,
                                       const vectorC3d<double>& normal) {
    NXOpen::Part* part = ugWorkPart();
    const NXOpen::NXString nxName = makeNXObjectName(name);
    NXOpen::Features::DatumPlaneBuilder* builder =
        part->Features()->CreateDatumPlaneBuilder(nullptr);
    ugReleaseScopeT destroy([&] { builder->Destroy(); });
    // Made ahead of the try, so an exception from this call is not reported as a refused plane but
    // goes on to the caller, with the builder destroyed by its guard.
    NXOpen::Point* origin = part->Points()->CreatePoint(toPoint3d(point));
    ugReleaseScopeT deletePoint([&] { part->Points()->DeletePoint(origin); });
    NXOpen::DatumPlane* plane = nullptr;
    NXOpen::Features::DatumPlaneFeature* feature = nullptr;
    try {
        // NX refuses a zero normal already when the direction is made: that is the refusal of
        // the plane, reported as such.
        NXOpen::Direction* direction = part->Directions()->CreateDirection(
            NXOpen::Point3d{}, toVector3d(normal), NXOpen::SmartObject::UpdateOptionWithinModeling);
        builder->SetPointAndDirection(origin, direction);
        feature = dynamic_cast<NXOpen::Features::DatumPlaneFeature*>(builder->CommitFeature());
        plane = feature != nullptr ? feature->DatumPlane() : nullptr;
    } catch (const NXOpen::NXException& error) {
        warnRefused(KivoCadXchg::warnLevelLost, part, "Failed to create datum plane '", nxName,
                    error);
    }
    // plane is read from feature, so the test covers both objects that are named.
    if (!name.isEmpty() && plane != nullptr) {
        try {
            feature->SetName(nxName);
            plane->SetName(nxName);
        } catch (const NXOpen::NXException& error) {
            warnRefused(KivoCadXchg::warnLevelDegraded, part, "Failed to set datum plane name '",
                        nxName, error);
        }
    }
    // The helper point goes before the builder that refers to it, as in createNXDatumAxis.
    deletePoint.releaseNow();
    destroy.releaseNow();
    return plane;
}
