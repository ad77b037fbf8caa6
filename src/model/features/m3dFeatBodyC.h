// m3dFeatBodyC, a body feature, made by extruding or revolving the profile of a sketch of its
// part, with the extrusion and revolve views over such a feature.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/meta/geometryValues.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A body feature ("BASE" or "CUT"): TYP "EXTRUDE" or "ROTATE", USED the NAME of its profile
/// sketch, PARAM [extent, reversed, symmetric] (m3dFeatParamFieldC), and for an extrusion
/// EXTDFTANGLE, its draft angle. A TYP of any other value gives a body without extent behaviour.
/// The solid operation is the one of the class of the node's tag. Owns bit and copy rule as
/// metaObjectC; default-constructed it views no node and owns none.
class m3dFeatBodyC : public m3dFeatGenC {
public:
    m3dFeatBodyC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatBodyC(metaTreePtrT node, int32_t owns) : m3dFeatGenC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatBodyC(const metaObjectC& other, int32_t ownsOverride)
        : m3dFeatGenC(other, ownsOverride) {}
    ~m3dFeatBodyC() override = default;

    /// The common feature part, then for an extrusion the extent times the factor (the flags
    /// read as a unit and written back). A revolve's angle and the draft angle stay; the profile
    /// is scaled as its own sketch feature. 1, or 0 with nothing changed for a refused factor.
    int32_t scale(double factor) override;
    /// Appends USED (appended when missing), also when it is empty; 1.
    int32_t collectReferencedNames(pageMemC<mzComStringC>& names) override;
    /// USED becomes newName when it exists and equals oldName exactly (counted 1), plus the
    /// renames in the existing alternate history.
    int32_t renameReference(const mzComStringC& oldName, const mzComStringC& newName) override;
    /// A revolve: whether its axis, the centre line of its profile sketch in model space, is
    /// parallel or antiparallel to the direction; a profile without centre line is parallel to
    /// nothing. An extrusion: whether the profile's normal (third row of its placement) is
    /// parallel to the direction and the profile is one circle (or two arcs about one centre).
    /// Any other body: false.
    bool isParallelTo(const vectorC3d<double>& direction) override;
    /// The axis records (m3dFeatBodyC_axes.cpp): a revolve (TYP "ROTATE") appends one record for
    /// its axis when m3dFeatRotateC::computeAxis succeeds; an extrusion (TYP "EXTRUDE") one per
    /// lone circle of its profile (m3dFeatExtrudeC::collectCircleAxes); any other TYP none. Records
    /// carry kind 0, document number 0, the body's diameter and this feature's node. The list's
    /// count afterwards, records it held before included.
    int32_t collectAxes(pageMemC<featureAxisS>& axes) override;
};

/// An extrusion seen as such: a body feature with its draft angle.
class m3dFeatExtrudeC : public m3dFeatBodyC {
public:
    m3dFeatExtrudeC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatExtrudeC(metaTreePtrT node, int32_t owns) : m3dFeatBodyC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatExtrudeC(const metaObjectC& other, int32_t ownsOverride)
        : m3dFeatBodyC(other, ownsOverride) {}
    ~m3dFeatExtrudeC() override = default;

    /// The EXTDFTANGLE number, in the unit the model was written in (appended when missing);
    /// 0 with ok 0 when it holds none.
    double getDraftAngle(int32_t* ok = nullptr);
    /// Whether an EXTDFTANGLE child exists (creates nothing).
    bool hasDraftAngle() const;

    /// Appends one axis record for every loop of the profile sketch that holds exactly one
    /// "CIRCLE" (a CUT of several loops skips loop 0, its outline): the circle's centre c in the
    /// model, diameter 2·RAD, and with n = extent · the sketch normal the points c, c + n (mode
    /// 0), c, c − n (mode 1) or c − n, c + n (mode 2). PARAM, USED, RAD and POINT are appended
    /// when missing. The list's count afterwards (m3dFeatBodyC_axes.cpp).
    int32_t collectCircleAxes(pageMemC<featureAxisS>& axes);
};

/// A revolve seen as such.
class m3dFeatRotateC : public m3dFeatBodyC {
public:
    m3dFeatRotateC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatRotateC(metaTreePtrT node, int32_t owns) : m3dFeatBodyC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dFeatRotateC(const metaObjectC& other, int32_t ownsOverride)
        : m3dFeatBodyC(other, ownsOverride) {}
    ~m3dFeatRotateC() override = default;

    /// The axis of the revolved body in the model (m3dFeatBodyC_axes.cpp): the profile sketch's
    /// centre line A–B, bounded by the feet on it of the corners of the loops' box (the longer
    /// projected diagonal; the second one on a tie), and the diameter twice the farthest
    /// corner's distance from the line. False, outputs untouched, when the profile is no
    /// "SKETCH", has no "CENTER", has a centre line shorter than 1e-12, or is one loop of two
    /// shapes whose arc lies with its ends and centre on the line (a half disc, which is a
    /// sphere).
    bool computeAxis(vec3d* start, vec3d* end, double* diameter);
};
