// Tests of the weight calculation: the rounding rule, which parts get a computed weight, the
// densities from the density file, the reference set weighed, and assemblies summing their
// components' weights.

#include "host/massCalculation.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "testSupport.h"
#include "uf_modl_topo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(massValue, isRoundedToItsFirstSignificantDigitBelowOne) {
    struct caseS {
        double mass;
        const char* weight;
        const char* format;
    };
    // Below one the number of decimals reaches the first significant digit: 0.0456 has it in the
    // second decimal and gives "0.05". 12.3456 gets two decimals, while 123.456, 100 and 0 get
    // none. The format used comes back through the second argument.
    const caseS cases[] = {
        {123.456, "123", "%.0f"}, {12.3456, "12.35", "%.2f"}, {0.5, "0.5", "%.1f"},
        {0.0456, "0.05", "%.2f"}, {0.0, "0", "%.0f"},         {100.0, "100", "%.0f"},
    };
    for (const caseS& c : cases) {
        std::string format;
        EXPECT_EQ(formatMassValue(c.mass, format), c.weight) << c.mass;
        EXPECT_EQ(format, c.format) << c.mass;
    }
    std::string format;
    EXPECT_EQ(formatMassValue(-1.0, format), "") << "a negative mass writes nothing";
    EXPECT_EQ(formatMassValue(std::nan(""), format), "");
}

// A fresh NX session with a 40 x 20 x 10 block part, the NX variables of the calculation, and
// readers of the part's attributes.
class massCalculationTest : public ::testing::Test {
protected:
    // Can be run again within a test, as the case table below does. It begins with a session reset
    // and sets part, variables and file anew, so a pointer to an earlier part must not be kept.
    void SetUp() override {
        nxstandin::testctl::resetSession();
        m_part = newPart("block.prt");
        (void)nxstandin::testctl::makeBlock(m_part->Tag(), 40, 20, 10);
        setVariable("RQ_MASS_ALLOWED_TYPES", "ASM,PRT");
        setVariable("RQ_MASS_REFSET", "Entire Part");
        setVariable("RQ_QUENTAR_PART_TYPE", "PRT");
        setVariable("RQ_QUENTAR_DENSITY_FILE", m_folder.file("density.txt").string());
        // The four lines cover a line without a density, a name with a leading blank, the wanted
        // name, and the same name again in capitals with another value.
        ASSERT_TRUE(testSupport::writeFileBytes(m_folder.file("density.txt"),
                                                "wood\n steel;1.0\nsteel;7.85\nSTEEL;9\n"));
    }
    void TearDown() override {
        // The variables are removed one by one, apart from the session reset, so that later tests
        // do not find them defined.
        for (const char* name : {"RQ_MASS_ALLOWED_TYPES", "RQ_MASS_REFSET", "RQ_QUENTAR_PART_TYPE",
                                 "RQ_QUENTAR_DENSITY_FILE"}) {
            nxstandin::testctl::setVariable(name, std::nullopt);
        }
        nxstandin::testctl::resetSession();
    }
    NXOpen::BasePart* newPart(const std::string& name) {
        return (NXOpen::Session::GetSession()->Parts()->NewBaseDisplay(
            m_folder.file(name).string(), NXOpen::BasePart::UnitsMillimeters));
    }
    static void setVariable(const std::string& name, const std::optional<std::string>& value) {
        nxstandin::testctl::setVariable(name, value);
    }
    static void setText(NXOpen::NXObject* object, const char* title, const char* value) {
        object->SetUserAttribute(NXOpen::NXString(title), -1, value, 0);
    }
    // An attribute that is not there gives nullopt, which keeps "not written" apart from "written
    // as empty text".
    static std::optional<std::string> text(NXOpen::NXObject* object, const char* title) {
        if (!object->HasUserAttribute(NXOpen::NXString(title),
                                      NXOpen::NXObject::AttributeTypeString, -1)) {
            return std::nullopt;
        }
        return std::string(object->GetStringUserAttribute(NXOpen::NXString(title), -1).GetText());
    }
    // Reads the density back from the body itself, in g/cm^3, so it shows what CalculateMass has
    // set there. The part must hold a body, or at(0) throws.
    double bodyDensity() const {
        double density = 0.0;
        const tag_t body = nxstandin::inspect::bodies(m_part->Tag()).at(0).tag;
        EXPECT_EQ(UF_MODL_ask_body_density(body, UF_MODL_grams_centimeters, &density), 0);
        return density;
    }
    // Uses the calculation's own rounding, so the expected text follows the rule tested above. The
    // block's 8e-6 kg need six decimals and give "0.000008".
    std::string weightText(double massKg) const {
        std::string format;
        return formatMassValue(massKg, format);
    }
    // The mass the calculation finds for the block's body (the stand-in weighs with the density
    // the calculation passes, 1 kg/m^3).
    double blockMass() const { return 40e-3 * 20e-3 * 10e-3 * 1.0; }

    testSupport::tempFolderC m_folder;
    NXOpen::BasePart* m_part = nullptr;
};

TEST_F(massCalculationTest, whoGetsAComputedWeight) {
    // An empty optional means that the variable is not defined or the attribute not set, which is
    // not the same as an empty text.
    struct caseS {
        const char* name;
        std::optional<std::string> allowed;
        std::optional<std::string> type;
        std::optional<std::string> manual;
        bool written;
    };
    // "PR" passes because it is contained in "ASM,PRT". A manual weight of "FALSE" counts as none,
    // whatever its case, while "12.5" keeps the calculation from writing RQ_WEIGHT.
    const std::vector<caseS> cases = {
        {"a part type listed as a substring", "ASM,PRT", "PR", std::nullopt, true},
        {"no part type: the empty one is allowed", "ASM,PRT", std::nullopt, std::nullopt, true},
        {"a type not listed", "ASM,PRT", "DRW", std::nullopt, false},
        {"no allowed types defined", std::nullopt, "PRT", std::nullopt, false},
        {"manual weight FALSE in capitals", "ASM,PRT", "PRT", "FALSE", true},
        {"a manual weight", "ASM,PRT", "PRT", "12.5", false},
    };
    for (const caseS& c : cases) {
        // Without a new start, a weight written by one case would still be on the part in the next
        // and hide that nothing was written.
        SetUp();
        setVariable("RQ_MASS_ALLOWED_TYPES", c.allowed);
        if (c.type) {
            setText(m_part, "DB_PART_TYPE", c.type->c_str());
        }
        if (c.manual) {
            setText(m_part, "RQ_MANUAL_WEIGHT", c.manual->c_str());
        }
        // The 1 says that the part was found among the loaded ones, not that it got a weight:
        // cases without a weight answer 1 too.
        EXPECT_EQ(RunCalcMass(m_folder.file("block.prt").string().c_str()), 1) << c.name;
        EXPECT_EQ(text(m_part, "RQ_WEIGHT").has_value(), c.written) << c.name;
        if (c.written) {
            EXPECT_EQ(text(m_part, "RQ_WEIGHT"), weightText(blockMass())) << c.name;
            // Along with the weight, a missing RQ_MANUAL_WEIGHT is written as "false"; one already
            // there keeps its spelling, here "FALSE".
            EXPECT_EQ(text(m_part, "RQ_MANUAL_WEIGHT"), c.manual.value_or("false")) << c.name;
        }
    }
    EXPECT_EQ(RunCalcMass(m_folder.file("other.prt").string().c_str()), 0) << "not loaded";
}

TEST_F(massCalculationTest, theDensityComesFromTheFirstMatchingLineOfTheFile) {
    setText(m_part, "DB_PART_TYPE", "PRT");
    setVariable("RQ_QUENTAR_PART_TYPE", "prt"); // compared ignoring case
    setText(m_part, "RQ_MATERIAL", "Steel");
    // Part type and material together lead to a line of the density file, and the density found is
    // set on the body, where bodyDensity() reads it.
    CalculateMass(m_part->Tag());
    EXPECT_NEAR(bodyDensity(), 7.85, 1e-9) << "' steel' is another name; the later STEEL loses";
    EXPECT_DOUBLE_EQ(GetDensityFromFile("wood"), -1) << "a line without ';'";
    // Case is ignored but blanks count, so " STEEL" meets the line " steel;1.0" and not
    // "steel;7.85". An answer of -1 stands for no density, also when no file is defined.
    EXPECT_DOUBLE_EQ(GetDensityFromFile(" STEEL"), 1.0);
    setVariable("RQ_QUENTAR_DENSITY_FILE", std::nullopt);
    EXPECT_DOUBLE_EQ(GetDensityFromFile("steel"), -1);
}

TEST_F(massCalculationTest, aMissingReferenceSetWeighsTheWholePart) {
    // The part has no reference set of this name. The weight must equal that of the whole block,
    // and the log has to say that the replacement was used.
    setVariable("RQ_MASS_REFSET", "LIGHT");
    CalculateMass(m_part->Tag());
    EXPECT_EQ(text(m_part, "RQ_WEIGHT"), weightText(blockMass()));
    const std::vector<std::string> log = nxstandin::inspect::syslog();
    bool said = false;
    for (const std::string& line : log) {
        said = said || line.find("LIGHT does not exist, using Entire Part") != std::string::npos;
    }
    EXPECT_TRUE(said);
}

TEST_F(massCalculationTest, aPartWithoutSolidBodyGetsNoWeight) {
    // A new part holds no body. The attribute has to stay away altogether, rather than be written
    // as "0".
    NXOpen::BasePart* empty = newPart("empty.prt");
    CalculateMass(empty->Tag());
    EXPECT_FALSE(text(empty, "RQ_WEIGHT").has_value());
}

TEST_F(massCalculationTest, anAssemblySumsItsComponentsWeights) {
    // The block is added to the assembly by its file path, so it has to be on disk. The save
    // status returned belongs to the caller and is freed at once.
    delete m_part->Save(false, false);
    NXOpen::BasePart* assembly = newPart("assembly.prt");
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Assemblies::Component* first = assembly->ComponentAssembly()->AddComponent(
        m_folder.file("block.prt").string(), "", "A", {0, 0, 0}, {}, -1, &status);
    // Each AddComponent hands out a status of its own through the same pointer, so the first is
    // freed before the second call overwrites it.
    delete status;
    NXOpen::Assemblies::Component* second = assembly->ComponentAssembly()->AddComponent(
        m_folder.file("block.prt").string(), "", "B", {50, 0, 0}, {}, -1, &status);
    delete status;
    // The weight is set on this component, not on block.prt, so the second component of the same
    // part does not share it.
    setText(first, "RQ_WEIGHT", "1.5");
    (void)second; // without RQ_WEIGHT: counts 0
    CalculateMass(assembly->Tag());
    // The sum 1.5 + 0 is written with two decimals, as masses from one up to the whole-number
    // range are, hence "1.50" and not the component's "1.5".
    EXPECT_EQ(text(assembly, "RQ_WEIGHT"), "1.50");
}

} // namespace
