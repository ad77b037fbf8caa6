// Units across file exchange: an inch part's STL carries its own numbers, its STEP file states
// inches and reads back at its size in millimetres, the JT and Parasolid placeholders name the part
// and its unit; imports come in the work part's unit; a STEP or IGES file opened as a part becomes
// a new part named by its stem in the default unit.
#include "nxModelFixture.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/DexManager.h"
#include "NXOpen/FacetedBody.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/PvtransManager.h"
#include "uf_facet.h"
#include "uf_part.h"
#include "uf_ps.h"

#include "exportFiles.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

constexpr double kInch = 25.4;
constexpr double kBlockInches = 1.0 * 2.0 * 3.0; // the inch block, in^3

std::string bytesOf(const std::string& path) {
    return testSupport::readFileBytes(path);
}

} // namespace

class exchangeUnits : public nxModelTest {
protected:
    /* A new part of the units with a block of lx x ly x lz in its units; it becomes the work
       part. */
    NXOpen::Part* partWithBlock(const std::string& name, NXOpen::BasePart::UnitsType units,
                                double lx, double ly, double lz) {
        auto* made = dynamic_cast<NXOpen::Part*>(
            NXOpen::Session::GetSession()->Parts()->NewBase(file(name), units));
        modelIn(made);
        nxstandin::testctl::makeBlock(made->Tag(), lx, ly, lz);
        return made;
    }

    void exportStl(NXOpen::Part* from, const std::string& path) {
        NXOpen::StlCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStlCreator();
        destroyAtExitC<NXOpen::StlCreator> destroy{creator};
        creator->SetHeaderInfo("Created by NXOpen");
        creator->SetOutputFile(path);
        creator->SetOutputType(NXOpen::StlCreator::OutputTypesBinary);
        creator->ExportSelectionBlock()->Add(from->Bodies()->ToArray());
        creator->Commit();
    }

    void exportStep(NXOpen::Part* from, const std::string& path) {
        NXOpen::StepCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
        destroyAtExitC<NXOpen::StepCreator> destroy{creator};
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetInputFile(from->FullPath());
        creator->SetOutputFile(path);
        creator->SetLayerMask("1-256");
        creator->ObjectTypes()->SetSolids(true);
        creator->Commit();
    }

    /* Imports the STEP or IGES file into the work part; answers the new body's volume there. */
    double importIntoWork(const std::string& path, bool iges) {
        NXOpen::DexManager* dex = NXOpen::Session::GetSession()->DexManager();
        NXOpen::BaseImporter* importer =
            iges ? static_cast<NXOpen::BaseImporter*>(dex->CreateIgesImporter())
                 : dex->CreateStep214Importer();
        destroyAtExitC<NXOpen::BaseImporter> destroy{importer};
        importer->SetInputFile(path);
        importer->SetImportTo(NXOpen::BaseImporter::ImportToOptionWorkPart);
        importer->ObjectTypes()->SetSolids(true);
        importer->Commit();
        return nxstandin::inspect::bodies(NXOpen::Session::GetSession()->Parts()->Work()->Tag())
            .back()
            .volume;
    }

    /* Imports the STL file (of its units) into the work part; answers the facets' extent in X. */
    double importStlWidth(const std::string& path, NXOpen::STLImportBuilder::FileUnits units) {
        NXOpen::Part* work = NXOpen::Session::GetSession()->Parts()->Work();
        NXOpen::STLImportBuilder* import = work->FacetedBodies()->CreateSTLImportBuilder();
        destroyAtExitC<NXOpen::STLImportBuilder> destroy{import};
        import->SetFile(path);
        import->SetSTLFileUnits(units);
        auto* imported = dynamic_cast<NXOpen::FacetedBody*>(import->Commit());
        EXPECT_NE(imported, nullptr);
        tag_t model = imported ? imported->Tag() : NULL_TAG;
        double low = 1e300, high = -1e300;
        int id = -1;
        while (UF_FACET_cycle_facets(model, &id) == 0 && id != -1) {
            int n = 0;
            double v[3][3];
            EXPECT_EQ(UF_FACET_ask_vertices_of_facet(model, id, &n, v), 0);
            for (int k = 0; k < n; ++k) {
                low = std::min(low, v[k][0]);
                high = std::max(high, v[k][0]);
            }
        }
        return high - low;
    }
};

TEST_F(exchangeUnits, anInchPartsExportsCarryItsSizeAndUnit) {
    NXOpen::Part* inch = partWithBlock("inch.prt", NXOpen::BasePart::UnitsInches, 1, 2, 3);
    const double cubicMm = kBlockInches * kInch * kInch * kInch;

    // STL has no unit of its own: the creator writes the part's numbers (callers rescale).
    exportStl(inch, file("inch.stl"));
    EXPECT_NEAR(testSupport::stlVolume(file("inch.stl")), kBlockInches, kBlockInches * 1e-4)
        << "STL in the part's unit";

    exportStep(inch, file("inch.stp"));
    EXPECT_NE(bytesOf(file("inch.stp")).find("'INCH'"), std::string::npos)
        << "the STEP file states its unit";
    partWithBlock("metric.prt", NXOpen::BasePart::UnitsMillimeters, 1, 1, 1);
    EXPECT_NEAR(importIntoWork(file("inch.stp"), false), cubicMm, cubicMm * 1e-6)
        << "read back into millimetres";
    modelIn(inch);
    EXPECT_NEAR(importIntoWork(file("inch.stp"), false), kBlockInches, kBlockInches * 1e-6)
        << "read back into inches";

    // The JT creator made for the inch part names it and its unit, whatever the work part is
    // when it commits.
    NXOpen::JtCreator* creator = NXOpen::Session::GetSession()->PvtransManager()->CreateJtCreator();
    destroyAtExitC<NXOpen::JtCreator> destroy{creator};
    creator->SetOutputJtFile(file("inch.jt"));
    NXOpen::Session::GetSession()->Parts()->SetWork(
        NXOpen::Session::GetSession()->Parts()->FindObject(file("metric.prt")));
    creator->Commit();
    EXPECT_EQ(nxstandin::inspect::lastJtSettings().part, inch->FullPath().str());
    EXPECT_NE(bytesOf(file("inch.jt")).find("\"unit\": \"inch\""), std::string::npos);

    uf_list_p_t list = listOf({inch->Bodies()->ToArray().at(0)->Tag()});
    ASSERT_EQ(UF_PS_export_data(list, file("inch.x_t").c_str()), 0);
    UF_MODL_delete_list(&list);
    const std::string xt = bytesOf(file("inch.x_t"));
    EXPECT_NE(xt.find("\npart " + inch->FullPath().str() + "\nunit inch\n"), std::string::npos)
        << xt.substr(0, 200);
}

// An inch member of a millimetre assembly is written at its true size: the assembly's STEP file
// is in millimetres, the member's solid scaled from inches, and reads back at 1 x 2 x 3 inches.
TEST_F(exchangeUnits, anInchMemberOfAMillimetreAssemblysStepKeepsItsSize) {
    NXOpen::Part* inch = partWithBlock("inch.prt", NXOpen::BasePart::UnitsInches, 1, 2, 3);
    delete inch->Save(false, false);
    auto* assembly = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        file("metric_asm.prt"), NXOpen::BasePart::UnitsMillimeters));
    NXOpen::PartLoadStatus* status = nullptr;
    ASSERT_NE(assembly->ComponentAssembly()->AddComponent(inch->FullPath(), "", "BLOCK",
                                                          NXOpen::Point3d{}, NXOpen::Matrix3x3{},
                                                          -1, &status),
              nullptr);
    delete status;
    exportStep(assembly, file("metric_asm.stp"));
    EXPECT_NE(bytesOf(file("metric_asm.stp")).find("SI_UNIT(.MILLI.,.METRE.)"), std::string::npos);
    partWithBlock("reader.prt", NXOpen::BasePart::UnitsMillimeters, 1, 1, 1);
    const double cubicMm = kBlockInches * kInch * kInch * kInch;
    EXPECT_NEAR(importIntoWork(file("metric_asm.stp"), false), cubicMm, cubicMm * 1e-6);
}

TEST_F(exchangeUnits, importsComeInTheWorkPartsUnit) {
    NXOpen::Part* metric =
        partWithBlock("cube.prt", NXOpen::BasePart::UnitsMillimeters, 10, 10, 10);
    exportStep(metric, file("cube.stp"));
    exportStl(metric, file("cube.stl"));
    partWithBlock("inch.prt", NXOpen::BasePart::UnitsInches, 1, 1, 1);
    const double edge = 10 / kInch; // 0.3937 inch
    EXPECT_NEAR(importIntoWork(file("cube.stp"), false), edge * edge * edge, 1e-9)
        << "a 10 mm STEP cube";
    EXPECT_NEAR(importIntoWork(std::string(NX_TEST_FIXTURES) + "/box_faces.igs", true),
                6000 / (kInch * kInch * kInch), 1e-9)
        << "a 10 x 20 x 30 mm IGES box";
    EXPECT_NEAR(importStlWidth(file("cube.stl"), NXOpen::STLImportBuilder::FileUnitsMillimeters),
                edge, 1e-6)
        << "a millimetre STL file";
    EXPECT_NEAR(importStlWidth(file("cube.stl"), NXOpen::STLImportBuilder::FileUnitsInches), 10,
                1e-5)
        << "an inch STL file";
    modelIn(metric);
    EXPECT_NEAR(importStlWidth(file("cube.stl"), NXOpen::STLImportBuilder::FileUnitsInches),
                10 * kInch, 1e-4)
        << "an inch STL file in a metric part";
}

TEST_F(exchangeUnits, aStepOrIgesFileOpensAsANewPartOfItsSolids) {
    NXOpen::Part* metric =
        partWithBlock("cube.prt", NXOpen::BasePart::UnitsMillimeters, 10, 10, 10);
    exportStep(metric, file("link.stp"));
    std::filesystem::copy_file(std::string(NX_TEST_FIXTURES) + "/box_faces.igs", file("box.igs"));
    struct caseC {
        const char* label;
        const char* file;
        const char* initialUnits; // the customer default, none for the shipped one
        NXOpen::BasePart::UnitsType units;
        double volume; // in the part's unit
    };
    const caseC cases[] = {
        {"STEP", "link.stp", nullptr, NXOpen::BasePart::UnitsMillimeters, 1000},
        {"STEP in an inch site", "link.stp", "English", NXOpen::BasePart::UnitsInches,
         1000 / (kInch * kInch * kInch)},
        {"IGES", "box.igs", "Metric", NXOpen::BasePart::UnitsMillimeters, 6000},
    };
    for (const caseC& c : cases) {
        nxstandin::testctl::setCustomerDefault(
            "UG_initialUnits",
            c.initialUnits ? std::optional<std::string>(c.initialUnits) : std::nullopt);
        NXOpen::PartLoadStatus* status = nullptr;
        auto* opened = dynamic_cast<NXOpen::Part*>(
            NXOpen::Session::GetSession()->Parts()->OpenBase(file(c.file), &status));
        delete status;
        ASSERT_NE(opened, nullptr) << c.label;
        const std::filesystem::path named =
            std::filesystem::path(file(c.file)).replace_extension(".prt");
        EXPECT_EQ(opened->FullPath().str(), named.string()) << c.label;
        EXPECT_EQ(opened->Units(), c.units) << c.label;
        EXPECT_TRUE(opened->IsModified()) << c.label;
        EXPECT_FALSE(std::filesystem::exists(named)) << c.label << ": not written until saved";
        std::vector<nxstandin::inspect::bodyInfoC> bodies =
            nxstandin::inspect::bodies(opened->Tag());
        ASSERT_EQ(bodies.size(), 1u) << c.label;
        EXPECT_NEAR(bodies[0].volume, c.volume, c.volume * 1e-6) << c.label;
        EXPECT_EQ(nxstandin::inspect::features(opened->Tag()).at(0).type, "BREP") << c.label;
        EXPECT_EQ(NXOpen::Session::GetSession()->Parts()->OpenBase(file(c.file), nullptr), opened)
            << c.label << ": opened again, the loaded part";
        opened->Close(false, true);
    }

    // A damaged STEP file is refused naming it and leaves no part.
    std::ofstream(file("broken.stp")) << "ISO-10303-21;\nHEADER;\n";
    NXOpen::PartLoadStatus* status = nullptr;
    try {
        NXOpen::Session::GetSession()->Parts()->OpenBase(file("broken.stp"), &status);
        ADD_FAILURE() << "a broken STEP file opened";
    } catch (const NXOpen::NXException& e) {
        EXPECT_EQ(e.ErrorCode(), NX_ERR_IMPORT_FAILED);
        EXPECT_NE(std::string(e.Message()).find("broken.stp"), std::string::npos) << e.Message();
    }
    delete status;
    EXPECT_EQ(UF_PART_is_loaded(file("broken.prt").c_str()), UF_PART_NOT_LOADED);
}
