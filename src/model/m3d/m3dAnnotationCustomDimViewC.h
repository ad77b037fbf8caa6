// m3dAnnotationCustomDimViewC, a view of a custom dimension ("ANNOCUSTDIMVIEW"): the view it is
// shown in, with the rotation of that view and the position of its text.
#pragma once

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// "ANNOCUSTOMDIMVIEWTEXTPOST": the position of a dimension's text in one view, a list of three
/// numbers ((0, 0, 0) unless it holds exactly three). A view; owns bit and copy rule as
/// metaObjectC.
class mObjAnnotationCustomDimViewTextPosC : public metaObjPoint3dC {
public:
    mObjAnnotationCustomDimViewTextPosC(metaTreePtrT node, int32_t owns)
        : metaObjPoint3dC(node, owns) {}
    static mzComStringC keyword() { return mzComStringC("ANNOCUSTOMDIMVIEWTEXTPOST"); }
};

/// A view of a custom dimension: "VIEWNR" (0 to 5), the text position, and "VIEWTEXT" and
/// "VIEWTEXTALIGN", which only the dimension builder reads. Owns bit and copy rule as metaObjectC;
/// default-constructed it views no node and owns none, as the registry makes its prototypes.
class m3dAnnotationCustomDimViewC : public m3dGeomOpBaseC {
public:
    m3dAnnotationCustomDimViewC() = default;
    /// Views (owns 0) or owns the node.
    m3dAnnotationCustomDimViewC(metaTreePtrT node, int32_t owns) : m3dGeomOpBaseC(node, owns) {}
    ~m3dAnnotationCustomDimViewC() override = default;

    /// "ANNOCUSTDIMVIEW", the tag of its nodes.
    static mzComStringC keyword();

    /// "VIEWNR" (appended when missing); 0 when it holds no number or on an empty façade.
    int32_t getViewNumber();
    /// The rotation of the view: the identity with its upper-left 3x3 block replaced, for view
    /// numbers 0 to 5, by the rows of that view (the images of the x, y and z axes); the identity
    /// for any other number.
    matrixC4x4<double> getViewMatrix();
    /// The text position child, appended when missing (a view, not owning).
    mObjAnnotationCustomDimViewTextPosC getTextPosition();

    /// Slot 0: every number of the text position multiplied by the factor; 1.
    int32_t scale(double factor) override;
    /// Slot 1: the text position mapped as a point; "VIEWNR", "VIEWTEXT" and "VIEWTEXTALIGN" stay.
    /// 1.
    int32_t transform(const matrixC4x4<double>& matrix) override;
};

template <>
inline constexpr const char* metaObjectClassKeyword<m3dAnnotationCustomDimViewC> =
    "ANNOCUSTDIMVIEW";
