// Views of a part: the work view and the standard views ("TOP", "FRONT", "TFR-ISO" ...), each
// an orientation (rows X, Y, Z of the view in absolute coordinates), a centre and a scale.
#pragma once

#include "NXMathTypes.h"
#include "NXObject.h"

#include <vector>

namespace NXOpen {

class DisplayableObject;

class View : public NXObject {
public:
    using NXObject::NXObject;

    NXString Name() const override;
    Matrix3x3 Matrix() const;
    Point3d Origin() const;
    double Scale() const;
    /* Turns, moves and scales the view; a matrix that is not orthonormal throws
       NX_ERR_MATRIX_NOT_ORTHONORMAL, a scale that is not positive NX_ERR_INVALID_ARGUMENT. */
    void SetRotationTranslationScale(const Matrix3x3& matrix, const Point3d& origin, double scale);
    /* The objects the view shows: the part's displayable objects on layers that are not
       invisible and not blanked, its components and the object occurrences they show. */
    std::vector<DisplayableObject*> AskVisibleObjects() const;
    /* Fits the view to its objects (counted; nothing is drawn). */
    void Fit();
};

class ModelingView : public View {
public:
    using View::View;
};

} // namespace NXOpen
