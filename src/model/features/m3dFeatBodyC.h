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
};
