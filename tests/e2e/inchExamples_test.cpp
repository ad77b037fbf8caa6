// Every model of examples/ built as an inch part: a copy of the model whose parts name inches
// as their design unit (PARTPREFS(UNITBASE(1) DESIGNUNITBASE(25.4)): the lengths are written in
// millimetres, the build rescales them by 1 / 25.4) is converted by the built nxhost beside the
// model as written, from a working folder of its own, and each pair of saved files is reopened in
// a new NX session: an inch part holds the same solids as the millimetre part, of the same volume
// in mm^3 and the same box in mm, and the conversion says ok without a warning more.
#include "mainJobRun.h"

#include "exportFiles.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include "uf_part.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using mainJob::hostRunS;
using mainJob::savedPartS;

constexpr double kMillimetresPerInch = 25.4;

// One example and how its copy is built in inches: every part of it, and with inchAssembly the
// assemblies too (else they keep the millimetres they are written in, and the inch parts are
// members of a millimetre assembly).
struct inchCaseS {
    std::string model;
    bool inchAssembly = false;
};

// How gtest names the case in its messages.
void PrintTo(const inchCaseS& c, std::ostream* out) {
    *out << c.model << (c.inchAssembly ? ", its assemblies in inches too" : "");
}

// The case's test name: the model's stem, "_inchAssembly" when the assemblies are in inches too.
std::string inchCaseName(const inchCaseS& c) {
    std::string name = fs::path(c.model).stem().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) == 0; }, '_');
    return name + (c.inchAssembly ? "_inchAssembly" : "");
}

size_t matchCount(const std::string& text, const std::regex& pattern) {
    return static_cast<size_t>(std::distance(
        std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

const std::regex& assemblyDocument() {
    static const std::regex assembly(R"(\bASSEMBLY\()");
    return assembly;
}

std::string inchExampleText(const std::string& model) {
    return testSupport::readFileBytes(fs::path(VORMNX_EXAMPLES) / model);
}

// Every example with its parts in inches, and every example holding an assembly once more with
// the assembly in inches as well.
std::vector<inchCaseS> inchCases() {
    std::vector<std::string> models;
    for (const fs::directory_entry& entry : fs::directory_iterator(VORMNX_EXAMPLES)) {
        if (entry.path().extension() == ".kv3") {
            models.push_back(entry.path().filename().string());
        }
    }
    std::sort(models.begin(), models.end());
    std::vector<inchCaseS> cases;
    for (const std::string& model : models) {
        cases.push_back({model, false});
        if (matchCount(inchExampleText(model), assemblyDocument()) > 0) {
            cases.push_back({model, true});
        }
    }
    return cases;
}

// The model with every part's preferences naming inches as the design unit (and with
// inchAssembly every assembly's); the number of PARTPREFS given it and the number of PART
// documents of the model, which must agree.
struct inchCopyS {
    std::string metricText; // the model built in millimetres
    std::string text;       // the model built in inches
    size_t rewritten = 0;
    size_t parts = 0;
};

inchCopyS inchCopyOf(const std::string& model, bool inchAssembly) {
    const std::regex partPrefs(R"(PARTPREFS\(\s*UNITBASE\(\s*1(\.0*)?\s*\)\s*\))");
    inchCopyS copy;
    copy.rewritten = matchCount(model, partPrefs);
    copy.parts = matchCount(model, std::regex(R"(\bPART\()"));
    copy.text = std::regex_replace(model, partPrefs, "PARTPREFS(UNITBASE(1) DESIGNUNITBASE(25.4))");
    // A model written and built in inches is its own inch copy; its millimetre copy is built
    // in millimetres from the same inch numbers.
    const std::regex inchPrefs(
        R"(PARTPREFS\(\s*UNITBASE\(\s*25\.40*\s*\)\s*DESIGNUNITBASE\(\s*25\.40*\s*\)\s*\))");
    copy.rewritten += matchCount(model, inchPrefs);
    copy.metricText =
        std::regex_replace(model, inchPrefs, "PARTPREFS(UNITBASE(25.4) DESIGNUNITBASE(1))");
    if (inchAssembly) {
        copy.text = std::regex_replace(copy.text, assemblyDocument(),
                                       "ASSEMBLY(ASMPREFS(UNITBASE(1) DESIGNUNITBASE(25.4)) ");
    }
    return copy;
}

size_t warningLines(const hostRunS& run, const std::string& model) {
    return static_cast<size_t>(
        std::count_if(run.lines.begin(), run.lines.end(), [&](const std::string& line) {
            return line.rfind(model + ": warning level ", 0) == 0;
        }));
}

std::vector<std::string> partFilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    for (const std::string& file : mainJob::filesBelow(folder)) {
        if (fs::path(file).extension() == ".prt") {
            files.push_back(file);
        }
    }
    return files;
}

// A working folder of a user's: the example as written in "models", its inch copy in "inch", a
// temporary folder of the runs' own ("tmp").
class inchExampleTest : public ::testing::TestWithParam<inchCaseS> {
protected:
    void SetUp() override {
        for (const char* folder : {"models", "inch", "tmp"}) {
            fs::create_directories(m_work.file(folder));
        }
    }

    fs::path work(const std::string& name) const { return m_work.file(name); }

    hostRunS run(const std::string& arguments) const {
        return mainJob::runNxhost(m_work.path(), arguments, {{"TEMP", work("tmp").string()}});
    }

    testSupport::tempFolderC m_work;
};

// The reopened inch file against the reopened millimetre file: the same solids at the same size
// and place in millimetres, components where they were.
void expectSameInMillimetres(const savedPartS& inch, const savedPartS& metric, bool inchAssembly,
                             const std::string& label) {
    const bool keepsMillimetres = !metric.components.empty() && !inchAssembly;
    EXPECT_EQ(metric.units, UF_PART_METRIC) << label << ": the model as written";
    EXPECT_EQ(inch.units, keepsMillimetres ? UF_PART_METRIC : UF_PART_ENGLISH)
        << label << (keepsMillimetres ? ": the assembly keeps its millimetres" : ": in inches");
    const double scale = inch.units == UF_PART_ENGLISH ? kMillimetresPerInch : 1.0;
    ASSERT_EQ(inch.bodies.size(), metric.bodies.size()) << label;
    for (size_t i = 0; i < metric.bodies.size(); ++i) {
        const mainJob::bodyS& made = inch.bodies[i];
        const mainJob::bodyS& wanted = metric.bodies[i];
        const std::string body = label + ", body " + std::to_string(i);
        EXPECT_NEAR(made.volume * scale * scale * scale, wanted.volume, 1e-6 * wanted.volume)
            << body << ": volume in mm^3";
        EXPECT_EQ(made.faces, wanted.faces) << body;
        for (size_t k = 0; k < 6; ++k) {
            EXPECT_NEAR(made.box[k] * scale, wanted.box[k], 1e-4) << body << ", box[" << k << "]";
        }
    }
    ASSERT_EQ(inch.components.size(), metric.components.size()) << label;
    for (size_t i = 0; i < metric.components.size(); ++i) {
        EXPECT_EQ(inch.components[i].name, metric.components[i].name) << label;
        EXPECT_EQ(fs::path(inch.components[i].file).filename(),
                  fs::path(metric.components[i].file).filename())
            << label;
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(inch.components[i].origin[axis] * scale, metric.components[i].origin[axis],
                        1e-6)
                << label << ", component " << metric.components[i].name;
        }
    }
    EXPECT_EQ(inch.notes, metric.notes) << label;
    EXPECT_EQ(inch.threads, metric.threads) << label;
}

TEST_P(inchExampleTest, builtAsAnInchPartKeepsItsVolumeInCubicMillimetres) {
    const std::string model = GetParam().model;
    const std::string written = inchExampleText(model);
    const inchCopyS copy = inchCopyOf(written, GetParam().inchAssembly);
    ASSERT_GT(copy.parts, 0U) << model << " holds no PART";
    ASSERT_EQ(copy.rewritten, copy.parts)
        << model
        << ": every PART needs PARTPREFS(UNITBASE(1)), or UNITBASE(25.4) DESIGNUNITBASE(25.4), for "
           "its inch copy";
    ASSERT_TRUE(testSupport::writeFileBytes(work("models") / model, copy.metricText));
    ASSERT_TRUE(testSupport::writeFileBytes(work("inch") / model, copy.text));

    const hostRunS metric = run("convert models/" + model + " --target mm");
    ASSERT_EQ(metric.exitCode, 0) << metric.output;
    const hostRunS inch = run("convert inch/" + model + " --target in");
    EXPECT_EQ(inch.exitCode, 0) << inch.output;
    ASSERT_FALSE(inch.lines.empty());
    EXPECT_EQ(inch.lines[0].rfind("[1/1] " + model + " ... ok", 0), 0U) << inch.output;
    EXPECT_EQ(warningLines(inch, model), warningLines(metric, model))
        << "the inch copy warns as the model does:\n"
        << inch.output << "\nas written:\n"
        << metric.output;
    EXPECT_EQ(inch.lines.back(), "1 converted, 0 failed") << inch.output;

    const std::vector<std::string> files = partFilesBelow(work("mm"));
    ASSERT_FALSE(files.empty()) << metric.output;
    EXPECT_EQ(partFilesBelow(work("in")), files) << inch.output;
    for (const std::string& file : files) {
        const std::string label = model + ": " + file;
        const savedPartS metricPart = mainJob::reopen(work("mm") / file);
        ASSERT_TRUE(metricPart.opened) << label << ": " << metricPart.error;
        const savedPartS inchPart = mainJob::reopen(work("in") / file);
        ASSERT_TRUE(inchPart.opened) << label << ": " << inchPart.error << "\n" << inch.output;
        expectSameInMillimetres(inchPart, metricPart, GetParam().inchAssembly, label);
    }
    EXPECT_TRUE(mainJob::filesBelow(work("tmp")).empty()) << model;
}

// How far the facets of the plate's hole (radius 5 mm about the axis x 30, y 25) fall inside the
// cylinder: the sagitta of each facet edge across the hole, the largest of them (mm). Only
// triangles whose corners all lie on the cylinder count.
double holeChordError(const std::vector<testSupport::stlFacetS>& facets, size_t& holeFacets) {
    constexpr double kRadius = 5.0;
    const auto fromAxis = [](double x, double y) { return std::hypot(x - 30.0, y - 25.0); };
    double worst = 0.0;
    holeFacets = 0;
    for (const testSupport::stlFacetS& facet : facets) {
        bool onHole = true;
        for (const auto& corner : facet.corners) {
            onHole = onHole && std::abs(fromAxis(corner[0], corner[1]) - kRadius) < 1e-3;
        }
        if (!onHole) {
            continue;
        }
        ++holeFacets;
        for (size_t k = 0; k < 3; ++k) {
            const auto& a = facet.corners[k];
            const auto& b = facet.corners[(k + 1) % 3];
            worst = std::max(worst, kRadius - fromAxis((a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0));
        }
    }
    return worst;
}

// The plate built in millimetres and as its inch twin, each exported as STL (in millimetres, as
// the main job writes every STL): the same facets, the hole within the 0.01 mm chord in both.
TEST(inchFaceting, theInchTwinIsFacetedAsFinelyAsTheMillimetrePart) {
    testSupport::tempFolderC work;
    for (const char* folder : {"models", "inch", "tmp"}) {
        fs::create_directories(work.file(folder));
    }
    const inchCopyS copy = inchCopyOf(inchExampleText("plate.kv3"), false);
    ASSERT_TRUE(testSupport::writeFileBytes(work.file("models") / "plate.kv3", copy.metricText));
    ASSERT_TRUE(testSupport::writeFileBytes(work.file("inch") / "plate.kv3", copy.text));
    struct unitCaseS {
        const char* label;
        const char* model;
        const char* target;
    };
    const unitCaseS units[] = {{"millimetres", "models/plate.kv3", "mm"},
                               {"inches", "inch/plate.kv3", "in"}};
    std::vector<size_t> counts;
    for (const unitCaseS& unit : units) {
        const hostRunS converted = mainJob::runNxhost(
            work.path(),
            std::string("convert ") + unit.model + " --target " + unit.target + " --export stl",
            {{"TEMP", work.file("tmp").string()}});
        ASSERT_EQ(converted.exitCode, 0) << unit.label << ": " << converted.output;
        const std::vector<testSupport::stlFacetS> facets =
            testSupport::stlFacets(work.file(unit.target) / "plate.stl");
        size_t holeFacets = 0;
        const double chord = holeChordError(facets, holeFacets);
        EXPECT_GT(holeFacets, 8U) << unit.label;
        EXPECT_LE(chord, 0.01 + 1e-5) << unit.label << ": chord error of the hole in mm";
        EXPECT_GT(chord, 0.001) << unit.label << ": the mesh is no finer than asked";
        counts.push_back(facets.size());
    }
    EXPECT_EQ(counts[1], counts[0]) << "the inch twin has the millimetre part's facets";
}

INSTANTIATE_TEST_SUITE_P(everyExample, inchExampleTest, ::testing::ValuesIn(inchCases()),
                         [](const ::testing::TestParamInfo<inchCaseS>& tested) {
                             return inchCaseName(tested.param);
                         });

} // namespace
