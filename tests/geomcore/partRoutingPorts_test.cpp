// Tests of the routing ports and anchors a part gets from its connection points (read back from
// the NX stand-in's routing records): which points get ports, where they point, their kind, flow,
// names and characteristics, the "Create Port" mark on every exit, and where anchors go.

#include "geomcore/meta3dCommands.h"

#include "buildercommon/mUGPartC.h"
#include "buildercommon/readCreationOptions.h"

#include "model/m3d/m3dConnectionsC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Routing/RouteManager.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "kivoCoreTestAccess.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>

#include "classificationText.h"
#include "partCommandFixture.h"

namespace {

using namespace partCommandTest;
using classificationTest::entryS;
namespace inspect = nxstandin::inspect;

// Frames as MAT text: identity axes at a point, and frames whose Z axis is +X or +Y.
std::string at(double x, double y, double z) {
    // The sixteen numbers are four groups of four: the X, Y and Z axes, each closed by 0, and then
    // the origin closed by 1.
    return "1 0 0 0 0 1 0 0 0 0 1 0 " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(z) + " 1";
}
std::string zAlongX(double x, double y, double z) {
    // The axes are the identity's in cyclic order, X = (0, 1, 0), Y = (0, 0, 1), Z = (1, 0, 0), so
    // the frame stays right-handed.
    return "0 1 0 0 0 0 1 0 1 0 0 0 " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(z) + " 1";
}
std::string zAlongY(double x, double y, double z) {
    // The cyclic order is shifted the other way here: X = (0, 0, 1), Y = (1, 0, 0), Z = (0, 1, 0).
    return "0 0 1 0 1 0 0 0 0 1 0 0 " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(z) + " 1";
}

std::string connPoint(const std::string& name, const std::string& mat, const std::string& settings,
                      const std::string& attributeMap = "") {
    // CREAOPTS is written even when the settings are empty, so a point with no option block at all
    // has to be spelled out by hand, as the test of points without options does for B.
    return "CONNPOINT(NAME(\"" + name + "\") MAT(" + mat + ") CREAOPTS(CREAOPTSETS(" + settings +
           ") " + attributeMap + ")) ";
}

std::string piping() {
    return build3dTest::setting("PipingConnPoint", "1");
}
std::string anchor() {
    return build3dTest::setting("AnchorConnPoint", "1");
}

// A pipe-connector entry for the point, with further variables.
entryS connector(const std::string& point,
                 std::vector<std::pair<std::string, std::string>> variables = {}) {
    // The entry is tied to its point by "PNT," and the point's name. The list is a by-value copy,
    // so the insertion does not touch the caller's variables.
    variables.insert(variables.begin(), {"QTR_3DID", "PNT," + point});
    return {"QTRPIPECONNECTOR_ROUND", point, variables, {}};
}

std::vector<double> numbers(const std::vector<std::string>& texts) {
    std::vector<double> values;
    for (const std::string& text : texts) {
        values.push_back(std::strtod(text.c_str(), nullptr));
    }
    return values;
}

void expectTriple(const std::vector<std::string>& texts, double x, double y, double z,
                  const std::string& what) {
    const std::vector<double> values = numbers(texts);
    // A fatal assertion in a helper leaves only the helper, not the calling test. It is needed
    // here to keep the three index accesses below within bounds.
    ASSERT_EQ(values.size(), 3U) << what;
    EXPECT_NEAR(values[0], x, 1e-9) << what;
    EXPECT_NEAR(values[1], y, 1e-9) << what;
    EXPECT_NEAR(values[2], z, 1e-9) << what;
}

// All calls of runPorts within one test work on the same opened seed part, so ports and anchors
// pile up there. Tests with several cases depend on runPorts handing back only what the latest
// call added.
class routingPorts : public partCommandTestC {
protected:
    void SetUp() override {
        partCommandTestC::SetUp();
        NXOpen::PartLoadStatus* status = nullptr;
        m_part = NXOpen::Session::GetSession()->Parts()->Open(seed().c_str(), &status);
        // The load status belongs to the caller of Open and has to be disposed of by it.
        if (status != nullptr) {
            status->Dispose();
        }
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use m_part without checking it.
        ASSERT_NE(m_part, nullptr);
    }

    // Runs the ports step over a part document with the connection points and classification
    // entries; answers the routing objects it added to the work part.
    std::vector<inspect::recordedObjectInfoC> runPorts(const std::string& points,
                                                       const std::vector<entryS>& entries = {}) {
        // The count taken here marks where the new records begin, which works because routing
        // objects are listed in the order they were made.
        const size_t before = inspect::routingObjects(m_part->Tag()).size();
        std::string text = "PART(NAME(\"fitting\") CONNECT(" + points + ") ";
        // Without entries the document has no classification at all, and that is not the same as
        // leaving a point out of it: a piping point is then still tried as a port, which
        // aRefusedPortLeavesNoMarkBehind relies on.
        if (!entries.empty()) {
            text += classificationTest::partAttributes(entries);
        }
        m_documents.push_back(build3dTest::parsedTree(text + ")"));
        mUGPartC part(m_documents.back().getNodeHandle(), 0);
        m3dConnectionsC connections = part.getConnections();
        mDocumentCreationOptionSettingsC settings =
            readCreationOptions(part.object()).getSettings();
        (void)meta3dComPartC::createFittingPortsFromConnectionPoints(connections, settings, part);
        const std::vector<inspect::recordedObjectInfoC> all =
            inspect::routingObjects(m_part->Tag());
        // The cast is there because iterator offsets are signed while the count is a size_t.
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    // Ports and anchors come back in one list, and an anchor point can add both, so tests pick out
    // the type they check.
    static std::vector<inspect::recordedObjectInfoC>
    ofType(const std::vector<inspect::recordedObjectInfoC>& objects, int type) {
        std::vector<inspect::recordedObjectInfoC> found;
        std::copy_if(objects.begin(), objects.end(), std::back_inserter(found),
                     [&](const auto& o) { return o.type == type; });
        return found;
    }

    NXOpen::Part* m_part = nullptr;
    // Keeps each parsed tree for the length of the test, since the mUGPartC in runPorts is built
    // from a handle into it.
    std::vector<metaObjectC> m_documents;
};

TEST_F(routingPorts, onlyClassifiedPointsGetPortsThatPointAwayFromTheirCentre) {
    // CP4 sits where it would spoil the result if it were counted. The centre of CP1 to CP3 is ((0
    // + 0 + 6) / 3, 0, (10 - 10 + 0) / 3) = (2, 0, 0). With CP4 it would be (0, 0, 25), CP1 at
    // height 10 would lie below it, and its port would point down.
    const std::string points =
        connPoint("CP1", at(0, 0, 10), piping()) + connPoint("CP2", at(0, 0, -10), piping()) +
        connPoint("CP3", at(6, 0, 0), piping()) + connPoint("CP4", at(-6, 0, 100), piping());
    const std::vector<inspect::recordedObjectInfoC> ports =
        ofType(runPorts(points, {connector("CP1"), connector("CP2"),
                                 connector("CP3", {{"QTR_PIPE_CONNECTOR_AXIS_ALIGNMENT", "1"}})}),
               UF_route_port_type);
    ASSERT_EQ(ports.size(), 3U) << "CP4 is not classified";
    // The centre of the classified points is (2, 0, 0): CP1 above it points up, CP2 below it
    // down, and CP3 on its plane follows its Z axis because of the alignment.
    const struct {
        const char* name;
        double origin[3];
        double direction[3];
    } expected[] = {{"CP1", {0, 0, 10}, {0, 0, 1}},
                    {"CP2", {0, 0, -10}, {0, 0, -1}},
                    {"CP3", {6, 0, 0}, {0, 0, 1}}};
    // The ports are expected in the order of the points in the document.
    for (size_t i = 0; i < ports.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(ports[i].name, e.name);
        expectTriple(ports[i].all("origin"), e.origin[0], e.origin[1], e.origin[2], e.name);
        expectTriple(ports[i].all("direction"), e.direction[0], e.direction[1], e.direction[2],
                     e.name);
    }
}

TEST_F(routingPorts, onTheCentrePlaneTheAlignmentDecidesTheDirection) {
    // The centre is (0, 0, 0), and both points are offset from it only along X, at right angles to
    // their Z axes. Neither is above nor below the centre, so position cannot decide. NONE has no
    // piping option and no entry, and adds no port.
    const std::string points = connPoint("LEFT", at(-6, 0, 0), piping()) +
                               connPoint("RIGHT", at(6, 0, 0), piping()) +
                               connPoint("NONE", at(0, 0, 0), "");
    const std::vector<inspect::recordedObjectInfoC> ports =
        ofType(runPorts(points, {connector("LEFT", {{"QTR_PIPE_CONNECTOR_AXIS_ALIGNMENT", "1"}}),
                                 connector("RIGHT", {{"QTR_PIPE_CONNECTOR_AXIS_ALIGNMENT", "0"}})}),
               UF_route_port_type);
    ASSERT_EQ(ports.size(), 2U);
    expectTriple(ports[0].all("direction"), 0, 0, 1, "aligned: along Z");
    expectTriple(ports[1].all("direction"), 0, 0, -1, "not aligned: along -Z");
}

TEST_F(routingPorts, thePortTypeAndFlowFollowTheOptionsAndTheConnectorFunction) {
    // A known connector function overrides the flow option: E gives 1 although the option says
    // out, and B gives 0 although it says In. Functions are compared with their case, so e is
    // ignored and OUT gives 2. A flow text that is not recognised gives 3, whereas no flow option
    // at all gives 0. The blank in "Fitting Port" matters too: the kind becomes multi, while a
    // missing type means fitting.
    const struct {
        const char* label;
        std::string settings;
        const char* function; // "" : no QTR_PIPE_CONNECTOR_FUNCTION
        const char* kind;
        const char* flow;
    } cases[] = {
        {"FITTINGPORT, OUT",
         build3dTest::setting("PortType", "FITTINGPORT") +
             build3dTest::setting("PortFlowDirection", "OUT"),
         "", "fitting", "2"},
        {"a blank between the words", build3dTest::setting("PortType", "Fitting Port"), "", "multi",
         "0"},
        {"no options: either", "", "", "fitting", "0"},
        {"function E", build3dTest::setting("PortFlowDirection", "out"), "E", "fitting", "1"},
        {"function e is no function", build3dTest::setting("PortFlowDirection", "OUT"), "e",
         "fitting", "2"},
        {"function A", "", "A", "fitting", "2"},
        {"function B", build3dTest::setting("PortFlowDirection", "In"), "B", "fitting", "0"},
        {"an unknown flow", build3dTest::setting("PortFlowDirection", "sideways"), "", "fitting",
         "3"},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> variables;
        // The variable is left out when the function is empty, so those cases test an absent
        // function and not an empty one.
        if (*c.function != '\0') {
            variables.emplace_back("QTR_PIPE_CONNECTOR_FUNCTION", c.function);
        }
        // Every case adds another port named P to the same part; the single result is the one made
        // by this call.
        const std::vector<inspect::recordedObjectInfoC> ports =
            ofType(runPorts(connPoint("P", at(0, 0, 5), piping() + c.settings),
                            {connector("P", variables)}),
                   UF_route_port_type);
        ASSERT_EQ(ports.size(), 1U) << c.label;
        EXPECT_EQ(ports[0].last("kind"), c.kind) << c.label;
        EXPECT_EQ(ports[0].last("flow"), c.flow) << c.label;
    }
}

TEST_F(routingPorts, namesCharacteristicsAndAttributesComeFromThePointAndItsClassification) {
    // CUSTOM chooses how a value is stored: as a number, as an integer or, when it is missing, as
    // text. Blanks around a number are accepted, as in " 7 ". "high" cannot be read as a number,
    // so Pressure is stored as 0 and a warning is logged.
    const std::string characteristics =
        "CREAOPTATTRMAP(PAIR(CREAOPTATTRMAPKEY(\"PIPINGCHARACTERISTICS\") EXTATTRLIST("
        "EXTATTRSTR(NAME(\"NominalSize\") VALUE(\"2.5\") CUSTOM(\"TYPE.NUMBER\")) "
        "EXTATTRSTR(NAME(\"Count\") VALUE(\" 7 \") CUSTOM(\"type.integer\")) "
        "EXTATTRSTR(NAME(\"Material\") VALUE(\"steel\")) "
        "EXTATTRSTR(NAME(\"  \") VALUE(\"skipped\")) "
        "EXTATTRSTR(NAME(\"Pressure\") VALUE(\"high\") CUSTOM(\"type.number\")))))";
    // The points stand in the order inlet, outlet, drain, while the entries below come as inlet,
    // drain, outlet. The indices used later show that the ports follow the points and not the
    // classification.
    const std::string points =
        connPoint("inlet", at(0, 0, 5),
                  piping() + build3dTest::setting("PortName", " Inlet ") +
                      build3dTest::setting("FeatureName", "InletFeature"),
                  characteristics) +
        connPoint("outlet", at(0, 0, -5), piping()) +
        connPoint("drain", at(0, 5, 0), piping() + build3dTest::setting("PortName", "Plain"));
    const kivoCoreTestAccess::logLevelGuardC level("quentar.codetrack", 5000);
    markLog();
    const std::vector<inspect::recordedObjectInfoC> ports =
        ofType(runPorts(points, {connector("inlet"), connector("drain"),
                                 connector("outlet", {{"QTR_PIPE_CONNECTOR_NAME", "Outlet-1"}})}),
               UF_route_port_type);
    ASSERT_EQ(ports.size(), 3U);

    const inspect::recordedObjectInfoC& inlet = ports[0];
    EXPECT_EQ(inlet.name, "Inlet") << "PortName trimmed";
    EXPECT_EQ(inlet.last("real:NominalSize"), "2.5") << "CUSTOM is compared in lower case";
    EXPECT_EQ(inlet.last("integer:Count"), "7");
    EXPECT_EQ(inlet.last("text:Material"), "steel") << "without CUSTOM: a text";
    EXPECT_EQ(inlet.last("real:Pressure"), "0");
    // The whole record is searched because a value with a blank name could turn up under any key.
    for (const auto& [setting, value] : inlet.values) {
        EXPECT_NE(value, "skipped") << setting << ": a blank name is passed over";
    }
    const std::vector<std::string> lines = linesAt(5000);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Creation Warning: Piping characteristic \"Pressure\" of connection point "
                        "\"inlet\": \"high\" is not a number; 0 is set.\nat line 1: EXTATTRSTR "
                        "\"Pressure\""),
              lines.end());

    // The record holds only the port's own data, so its tag is used to get the live object and,
    // through that, the feature.
    auto* port = dynamic_cast<NXOpen::Routing::Port*>(NXOpen::NXObjectManager::Get(inlet.tag));
    ASSERT_NE(port, nullptr);
    NXOpen::Features::Feature* feature = port->AskFeature();
    // With both settings given, port and feature have different names: PortName goes to the port
    // and FeatureName to the feature.
    EXPECT_EQ(feature->Name().str(), "InletFeature");
    const std::vector<inspect::attributeInfoC> attributes = inspect::attributes(feature->Tag());
    EXPECT_TRUE(std::any_of(attributes.begin(), attributes.end(), [](const auto& a) {
        return a.title == "Material";
    })) << "the point's attributes are on the port's feature";

    EXPECT_EQ(ports[1].name, "Outlet-1") << "QTR_PIPE_CONNECTOR_NAME names the port";
    auto* outlet = dynamic_cast<NXOpen::Routing::Port*>(NXOpen::NXObjectManager::Get(ports[1].tag));
    ASSERT_NE(outlet, nullptr);
    EXPECT_EQ(outlet->AskFeature()->Name().str(), "Outlet-1") << "and its feature";
    // PortName also takes precedence over the point's own name, which is "drain".
    EXPECT_EQ(ports[2].name, "Plain");
}

TEST_F(routingPorts, pointsWithoutOptionsGetNothingAndTheMarkIsGone) {
    // A has an empty set of options and B has no CREAOPTS at all; both count as points without
    // options.
    const std::vector<inspect::recordedObjectInfoC> made = runPorts(
        connPoint("A", at(0, 0, 0), "") + "CONNPOINT(NAME(\"B\") MAT(" + at(1, 0, 0) + "))");
    EXPECT_TRUE(made.empty());
    // The mark must be gone even when nothing was made, or each run without ports would leave an
    // entry in the undo list.
    for (const inspect::undoMarkInfoC& mark : inspect::undoMarks()) {
        EXPECT_NE(mark.name, "Create Port");
    }
}

TEST_F(routingPorts, aRefusedPortLeavesNoMarkBehind) {
    // The failure is set for the next call only and hits the creation of the port itself, when the
    // step is already under way.
    nxstandin::testctl::failNext("FittingPortCollection::CreateFittingPort", 1);
    // The exception has to reach the caller, so the step may not swallow it while it removes its
    // mark.
    EXPECT_THROW((void)runPorts(connPoint("A", at(0, 0, 0), piping())), NXOpen::NXException);
    for (const inspect::undoMarkInfoC& mark : inspect::undoMarks()) {
        EXPECT_NE(mark.name, "Create Port");
    }
}

TEST_F(routingPorts, anchorsGoWhereTheAnchorAxesMeet) {
    // Crossing axes: from (-50, 0, 50) along X and from (0, -50, 50) along Y, both reach (0, 0,
    // 50) after 50. Coaxial points get one anchor halfway, (0 + 100) / 2 = 50. The skew axes come
    // no closer than (0, 0, 0) and (0, 0, 1), so there is no meeting point and the first origin is
    // used. Parallel axes 10 apart share nothing, and each point keeps an anchor at its own
    // origin.
    const struct {
        const char* label;
        std::string points;
        std::vector<std::array<double, 3>> anchors;
    } cases[] = {
        {"one anchor point", connPoint("A", at(1, 2, 3), anchor()), {{1, 2, 3}}},
        {"Z axes crossing at (0, 0, 50)",
         connPoint("A", zAlongX(-50, 0, 50), anchor()) +
             connPoint("B", zAlongY(0, -50, 50), anchor()),
         {{0, 0, 50}}},
        {"coaxial on the part's Z axis",
         connPoint("A", at(0, 0, 0), anchor()) + connPoint("B", at(0, 0, 100), anchor()),
         {{0, 0, 50}}},
        {"coaxial beside the part's Z axis",
         connPoint("A", at(5, 5, 0), anchor()) + connPoint("B", at(5, 5, 100), anchor()),
         {{5, 5, 50}}},
        {"skew axes 1 apart: the first origin",
         connPoint("A", zAlongX(0, 0, 0), anchor()) + connPoint("B", zAlongY(0, 0, 1), anchor()),
         {{0, 0, 0}}},
        {"parallel axes apart: one anchor each",
         connPoint("A", at(0, 0, 0), anchor()) + connPoint("B", at(10, 0, 0), anchor()),
         {{0, 0, 0}, {10, 0, 0}}},
        {"a piping point is no anchor",
         connPoint("A", at(0, 0, 0), anchor()) + connPoint("B", at(10, 0, 7), piping()),
         {{0, 0, 0}}},
    };
    for (const auto& c : cases) {
        const std::vector<inspect::recordedObjectInfoC> anchors =
            ofType(runPorts(c.points), UF_route_anchor_type);
        // Asserted before the loop, which indexes the expected positions by the number of anchors
        // found.
        ASSERT_EQ(anchors.size(), c.anchors.size()) << c.label;
        for (size_t i = 0; i < anchors.size(); ++i) {
            expectTriple(anchors[i].all("point"), c.anchors[i][0], c.anchors[i][1], c.anchors[i][2],
                         c.label);
        }
    }
}

// Both runs name their point A, yet the anchors are called ANCH and ANCH_1: the name comes from
// what the part already holds and not from the point. The second run has to use the same part for
// the clash to occur.
TEST_F(routingPorts, anchorsTakeTheNextFreeName) {
    const std::vector<inspect::recordedObjectInfoC> first =
        ofType(runPorts(connPoint("A", at(1, 2, 3), anchor())), UF_route_anchor_type);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].name, "ANCH");
    const std::vector<inspect::recordedObjectInfoC> second =
        ofType(runPorts(connPoint("A", at(4, 5, 6), anchor())), UF_route_anchor_type);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0].name, "ANCH_1") << "the part has an ANCH already";
}

} // namespace
