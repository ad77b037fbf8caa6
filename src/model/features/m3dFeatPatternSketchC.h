// m3dFeatPatternSketchC, the layout sketch of a feature pattern ("FPSKETCH"), with the list of its
// instance points ("FPSKETCHPOINTS") and its optional rotation centre ("FPSKETCHROTCP").
#pragma once

#include "model/features/m3dSketchBaseC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The instance positions of a pattern: the "POINT" children of "FPSKETCHPOINTS", each a 2D point
/// in the layout sketch's plane coordinates ((0, 0) unless it holds exactly two numbers). Rules as
/// metaObjListPoint2dContainerC.
class m3dFeatPatternSketchPointsC : public metaObjListPoint2dContainerC {
public:
    /// Views (owns 0) or owns the node.
    m3dFeatPatternSketchPointsC(metaTreePtrT node, int32_t owns)
        : metaObjListPoint2dContainerC(node, owns) {}
    ~m3dFeatPatternSketchPointsC() override = default;

    /// "FPSKETCHPOINTS", the key of the list in a pattern sketch.
    static mzComStringC keyword() { return mzComStringC("FPSKETCHPOINTS", -1); }
};

/// The rotation centre of a pattern, a 2D point in the layout sketch's plane coordinates ((0, 0)
/// unless it holds exactly two numbers). Rules as metaObjPoint2dC.
class m3dFeatPatternRotCenterPointC : public metaObjPoint2dC {
public:
    /// Views (owns 0) or owns the node.
    m3dFeatPatternRotCenterPointC(metaTreePtrT node, int32_t owns) : metaObjPoint2dC(node, owns) {}
    ~m3dFeatPatternRotCenterPointC() override = default;

    /// "FPSKETCHROTCP", the key of the centre in a pattern sketch.
    static mzComStringC keyword() { return mzComStringC("FPSKETCHROTCP", -1); }
};

/// A pattern sketch: a sketch (placement MAT and the rest of every sketch) whose points place the
/// pattern's instances. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dFeatPatternSketchC : public m3dSketchBaseC {
public:
    m3dFeatPatternSketchC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatPatternSketchC(metaTreePtrT node, int32_t owns) : m3dSketchBaseC(node, owns) {}
    ~m3dFeatPatternSketchC() override = default;

    /// "FPSKETCHPOINTS" / "FPSKETCHROTCP" (appended when missing), not owning; empty views for an
    /// empty façade.
    m3dFeatPatternSketchPointsC getSketchPoints();
    m3dFeatPatternRotCenterPointC getRotCenterPoint();
    /// Whether an "FPSKETCHROTCP" child exists (creates nothing).
    bool hasRotCenterPoint() const;

    /// The sketch's own scale (m3dSketchBaseC), then both numbers of every "POINT" of the point
    /// list and, when there is one, the rotation centre times the factor (no centre is made); 1,
    /// or 0 with nothing changed for a refused factor. The transform is the sketch's own: the
    /// points are 2D values of its plane and stay.
    int32_t scale(double factor) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dFeatPatternSketchC> = "FPSKETCH";
