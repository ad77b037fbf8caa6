// The fixture of the placement executions: the pick fixture's plate (a 100 x 100 x 10 block
// with a through hole of diameter 10 at (50, 50)) as component "PLATE" at (200, 0, 0) of the
// work assembly, seen from the top; the catalogue part "bolt.prt", a cylinder of diameter 10
// and length 30 along its Z with the datum axis "CP1_RA" along Z and the datum plane "CP1_AP"
// (normal Z) at its origin; the place-manager dialog open on a neutral model with the bolt as
// the placed file; picks scripted through NX's selection and a strategy's Execute called as
// the dialog does.
#pragma once

#include "placement/xchg/cadPlacementC.h"

#include "runtime/com/mzComVariantC.h"

#include <string>
#include <utility>
#include <vector>

#include "nxstandin/Script.h"
#include "nxstandin/TestQueries.h"
#include "pickFixture.h"

namespace placementTest {

/// The placed document of most tests: the bolt as a plain part.
inline constexpr const char* kBoltModel = "PART(NAME(\"bolt\"))";

/// The strategies in registration order.
enum strategyIndexE : size_t {
    kCylinder = 1,
    kPointOnSurface = 2,
    kTouchSurface = 3,
    kNegativeOnEdge = 4,
    kNegativePointOnSurface = 5,
};

class executionFixtureC : public pickFixtureC {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Opens the dialog on the neutral model with the file (default the bolt) as the placed
    /// document.
    void openOn(const std::string& neutral, const std::string& file = "");
    /// A part file of its own holding a cone of the base diameter, height and half angle
    /// (degrees) standing on z = 0 along +Z.
    std::string makeConeFile(const std::string& name, double diameter, double height,
                             double halfAngle);
    /// A part file of its own holding a sphere of the diameter centred on its origin.
    std::string makeSphereFile(const std::string& name, double diameter);
    /// "axisbolt.prt": the bolt with its datum axis "CP1_RA" but no datum plane "CP1_AP".
    std::string makeBoltWithoutPlane();
    /// "setbolt.prt": the bolt with a reference set of the name holding its body.
    std::string makeBoltWithReferenceSet(const std::string& name);
    /// An assembly "flexbolt.prt" with the connection datums of the bolt and the bolt as its
    /// one component.
    std::string makeFlexibleBolt();
    /// Makes an inch assembly "inchasm.prt" with the plate at (200, 0, 0), seen from the top,
    /// NX's display and work part and the fixture's assembly (m_assembly, m_plate).
    void useInchAssembly();
    /// Saves and closes the part made for a test; NX shows the fixture's assembly again. Its file.
    std::string saveBeside(NXOpen::BasePart* part);
    /// The tag of the component's part.
    static tag_t partOf(NXOpen::Assemblies::Component* component);
    /// Adds the file as a component of the work assembly.
    NXOpen::Assemblies::Component* addComponent(const std::string& file, const std::string& name,
                                                const point3& at);
    /// A placement with PointName "P,CP1", DirectionName "Z", DirectionNegative 1, UnitBase 1
    /// and the identity connection frame, then the extra values (set after, so they win).
    KivoCadXchg::cadPlacementC
    placement(const std::vector<std::pair<const char*, mzComVariantC>>& extra = {});
    /// The strategy's Execute; its errors text in m_errors.
    uint32_t execute(size_t strategy, KivoCadXchg::cadPlacementC& placement);

    /// A scripted pick of object at the cursor (the view looks down Z); then OK.
    static void pick(tag_t object, const point3& cursor);
    static void ok(nxstandin::script::hookT hook = {});

    /// The plate's circular hole edge at height z, as the component (default the plate) shows
    /// it.
    tag_t rim(double z, NXOpen::Assemblies::Component* in = nullptr) const;
    /// A straight edge of the plate's top face (its edge along y = 0), as the component shows it.
    tag_t straightEdge(double y) const;
    /// The edges of a face, in NX's order.
    static std::vector<tag_t> edgesOfFace(tag_t face);
    /// The first face of the type of the part's first body.
    static tag_t faceOfType(tag_t part, int type);
    /// The plate's top face as the component shows it.
    tag_t plateTop() const;

    /// The bolt components of the work assembly, in order.
    std::vector<nxstandin::inspect::componentInfoC> bolts() const;
    /// The components of the work assembly made from the file, in order.
    std::vector<nxstandin::inspect::componentInfoC> componentsOf(const std::string& file) const;
    std::vector<nxstandin::inspect::constraintInfoC> constraints() const;
    /// The texts of the information boxes shown.
    static std::vector<std::string> infoBoxes();
    /// The translation of a message key.
    static std::string textOf(const char* key);

    std::string m_boltFile;
    std::string m_plateFile;
    std::string m_errors;
    std::vector<uint64_t> m_trees;
    kivocat::objectRefC m_holder;
};

/// A datum axis named name from one point to the other in the part.
void addDatumAxis(NXOpen::BasePart* part, const point3& from, const point3& to,
                  const std::string& name);

/// A connection frame value of a placement: the world axes, the origin at height z on Z.
mzComVariantC frameAtHeight(double z);

/// The world axis (column) and origin of a transform in the inspector's row form.
point3 axisOf(const std::array<double, 16>& t, int column);
point3 originOf(const std::array<double, 16>& t);

} // namespace placementTest
