// PMI dimensions of a part (UF_stand_in_pmi_type objects kept in the part file): made from
// dimension data, PMI data, an xform and the text position; their views, annotation origin and
// name location are recorded as set. inspect::pmiObjects lists them with their values.
#pragma once

#include "../DisplayableObject.h"
#include "../NXMathTypes.h"

#include <vector>

namespace NXOpen {

class View;
class Xform;

namespace Annotations {

class DimensionData;
class PmiData;

class Annotation : public DisplayableObject {
public:
    using DisplayableObject::DisplayableObject;

    /* Views of the annotation's part (another object throws NX_ERR_WRONG_OBJECT_TYPE). */
    void SetViews(const std::vector<View*>& views);
    void SetAnnotationOrigin(const Point3d& origin);
};

class Dimension : public Annotation {
public:
    using Annotation::Annotation;
};

class PmiVerticalDimension : public Dimension {
public:
    using Dimension::Dimension;
};
class PmiHorizontalDimension : public Dimension {
public:
    using Dimension::Dimension;
};
class PmiParallelDimension : public Dimension {
public:
    using Dimension::Dimension;
};
class PmiRadiusDimension : public Dimension {
public:
    using Dimension::Dimension;
};
class MajorAngularDimension : public Dimension {
public:
    using Dimension::Dimension;
};
class CoordinateNote : public Annotation {
public:
    using Annotation::Annotation;
};

// The dimensions of a part (Part::Dimensions). Null data or PMI data throws
// NX_ERR_INVALID_ARGUMENT; a dimension whose data has no associativity 1 is refused with
// NX_ERR_INVALID_ARGUMENT.
class DimensionCollection {
public:
    explicit DimensionCollection(tag_t part) : m_part(part) {}

    PmiVerticalDimension* CreatePmiVerticalDimension(DimensionData* data, PmiData* pmi,
                                                     Xform* xform, const Point3d& textPosition);
    PmiHorizontalDimension* CreatePmiHorizontalDimension(DimensionData* data, PmiData* pmi,
                                                         Xform* xform, const Point3d& textPosition);
    PmiParallelDimension* CreatePmiParallelDimension(DimensionData* data, PmiData* pmi,
                                                     Xform* xform, const Point3d& textPosition);
    PmiRadiusDimension* CreatePmiRadiusDimension(DimensionData* data, int radiusType, PmiData* pmi,
                                                 Xform* xform, const Point3d& textPosition);
    MajorAngularDimension* CreateMajorAngularDimension(DimensionData* data,
                                                       const Point3d& textPosition);

private:
    tag_t m_part;
};

} // namespace Annotations
} // namespace NXOpen
