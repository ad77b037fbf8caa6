// Real geometry for the tests of the NX utility library's queries: blocks with holes drilled
// through the hole package, cylinders, datum planes and axes made by NX's builders, and the
// faces and edges of a body picked by kind.
#pragma once

#include "NXOpen/BasePart.h"
#include "NXOpen/NXMathTypes.h"
#include "uf_defs.h"

#include "vormlibFixture.h"

#include <array>
#include <vector>

namespace NXOpen::Features {
class Feature;
}

namespace vormlibTest {

// What NX answers of a face: its type, a point on it, its direction and its radius.
struct faceDataS {
    int type = 0;
    std::array<double, 3> point{};
    std::array<double, 3> direction{};
    double radius = 0.0;
};
faceDataS faceData(tag_t face);

class geometryTestC : public vormlibTestC {
protected:
    NXOpen::Part* part() const;
    // A simple flat-bottomed hole of the diameter and depth drilled at the point along the
    // direction into the first body of the work part.
    NXOpen::Features::Feature* drill(const NXOpen::Point3d& at, const NXOpen::Vector3d& along,
                                     double diameter, double depth);
    // The 40 × 20 × 10 block with a Ø10 hole through it at (20, 10); answers the hole.
    NXOpen::Features::Feature* holedBlock();
    // A cylinder of the diameter and height with its base at the point along the direction.
    NXOpen::Features::Feature* cylinder(const NXOpen::Point3d& at, const NXOpen::Vector3d& along,
                                        double diameter, double height);
    tag_t datumPlane(const NXOpen::Point3d& origin, const NXOpen::Vector3d& normal);
    tag_t datumAxis(const NXOpen::Point3d& origin, const NXOpen::Vector3d& direction);
    // The faces (or edges) of the body of NX's face (edge) type, in list order.
    static std::vector<tag_t> facesOfType(tag_t body, int type);
    static std::vector<tag_t> edgesOfType(tag_t body, int type);
    // The objects of the type in the part (curves, points ...), counted.
    static int countOfType(tag_t part, int type);
};

} // namespace vormlibTest
