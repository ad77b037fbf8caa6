// The fixture of the annotation builders' tests: parts built by the PART command from the seed's
// 40 x 20 x 10 block with an ANNOTATIONSETS child, the neutral text of face annotations and
// custom dimensions, and readers of what the build left in the NX stand-in: face colours, PMI
// records and the creation warnings.
#pragma once

#include "NXOpen/BasePart.h"
#include "nxstandin/TestQueries.h"
#include "uf_defs.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "partCommandFixture.h"

namespace annotationTest {

// FACD("<payload>") with the payload's quotes and backslashes escaped.
std::string facd(const std::string& payload);
// The payload of a colour instance named name with one double property per (name, value).
std::string colourInstance(const std::vector<std::pair<std::string, double>>& components,
                           const std::string& name = "SYS_FaceAttributeColor");
// The payload of a text instance with one string property (name, value).
std::string textInstance(const std::string& text, const std::string& propertyName = "text",
                         const std::string& name = "SYS_FaceAttributeText");
// ANNOTATIONFACE(POINT3D(point) VEC3D(direction) FACD(payload)) and a blank; the texts are
// written as given.
std::string faceAnnotation(const std::string& point, const std::string& direction,
                           const std::string& payload);

// One view of a custom dimension.
struct viewS {
    std::string number; // "" leaves VIEWNR out
    std::string text;
    int align = 33;
    std::array<double, 3> textPosition{20, 10, 10};
};
// ANNOCUSTDIMP2P with its type (empty: none), reference points and views, and a blank.
std::string customDimension(const std::string& type,
                            const std::vector<std::array<double, 3>>& points,
                            const std::vector<viewS>& views);

// A creation warning: its level and message.
struct warningS {
    int level;
    std::string message;
    friend bool operator==(const warningS&, const warningS&) = default;
};
std::ostream& operator<<(std::ostream& out, const warningS& warning);

class annotationTestC : public partCommandTest::partCommandTestC {
protected:
    // The part of that file built from the seed with the settings and ANNOTATIONSETS(sets);
    // with reopen, opened again from its file.
    partBuildTest::convertedPartS build(const std::string& fileName, const std::string& settings,
                                        const std::string& sets, bool reopen = true);
    // The part of that file as the session holds it now (null when not loaded).
    static NXOpen::BasePart* loaded(const std::string& fileName);
    // The creation warnings logged since the test started (or the last markLog).
    std::vector<warningS> warnings() const;

    // The planar face of the part's body whose outward normal is the direction; 0 when none.
    static tag_t faceWithNormal(tag_t part, const std::array<double, 3>& normal);
    static int colourOf(tag_t object);
    // NX's palette entry closest to the colour of NX's RGB model (each component 0 to 1).
    static int closestColour(double r, double g, double b);
    static std::vector<nxstandin::inspect::recordedObjectInfoC> pmi(tag_t part);
};

// The three numbers of a recorded point text "x y z".
std::array<double, 3> pointOf(const std::string& text);

} // namespace annotationTest
