// Bodies, faces and edges of a part's solid geometry, and the part's body collection. Faces
// and edges come in the order of the C interface (no seam edges; a full circle is one edge).
#pragma once

#include "DisplayableObject.h"
#include "ISurface.h"
#include "NXMathTypes.h"

#include <vector>

namespace NXOpen {

namespace Features {
class Feature;
}
class Edge;
class Face;

class Body : public DisplayableObject {
public:
    using DisplayableObject::DisplayableObject;

    bool IsSolidBody() const;
    bool IsSheetBody() const;
    std::vector<Face*> GetFaces() const;
    std::vector<Edge*> GetEdges() const;
    /* In the part's units: kg/mm^3 for a metric part, lb/in^3 for an inch part. */
    double Density() const;
    void SetDensity(double density);
    /* The body's features in creation order, the one that made it first. */
    std::vector<Features::Feature*> GetFeatures() const;
};

class Face : public DisplayableObject, public ISurface {
public:
    enum FaceType {
        FaceTypeUndefined = 0,
        FaceTypePlanar = 1,
        FaceTypeCylindrical = 2,
        FaceTypeConical = 3,
        FaceTypeSpherical = 4,
        FaceTypeToroidal = 5,
        FaceTypeParametric = 6,
        FaceTypeBlending = 7,
        FaceTypeOffset = 8,
        FaceTypeSwept = 9
    };

    using DisplayableObject::DisplayableObject;

    FaceType SolidFaceType() const;
    std::vector<Edge*> GetEdges() const;
    Body* GetBody() const;
};

class Edge : public DisplayableObject {
public:
    enum EdgeType {
        EdgeTypeUndefined = 0,
        EdgeTypeLinear = 1,
        EdgeTypeCircular = 2,
        EdgeTypeElliptical = 3,
        EdgeTypeIntersection = 4,
        EdgeTypeSpline = 5
    };

    using DisplayableObject::DisplayableObject;

    EdgeType SolidEdgeType() const;
    /* The end points; a closed edge answers its one vertex twice. */
    void GetVertices(Point3d* first, Point3d* second) const;
    std::vector<Face*> GetFaces() const;
    Body* GetBody() const;
};

// The bodies of a part in creation order.
class BodyCollection {
public:
    explicit BodyCollection(tag_t part) : m_part(part) {}

    std::vector<Body*> ToArray() const;
    /* Iteration over a copy taken by begin() and end(); begin() and end()
       give iterators of one copy in either order while the collection holds the same objects. */
    std::vector<Body*>::iterator begin();
    std::vector<Body*>::iterator end();

private:
    tag_t m_part;
    std::vector<Body*> m_items;
};

} // namespace NXOpen
