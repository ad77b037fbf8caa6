// The fixture of the selection and pattern tests: the placement fixture with an initialised
// placement manager, NX's trace lines captured, and NX models made of real geometry: a
// 100 x 100 x 10 plate (top face at z 10, a through hole of diameter 10 at (50, 50)) in an
// assembly whose work occurrence places it at (200, 0, 0), seen from the top.
#pragma once

#include "placement/selection/placementSelection.h"

#include "runtime/com/mzComStringC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/BasePart.h"
#include "uf_defs.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "placementFixture.h"
#include "testSupport.h"

namespace placementTest {

using point3 = std::array<double, 3>;

class pickFixtureC : public placementFixtureC {
public:
    // The tags of an NX list, in order; the list is deleted.
    static std::vector<tag_t> takeList(uf_list_p_t& list);

protected:
    void SetUp() override;
    void TearDown() override;

    // A new part of its own file, NX's display and work part.
    NXOpen::BasePart* newPart(const std::string& name);
    // Saves and closes the part; its file.
    std::string saveAndClose(NXOpen::BasePart* part);
    // A simple hole at (x, y) drilled along -Z from height top into the work part's body: by
    // default a through hole of diameter 10 into the 10 mm plate.
    tag_t drillHole(double x, double y, double top = 10, double diameter = 10, double depth = 20);
    // Rounds the rim where the planar face at height top meets the wall of the hole through
    // (x, y): the round meets the wall in a circle at top - radius between two curved faces.
    static void roundRim(NXOpen::BasePart* part, double top, double x, double y,
                         const std::string& radius);
    // The plate file: the plate with its hole at (50, 50); with pattern, also a row of three
    // holes at x 20, 40, 60 on y 20 ("Pattern Feature" of the first) and a plain one at (80, 80).
    std::string makePlateFile(bool pattern = false);
    // The assembly "asm.prt" (display part, work view turned to the top) with the plate at
    // (200, 0, 0) and a second plate "other" at (0, 300, 0); with plateIsWork the plate's
    // occurrence becomes the work occurrence.
    void makeAssembly(const std::string& plateFile, bool plateIsWork);

    // The planar face of the part's first body whose outward normal is +Z at height z.
    static tag_t topFace(tag_t part, double z = 10.0);
    // The planar face of the part's first body whose outward normal is -Z at height 0.
    static tag_t bottomFace(tag_t part);
    // The cylindrical face of the part whose axis passes (x, y).
    static tag_t holeFace(tag_t part, double x, double y);
    // The occurrence of a prototype object in the component.
    static tag_t occurrenceIn(NXOpen::Assemblies::Component* component, tag_t prototype);
    // How many objects of the type the part holds.
    static int countOfType(tag_t part, int type);

    // The creation warnings written since SetUp: "level|source|message".
    std::vector<std::string> warnings() const;

    std::unique_ptr<testSupport::tempFolderC> m_folder;
    NXOpen::BasePart* m_assembly = nullptr;
    tag_t m_platePart = NULL_TAG;
    NXOpen::Assemblies::Component* m_plate = nullptr; // at (200, 0, 0)
    NXOpen::Assemblies::Component* m_other = nullptr; // at (0, 300, 0)

private:
    std::optional<kivoCoreTestAccess::logLevelGuardC> m_level;
    std::unique_ptr<kivoCoreTestAccess::logCaptureC> m_log;
};

} // namespace placementTest
