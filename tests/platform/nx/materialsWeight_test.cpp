// Materials as a caller assigns them (NX's library, a ".dat" list, a MatML file, the C library
// search as the fallback) and the weight record a part is given. A material that cannot be
// loaded assigns nothing, and library files are only read.
#include "nxModelFixture.h"

#include "NXOpen/PhysicalMaterialCollection.h"
#include "uf.h"
#include "uf_sf.h"
#include "uf_weight.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

namespace testctl = nxstandin::testctl;
namespace inspect = nxstandin::inspect;

// Binary mode keeps the bytes as they are on disk, so comparing the result with the text written
// also notices a changed line ending. A file that cannot be opened reads as an empty string, not
// as an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeAll(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The density sits under the id pr1, and only the metadata at the end says that pr1 means Density,
// so a reader has to resolve the id. The first material carries 1.0e-6, so taking the first entry
// instead of the one named AlMg3 gives the wrong number.
const char kMatml[] = R"(<?xml version="1.0"?>
<MatML_Doc>
  <Material>
    <BulkDetails>
      <Name>Other</Name>
      <PropertyData property="pr1"><Data format="float">1.0e-6</Data></PropertyData>
    </BulkDetails>
  </Material>
  <Material>
    <BulkDetails>
      <Name>AlMg3</Name>
      <PropertyData property="pr1"><Data format="float">2.66e-6</Data></PropertyData>
    </BulkDetails>
  </Material>
  <Metadata>
    <PropertyDetails id="pr1"><Name>Density</Name></PropertyDetails>
  </Metadata>
</MatML_Doc>
)";

} // namespace

class materialsWeight : public nxModelTest {
protected:
    // The base set-up has to come first because part() is used right after it. The block supplies
    // the body that AssignToAllBodies works on and that density() reads.
    void SetUp() override {
        nxModelTest::SetUp();
        testctl::makeBlock(part()->Tag(), 10, 20, 30);
    }

    NXOpen::PhysicalMaterialCollection* materials() {
        return part()->MaterialManager()->PhysicalMaterials();
    }

    // Reads the first body's recorded density, which is enough here because SetUp makes a single
    // block.
    double density() const { return inspect::bodies(part()->Tag()).at(0).density; }

    // The named material of NX's legacy library, set to that file ("" for none).
    NXOpen::PhysicalMaterial* legacyFrom(const std::string& library, const std::string& name) {
        // The variable is set again on each call, so a case does not inherit the library of the
        // case before it. An empty name is passed as nullopt, not as an empty path.
        testctl::setVariable("UGII_LEGACY_MATERIAL_LIBRARY",
                             library.empty() ? std::nullopt : std::optional<std::string>(library));
        return materials()->LoadFromLegacynxlibrary(name);
    }
};

TEST_F(materialsWeight, aLibraryMaterialGivesTheBodiesItsDensity) {
    double before = density();
    EXPECT_EQ(codeOf([&] { materials()->LoadFromNxlibrary("Unobtainium"); }),
              NX_ERR_UNKNOWN_MATERIAL);
    EXPECT_DOUBLE_EQ(density(), before);

    NXOpen::PhysicalMaterial* s235 = materials()->LoadFromNxlibrary("S235");
    ASSERT_NE(s235, nullptr);
    // Loading the same name a second time has to return the object already loaded, not a
    // duplicate.
    EXPECT_EQ(materials()->LoadFromNxlibrary("S235"), s235);
    EXPECT_EQ(s235->GetVersion().str(), "1");
    EXPECT_EQ(s235->Name().str(), "S235");
    s235->SetUserAttribute("MDS_MATERIAL_NO", 0, "4711", 1);
    EXPECT_EQ(s235->GetStringUserAttribute("MDS_MATERIAL_NO", 0).str(), "4711");
    s235->AssignToAllBodies();
    EXPECT_DOUBLE_EQ(density(), 7.85e-6);
    // The same density is read once more through the NXOpen body, so the recorded value and the
    // one a caller sees have to agree.
    NXOpen::Body* body = *part()->Bodies()->begin();
    EXPECT_DOUBLE_EQ(body->Density(), 7.85e-6);
}

TEST_F(materialsWeight, libraryFilesGiveTheirDensityAndStayAsTheyWere) {
    std::string dat = file("legacy.dat");
    std::string xml = file("materials.xml");
    // The text holds a comment line and blanks around one separator: "GG25 ; 7.25e-6" must still
    // be found under the plain name GG25.
    const std::string datText = "# legacy materials\nC45;7.70e-6\nGG25 ; 7.25e-6\n";
    writeAll(dat, datText);
    writeAll(xml, kMatml);

    struct caseC {
        std::function<NXOpen::PhysicalMaterial*()> load;
        int code;
        double density;
    };
    // The cases run in order on one body, so the density carries over: after AlMg3 the refused X5
    // must leave 2.66e-6 in place. With no library set, S235 still loads with 7.85e-6, while C45,
    // known only from the .dat text, is refused. The density of a refused case is not used.
    const caseC cases[] = {
        {[&] { return legacyFrom(dat, "GG25"); }, 0, 7.25e-6},
        {[&] { return materials()->LoadFromMatmlLibrary(xml, "AlMg3"); }, 0, 2.66e-6},
        {[&] { return legacyFrom(dat, "X5"); }, NX_ERR_UNKNOWN_MATERIAL, 0},
        {[&] { return legacyFrom(file("none.dat"), "C45"); }, NX_ERR_UNKNOWN_MATERIAL, 0},
        {[&] { return legacyFrom("", "S235"); }, 0, 7.85e-6},
        {[&] { return legacyFrom("", "C45"); }, NX_ERR_UNKNOWN_MATERIAL, 0},
        {[&] { return materials()->LoadFromMatmlLibrary(xml, "AlMg5"); }, NX_ERR_UNKNOWN_MATERIAL,
         0},
        {[&] { return materials()->LoadFromMatmlLibrary(file("none.xml"), "AlMg3"); },
         NX_ERR_UNKNOWN_MATERIAL, 0},
    };
    for (const caseC& c : cases) {
        double before = density();
        NXOpen::PhysicalMaterial* material = nullptr;
        // A load that throws never reaches the assignment, so material stays null in the refused
        // cases.
        EXPECT_EQ(codeOf([&] { material = c.load(); }), c.code);
        if (c.code == 0) {
            ASSERT_NE(material, nullptr);
            material->AssignToAllBodies();
            EXPECT_DOUBLE_EQ(density(), c.density);
        } else {
            EXPECT_DOUBLE_EQ(density(), before);
        }
    }
    EXPECT_EQ(readAll(dat), datText);
    EXPECT_EQ(readAll(xml), kMatml);
}

TEST_F(materialsWeight, aLibraryLineThatCannotBeReadIsNamed) {
    std::string dat = file("broken.dat");
    // The first line is well formed and the second has a word where the density belongs, so the
    // message must name broken.dat:2, the line of the material asked for.
    writeAll(dat, "C45;7.70e-6\nGG25;heavy\n");
    try {
        legacyFrom(dat, "GG25");
        FAIL() << "no exception";
    } catch (const NXOpen::NXException& e) {
        EXPECT_EQ(e.ErrorCode(), NX_ERR_MATERIAL_LIBRARY);
        EXPECT_NE(std::string(e.Message()).find("broken.dat:2"), std::string::npos) << e.Message();
    }
}

TEST_F(materialsWeight, theCLibraryFindsAndLoadsMaterialsByName) {
    int count = -1;
    char** references = nullptr;
    char** names = nullptr;
    char** types = nullptr;
    ASSERT_EQ(UF_SF_ask_library_materials("*", "*", "Brass", &count, &references, &names, &types),
              0);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(names[0], "Brass");
    tag_t material = NULL_TAG;
    ASSERT_EQ(UF_SF_retrieve_library_material(references[0], &material), 0);
    // The three arrays belong to the caller and are freed with the count of the query that filled
    // them. This comes after the last use of references[0] and before the next query overwrites
    // the pointers and the count.
    UF_free_string_array(count, references);
    UF_free_string_array(count, names);
    UF_free_string_array(count, types);
    auto* brass = dynamic_cast<NXOpen::PhysicalMaterial*>(NXOpen::NXObjectManager::Get(material));
    ASSERT_NE(brass, nullptr);
    brass->AssignToAllBodies();
    EXPECT_DOUBLE_EQ(density(), 8.5e-6);

    ASSERT_EQ(
        UF_SF_ask_library_materials("*", "*", "Unobtainium", &count, &references, &names, &types),
        0);
    EXPECT_EQ(count, 0);
    // The value 9 is a marker: a refused retrieve must leave the caller's tag untouched, not reset
    // it to NULL_TAG.
    tag_t none = 9;
    EXPECT_EQ(UF_SF_retrieve_library_material("NXLIB:Unobtainium", &none), NX_ERR_UNKNOWN_MATERIAL);
    EXPECT_EQ(none, 9u);
    // Nothing is freed after the second query, so this also shows that an empty result leaves the
    // caller no arrays to release.
    EXPECT_EQ(inspect::liveAllocations(), 0u);
}

TEST_F(materialsWeight, anAssertedWeightIsKeptAsGiven) {
    tag_t tag = part()->Tag();
    EXPECT_FALSE(inspect::assertedWeight(tag));
    UF_WEIGHT_properties_t props{};
    props.units = UF_WEIGHT_units_kmm;
    // This is the fixture's block in steel: 6000 mm^3 at 7.85e-6 kg/mm^3 gives 0.0471 kg.
    props.mass = 0.0471;
    props.mass_state = UF_WEIGHT_given;
    props.volume_state = UF_WEIGHT_unknown;
    // The caller passes no_cache, yet the stored record reads asserted below: the call sets that
    // state itself, while the mass and volume states are kept as given.
    props.cache_state = UF_WEIGHT_no_cache;
    ASSERT_EQ(UF_WEIGHT_assert_part_props(tag, &props), 0);
    std::optional<UF_WEIGHT_properties_t> stored = inspect::assertedWeight(tag);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->units, UF_WEIGHT_units_kmm);
    EXPECT_DOUBLE_EQ(stored->mass, 0.0471);
    EXPECT_EQ(stored->mass_state, UF_WEIGHT_given);
    EXPECT_EQ(stored->volume_state, UF_WEIGHT_unknown);
    EXPECT_EQ(stored->cache_state, UF_WEIGHT_asserted);

    // The mass is changed along with the invalid units so that a refused call which stored
    // anything would show 1.0 in place of 0.0471.
    props.units = 99;
    props.mass = 1.0;
    EXPECT_EQ(UF_WEIGHT_assert_part_props(tag, &props), NX_ERR_INVALID_UNITS);
    EXPECT_DOUBLE_EQ(inspect::assertedWeight(tag)->mass, 0.0471);
    EXPECT_EQ(UF_WEIGHT_assert_part_props(tag, nullptr), NX_ERR_INVALID_ARGUMENT);
}
