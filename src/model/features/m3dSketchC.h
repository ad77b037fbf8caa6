// m3dSketchC, the sketch feature ("SKETCH"): a sketch part and a feature part over one node, with
// the sketch's whole scale and transform (loops and free shapes included) and the names of the
// features it refers to; both its registrations hand out the feature part.
#pragma once

#include "model/features/m3dFeatBodyC.h"
#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dShapesC.h"
#include "model/features/m3dSketchBaseC.h"

#include "model/m3d/m3dAnnotationCosSketchC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/pageMemC.h"

#include <cstdint>

/// A sketch feature. It holds two m3dGeomOpBaseC parts, one in its sketch part and one in its
/// feature part; the registry's prototypes are reached through the feature part, and scale and
/// transform answer the same through either. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes. One
/// thread at a time uses one façade.
class m3dSketchC : public m3dSketchBaseC, public m3dFeatGenC {
public:
    m3dSketchC() = default;
    /// Views (owns 0) or owns the node.
    m3dSketchC(metaTreePtrT node, int32_t owns)
        : m3dSketchBaseC(node, owns), m3dFeatGenC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    m3dSketchC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectVirtualDataBaseC(other, ownsOverride), m3dSketchBaseC(other, ownsOverride),
          m3dFeatGenC(other.getNodeHandle(), 0) {}
    m3dSketchC(const m3dSketchC& source) = default;
    m3dSketchC& operator=(const m3dSketchC& source) = default;
    ~m3dSketchC() override = default;

    /// "SKETCHSHAPECOL" (appended when missing).
    m3dSketchShapeCollectionC getShapeCollection();
    /// The cosmetic sketches of the feature: every child of "ANNOTATIONSETCOSDRAWS" in
    /// "ANNOTATIONSETS" (both appended empty when missing), in order and whatever its tag, each
    /// viewed (not owning) as a cosmetic sketch; an empty list for an empty façade.
    pageMemC<m3dAnnotationCosSketchC> getCosmeticSketches();
    /// The one feature of the part's "ITEMS" that refers to this sketch (collectReferencedNames;
    /// a feature naming it twice counts twice), found by its NAME; an empty view when the sketch
    /// is not directly in an "ITEMS" or the number of references is not exactly one.
    m3dFeatBodyC getBodyFeature();
    /// Whether a pattern repeats getBodyFeature (findPatternOfBaseFeature).
    bool isPatterned();

    /// The sketch part's scale, the feature's common part (annotation sets, alternate history),
    /// every loop's shapes and, when there is a collection, its shapes; 1, or 0 with nothing
    /// changed for a refused factor.
    int32_t scale(double factor) override;
    /// The feature's common part, the sketch part's transform and the placement's. When the
    /// moved frame was left-handed (and so was made right-handed by negating its Y row) every
    /// shape of every loop and of the collection ("SKETCHSHAPECOL" appended) is reflected in y,
    /// so each point of the drawing lands on the image of its old place; otherwise no 2D
    /// coordinate changes. 1, or 0 with nothing changed for a refused matrix.
    int32_t transform(const matrixC4x4<double>& matrix) override;
    /// Appends the placement's "PLANE" name, else its "FACE"/"NAME", else nothing ("SKETCHON"
    /// appended when missing); 1.
    int32_t collectReferencedNames(pageMemC<mzComStringC>& names) override;
    /// renamePlaneReference plus the renames in the existing alternate history.
    int32_t renameReference(const mzComStringC& oldName, const mzComStringC& newName) override;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dSketchC> = "SKETCH";
