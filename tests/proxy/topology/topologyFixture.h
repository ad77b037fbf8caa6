// The fixture of the NX topology objects' tests: the NX root's fixture (catalogue, engine, a
// fresh NX session, the registered root) with a metric work part, and real geometry made by
// NX's builders: blocks, holes (plain or countersunk) and cylinders, with their faces and edges
// picked by kind.
#pragma once

#include "rootFixture.h"

#include "proxies/cadEdgeC.h"
#include "proxies/cadFaceC.h"
#include "proxies/cadGeometryItemC.h"

#include "model/meta/geometryValues.h"

#include "NXOpen/NXMathTypes.h"
#include "uf_defs.h"

#include <string>
#include <vector>

namespace topologyTest {

using KivoCadProxies::cadEdgeC;
using KivoCadProxies::cadFaceC;
using KivoCadProxies::cadGeometryItemC;

inline constexpr double kPi = 3.14159265358979323846;

class topologyTestC : public proxyTest::rootFixtureC {
protected:
    void SetUp() override;

    tag_t part() const { return m_part; }
    // A new part of its own file made the display and work part; answers it.
    tag_t newWorkPart(const std::string& name);
    // The block lx × ly × lz at the origin in the work part; answers its body.
    tag_t block(double lx, double ly, double lz);
    // A hole through the work part's first body at the point along the direction; with a
    // countersink diameter above 0, countersunk with the given angle.
    void drill(const NXOpen::Point3d& at, const NXOpen::Vector3d& along, double diameter,
               double depth, double sinkDiameter = 0.0, double sinkAngle = 90.0);
    // A cylinder (a new body) of the diameter and height with its base at the point.
    tag_t cylinder(const NXOpen::Point3d& at, const NXOpen::Vector3d& along, double diameter,
                   double height);

    // A sphere (a new body) of the diameter about the centre.
    tag_t sphere(const NXOpen::Point3d& centre, double diameter);

    // Saves the work part ("topology.prt"), makes a new assembly the display and work part with
    // the saved part as a component at (100, 0, 0), and answers the occurrence of prototype (an
    // object of the saved part) seen through that component.
    tag_t occurrenceInAssembly(tag_t prototype);

    static tag_t firstBody(tag_t part);
    static std::vector<tag_t> bodyFaces(tag_t body);
    static std::vector<tag_t> bodyEdges(tag_t body);
    // Of NX's face (edge) type, in list order.
    static std::vector<tag_t> facesOfType(tag_t body, int type);
    static std::vector<tag_t> edgesOfType(tag_t body, int type);

    static ProxyPtrT<cadFaceC> faceProxy(tag_t face);
    static ProxyPtrT<cadEdgeC> edgeProxy(tag_t edge);

    tag_t m_part = NULL_TAG;
};

// "x y z" with the coordinates rounded to 1e-9.
std::string text(const vec3d& v);
std::string text(const mzComStringC& value);
double distance(const vec3d& a, const vec3d& b);

} // namespace topologyTest
