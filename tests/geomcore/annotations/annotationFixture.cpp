// The annotation builders' tests' fixture (see annotationFixture.h).
#include "annotationFixture.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_modl.h"
#include "uf_modl_topo.h"
#include "uf_obj.h"

#include <cmath>
#include <sstream>

#include "nxQueries.h"

namespace annotationTest {

namespace {

// The stream's default format keeps six significant digits and drops trailing zeros, so 255.0 is
// written "255" and 0.25 "0.25". A value that needs more digits reaches the model text rounded.
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string pointText(const std::array<double, 3>& point) {
    return number(point[0]) + " " + number(point[1]) + " " + number(point[2]);
}

// Wraps the text in quotes and puts a backslash before each quote and backslash in it, so a"b
// becomes "a\"b". Payloads go through here twice: their names are quoted when the instance is
// built, and facd quotes the whole payload again, which escapes those inner quotes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string facd(const std::string& payload) {
    return "FACD(" + quoted(payload) + ")";
}

// Writes the properties in the order and spelling given and adds none, so a test can leave a
// component out or vary its case. The result is still unescaped; faceAnnotation passes it through
// facd.
std::string colourInstance(const std::vector<std::pair<std::string, double>>& components,
                           const std::string& name) {
    std::string properties;
    for (const auto& [property, value] : components) {
        properties += " RCIPD(NAME(" + quoted(property) + ") VALUE(" + number(value) + "))";
    }
    return "RCCINS(NAME(" + quoted(name) + ") RCIPL(" + properties + "))";
}

std::string textInstance(const std::string& text, const std::string& propertyName,
                         const std::string& name) {
    return "RCCINS(NAME(" + quoted(name) + ") RCIPL(RCIPS(NAME(" + quoted(propertyName) +
           ") VALUE(" + quoted(text) + "))))";
}

// The trailing blank lets calls be joined with + into one ANNOTATIONSETFACE list. Point and
// direction are not checked, which is how a test can write a point of two numbers.
std::string faceAnnotation(const std::string& point, const std::string& direction,
                           const std::string& payload) {
    return "ANNOTATIONFACE(POINT3D(" + point + ") VEC3D(" + direction + ") " + facd(payload) + ") ";
}

std::string customDimension(const std::string& type,
                            const std::vector<std::array<double, 3>>& points,
                            const std::vector<viewS>& views) {
    std::string text = "ANNOCUSTDIMP2P(";
    if (!type.empty()) {
        text += "ANNOCUSTDIMTYPE(" + quoted(type) + ") ";
    }
    text += "ANNOCUSTDIMREFPOINTS(";
    for (const std::array<double, 3>& point : points) {
        text += " ANNOCUSTDIMREFPOINT(POINT3D(" + pointText(point) + "))";
    }
    text += ") ANNOCUSTDIMVIEWLIST(";
    for (const viewS& view : views) {
        text += " ANNOCUSTDIMVIEW(";
        if (!view.number.empty()) {
            text += "VIEWNR(" + view.number + ") ";
        }
        text += "VIEWTEXT(" + quoted(view.text) + ") VIEWTEXTALIGN(" + std::to_string(view.align) +
                ") ANNOCUSTOMDIMVIEWTEXTPOST(" + pointText(view.textPosition) + "))";
    }
    return text + ")) ";
}

// GoogleTest prints the values of a failed comparison with this operator, so a mismatch between
// warning lists shows levels and messages.
std::ostream& operator<<(std::ostream& out, const warningS& warning) {
    return out << "{" << warning.level << ", \"" << warning.message << "\"}";
}

// The settings follow those partSettings makes for the file name, and the sets become the content
// of the ANNOTATIONSETS child. A test that passes false for reopen looks at the part through
// loaded() instead.
partBuildTest::convertedPartS annotationTestC::build(const std::string& fileName,
                                                     const std::string& settings,
                                                     const std::string& sets, bool reopen) {
    return partBuildTest::convertNeutralText(
        partText(partSettings(fileName) + settings, "ANNOTATIONSETS(" + sets + ")"), pool(),
        reopen);
}

// FindObject reports an unknown part by throwing; turning that into null lets a test assert on the
// result.
NXOpen::BasePart* annotationTestC::loaded(const std::string& fileName) {
    try {
        return NXOpen::Session::GetSession()->Parts()->FindObject(fileName.c_str());
    } catch (...) {
        return nullptr;
    }
}

std::vector<warningS> annotationTestC::warnings() const {
    const std::vector<std::string> lines = linesAt(5000);
    std::vector<warningS> found;
    // Written as i + 2 < size() because size() is unsigned: with fewer than three lines, size() -
    // 2 would wrap round to a huge bound.
    for (size_t i = 0; i + 2 < lines.size(); ++i) {
        // An entry is recognised by its level line and by a message line two below it; the line
        // between them is not looked at.
        if (lines[i].rfind("Level =", 0) == 0 && lines[i + 2].rfind("Msg   =", 0) == 0) {
            // Both prefixes are seven characters long, so "Level =75" yields 75 and the message
            // starts right after its "=".
            found.push_back({std::stoi(lines[i].substr(7)), lines[i + 2].substr(7)});
        }
    }
    return found;
}

// Takes the first match over the part's bodies, so the direction should single out one face, as it
// does on the seed's block. A body whose faces can't be listed is passed over.
tag_t annotationTestC::faceWithNormal(tag_t part, const std::array<double, 3>& normal) {
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(part)) {
        uf_list_p_t faces = 0;
        if (UF_MODL_ask_body_faces(body.tag, &faces) != 0) {
            continue;
        }
        for (const tag_t face : nxQueries::takeListItems(faces)) {
            if (nxQueries::isPlanarFacing(face, normal)) {
                return face;
            }
        }
    }
    return NULL_TAG;
}

int annotationTestC::colourOf(tag_t object) {
    return nxstandin::inspect::display(object).color;
}

int annotationTestC::closestColour(double r, double g, double b) {
    // Components are handed on as they are, so callers give 0 to 1, not the model's 0 to 255. The
    // index starts at -1, which is no palette entry.
    const double rgb[3] = {r, g, b};
    int index = -1;
    (void)UF_DISP_ask_closest_color(UF_DISP_rgb_model, rgb, UF_DISP_CCM_EUCLIDEAN_DISTANCE, &index);
    return index;
}

std::vector<nxstandin::inspect::recordedObjectInfoC> annotationTestC::pmi(tag_t part) {
    return nxstandin::inspect::pmiObjects(part);
}

// Numbers that are missing stay 0: "20 10" gives {20, 10, 0} and an empty text {0, 0, 0}. The
// tests also use it to read a direction, which has the same form.
std::array<double, 3> pointOf(const std::string& text) {
    std::istringstream in(text);
    std::array<double, 3> point{};
    in >> point[0] >> point[1] >> point[2];
    return point;
}

} // namespace annotationTest
