// m3dAnnotationCosSketchC, the cosmetic sketch annotation ("ANNOTATIONCOSSKETCH"): a planar drawing
// of 2D shapes placed in 3D by its matrix, with its scale and transform.
#pragma once

#include "model/m3d/m3dAnnotationC.h"

#include "model/features/m3dCosShapesC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A cosmetic sketch annotation: a sketch drawn on a part for show, kept in a cosmetic-draw set.
/// Its "MAT" places the sketch plane, the identity unless 16 numbers are stored: rows 0 to 2 its
/// x and y directions and its normal, row 3 its origin, so a drawn point (u, v) lies at
/// (u, v, 0, 1)·MAT. The drawing is the shape list "COSSHAPES", with an optional centre line
/// "CENTER". Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none, as the registry makes its prototypes.
class m3dAnnotationCosSketchC : public m3dAnnotationC {
public:
    m3dAnnotationCosSketchC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationCosSketchC(metaTreePtrT node, int32_t owns) : m3dAnnotationC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dAnnotationCosSketchC(const metaObjectC& other, int32_t ownsOverride)
        : m3dAnnotationC(other, ownsOverride) {}
    ~m3dAnnotationCosSketchC() override = default;

    /// "ANNOTATIONCOSSKETCH", the tag of its nodes.
    static mzComStringC keyword();
    /// Writes that tag into out and answers out.
    static mzComStringC& typeKeyword(mzComStringC& out) { return out = keyword(); }
    /// "COSSHAPES", the key of the drawing's shape list.
    static mzComStringC shapesKeyword();

    /// "COSSHAPES" (appended when missing), not owning; an empty list for an empty façade.
    m3dCosShapesC getShapes();

    /// Slot 0: the origin row of "MAT" (appended as the identity when missing) times the factor,
    /// the directions kept; every shape of "COSSHAPES" (appended when missing) scaled through its
    /// class, and the centre line when there is one. 1; nothing for an empty façade.
    int32_t scale(double factor) override;
    /// Slot 1: "MAT" becomes MAT·matrix. When that frame is left-handed its y row is negated and
    /// the drawing (every shape of "COSSHAPES", appended when missing, and the centre line when
    /// there is one) is reflected in y, so the frame stays right-handed and every drawn point
    /// lands on the image of its old place. Otherwise no 2D coordinate changes. 1; nothing for an
    /// empty façade.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCosSketchC> =
    "ANNOTATIONCOSSKETCH";
