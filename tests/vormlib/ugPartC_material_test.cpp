// Material, volume and density of a built part: the material forms (NX's library, a legacy
// ".dat" library, a MatML library, the C library as the fallback, unknown names and missing
// libraries), the catalogue's material number under Teamcenter, which a ":" of the library path
// never gives, the total volume of all solid bodies and the density of the work part's bodies.
#include "vormlib/ugPartC.h"

#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PhysicalMaterial.h"
#include "NXOpen/PhysicalMaterialCollection.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl_topo.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "geometryFixture.h"
#include "metaTestSupport.h"

using namespace vormlibTest;

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

std::string matml(const std::string& name, const std::string& density) {
    return "<?xml version=\"1.0\"?>\n<MatML_Doc>\n  <Material>\n    <BulkDetails>\n      <Name>" +
           name + "</Name>\n      <PropertyData property=\"pr1\"><Data format=\"float\">" +
           density +
           "</Data></PropertyData>\n    </BulkDetails>\n  </Material>\n  <Metadata>\n"
           "    <PropertyDetails id=\"pr1\"><Name>Density</Name></PropertyDetails>\n"
           "  </Metadata>\n</MatML_Doc>\n";
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<double> densities(tag_t part) {
    std::vector<double> values;
    for (const inspect::bodyInfoC& body : inspect::bodies(part)) {
        values.push_back(body.density);
    }
    return values;
}

// The MDS_ attributes of the material as title -> first value.
std::map<std::string, std::string> mdsAttributes(tag_t material) {
    std::map<std::string, std::string> found;
    for (const inspect::attributeInfoC& attribute : inspect::attributes(material)) {
        if (attribute.title.rfind("MDS_", 0) == 0 && !attribute.values.empty()) {
            found[attribute.title] = attribute.values.front();
        }
    }
    return found;
}

} // namespace

class partMaterial : public geometryTestC {
protected:
    void SetUp() override {
        geometryTestC::SetUp();
        testctl::makeBlock(workPart(), 20, 20, 20);
        useOptions("");
    }

    // The part document with these CREAOPTSET entries (neutral text) and its part object.
    void useOptions(const std::string& settings) {
        m_tree = metaTestSupport::parsed("PART(NAME(\"bracket\") CREAOPTS(CREAOPTSETS(" + settings +
                                         ")))");
        m_part.emplace(metaObjectC(m_tree.getNodeHandle(), 0), -1);
        m_part->ugActivePart = workPart();
    }
    ugPartC& build() { return *m_part; }
    NXOpen::PhysicalMaterialCollection* materials() {
        return part()->MaterialManager()->PhysicalMaterials();
    }

    metaObjectC m_tree;
    std::optional<ugPartC> m_part;
};

TEST_F(partMaterial, eachFormLoadsFromItsLibraryAndAssignsTheDensity) {
    writeFile(file("lib.dat"), "# legacy\nSteel;7.9e-6\n");
    writeFile(file("lib.xml"), matml("Alu", "2.7e-6"));
    // NX's legacy library is its own file: the path after the "@" only selects the kind.
    testctl::setVariable("UGII_LEGACY_MATERIAL_LIBRARY", file("lib.dat"));
    struct caseS {
        std::string text;
        int32_t result;
        double density;
    };
    const caseS cases[] = {
        {"S235", 1, 7.85e-6},
        {"Steel@" + file("lib.dat"), 1, 7.9e-6},
        {"Steel@" + file("elsewhere.DAT"), 1, 7.9e-6},
        {"Alu@" + file("lib.xml"), 1, 2.7e-6},
        {"Unobtainium", 0, 0.0},
        // Neither library has it, NX's own library by name does.
        {"S235@" + file("missing.dat"), 1, 7.85e-6},
        {"S355@" + file("missing.xml"), 1, 7.85e-6},
        {"Alu@" + file("missing.xml"), 0, 0.0},
        {"", 0, 0.0},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<double> before = densities(workPart());
        EXPECT_EQ(build().setMaterial(text(c.text)), c.result);
        EXPECT_EQ(densities(workPart()), c.result == 1 ? std::vector<double>{c.density} : before);
    }
}

TEST_F(partMaterial, anUnknownNameGivesTheLevel75WarningAndAMissingLibraryNamesTheFile) {
    markLog();
    EXPECT_EQ(build().setMaterial(text("Unobtainium")), 0);
    EXPECT_EQ(build().setMaterial(text("Unobtainium@" + file("none.xml"))), 0);
    EXPECT_EQ(build().setMaterial(text("S355@" + file("none.xml"))), 1)
        << "NX's library serves the name";
    EXPECT_EQ(warningsIn(lines()),
              (std::vector<warningS>{{75, "Attribute creation; part 'bracket'",
                                      "Material with new API not found: Unobtainium"},
                                     {75, "Attribute creation; part 'bracket'",
                                      "Material library '" + file("none.xml") +
                                          "' is not a file: Unobtainium@" + file("none.xml")},
                                     {75, "Attribute creation; part 'bracket'",
                                      "Material library '" + file("none.xml") +
                                          "' is not a file: S355@" + file("none.xml")}}));
}

TEST_F(partMaterial, whatNXOpenCannotLoadTheCLibraryFindsByName) {
    testctl::failNext("PhysicalMaterialCollection::LoadFromNxlibrary", NX_ERR_UNKNOWN_MATERIAL);
    markLog();
    const size_t allocations = inspect::liveAllocations();
    EXPECT_EQ(build().setMaterial(text("S355")), 1);
    EXPECT_EQ(densities(workPart()), std::vector<double>{7.85e-6});
    EXPECT_EQ(warningsIn(lines()).size(), 1U) << "the level-75 warning stays";
    EXPECT_EQ(inspect::liveAllocations(), allocations) << "the C library's texts are freed";

    testctl::failNext("PhysicalMaterialCollection::LoadFromNxlibrary", NX_ERR_UNKNOWN_MATERIAL);
    EXPECT_EQ(build().setMaterial(text("Unobtainium")), 0) << "neither library knows it";
    EXPECT_EQ(inspect::liveAllocations(), allocations) << "also freed when nothing was found";
}

TEST_F(partMaterial, underTeamcenterTheMaterialNumberComesOnlyFromTheNameBeforeTheAt) {
    writeFile(file("mat.xml"), matml("4711:B:S235", "7.85e-6"));
    // A folder named like a drive, so the library path itself holds a ":".
    const std::string drive = file("C:/lib.xml");
    writeFile(drive, matml("S235", "7.85e-6"));
    struct caseS {
        const char* label;
        std::string text;
        std::string mapping; // UseImmMaterialMapping
        std::string materialName;
        std::string library;
        std::map<std::string, std::string> attributes;
    };
    const std::map<std::string, std::string> stamped = {{"MDS_MATERIAL_LEVEL", "1"},
                                                        {"MDS_MATERIAL_NAME", "4711:B:S235"},
                                                        {"MDS_MATERIAL_NO", "4711"},
                                                        {"MDS_MATERIAL_REV", "B"},
                                                        {"MDS_VERSION", "1"}};
    const caseS cases[] = {
        {"mapped", "4711:B:S235@" + file("mat.xml"), "1", "4711:B:S235", file("mat.xml"), stamped},
        {"mapping off", "4711:B:S235@" + file("mat.xml"), "0", "4711:B:S235", file("mat.xml"), {}},
        {"drive letter", "S235@" + drive, "1", "S235", drive, {}},
    };
    for (const caseS& c : cases) {
        SCOPED_TRACE(c.label);
        testctl::resetSession();
        testctl::setTeamcenterActive(true);
        const tag_t partTag = newPart(std::string("tc_") + c.label + ".prt")->Tag();
        testctl::makeBlock(partTag, 10, 10, 10);
        useOptions("CREAOPTSET(KEY(\"USEIMMMATERIALMAPPING\") VAL(\"" + c.mapping + "\"))");
        build().ugActivePart = partTag;
        EXPECT_EQ(build().setMaterial(text(c.text)), 1);
        NXOpen::PhysicalMaterial* material =
            materials()->LoadFromMatmlLibrary(c.library, c.materialName);
        EXPECT_EQ(mdsAttributes(material->Tag()), c.attributes);
    }
}

TEST_F(partMaterial, theVolumeIsTheTotalOfAllSolidBodiesAndEachGetsTheDensity) {
    testctl::makeBlock(workPart(), 10, 10, 10, {50, 0, 0});
    EXPECT_NEAR(build().calculateVolume(UF_MODL_kilograms_per_cubic_meter, 7850.0), 9000.0, 1e-6);
    for (double density : densities(workPart())) {
        EXPECT_NEAR(density, 7.85e-6, 1e-15);
    }
    double standard = 0.0;
    ASSERT_EQ(UF_MODL_ask_default_density(UF_MODL_kilograms_per_cubic_meter, &standard), 0);
    EXPECT_NEAR(build().calculateVolume(UF_MODL_kilograms_per_cubic_meter, 0.0), 9000.0, 1e-6);
    EXPECT_NEAR(densities(workPart()).back(), standard * 1e-9, 1e-15) << "NX's default";
}

TEST_F(partMaterial, theWorkPartDensityIsSetOnEveryBodyOnlyAboveTheThreshold) {
    testctl::makeBlock(workPart(), 10, 10, 10, {50, 0, 0});
    const std::vector<double> before = densities(workPart());
    EXPECT_EQ(setWorkPartDensity(1e-9), 0);
    EXPECT_EQ(densities(workPart()), before);
    EXPECT_EQ(setWorkPartDensity(7.85e-6), 1);
    EXPECT_EQ(densities(workPart()), (std::vector<double>{7.85e-6, 7.85e-6}));
}
