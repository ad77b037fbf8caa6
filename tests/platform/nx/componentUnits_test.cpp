// Components whose part has another unit than the assembly, as NX shows them: an inch cube in a
// millimetre assembly is 25.4 mm wide wherever the assembly is asked (its occurrence's box and
// mass, its transform, the mate that places it, the assembly's STL and STEP files and picture),
// and a millimetre plate in an inch assembly is its size in inches.
#include "nxAssemblyFixture.h"
#include "nxQueries.h"

#include "NXOpen/DexManager.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"
#include "uf_disp.h"
#include "uf_legacy.h"
#include "uf_part.h"

#include "exportFiles.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr double kInch = 25.4;
constexpr double kCubeMm3 = kInch * kInch * kInch; // the inch cube, in mm^3
constexpr double kPlateMm3 = 40.0 * 20.0 * 10.0;   // the millimetre plate

std::array<double, 6> boxOf(tag_t object) {
    std::array<double, 6> box{};
    EXPECT_EQ(UF_MODL_ask_bounding_box(object, box.data()), 0);
    return box;
}

} // namespace

class componentUnits : public nxAssemblyTest {
protected:
    /* A part file of the units with a block lx x ly x lz (in those units) at origin, and the
       datum plane name at height z (its unit) with normal +Z. */
    std::string blockPart(const std::string& name, NXOpen::BasePart::UnitsType units, double lx,
                          double ly, double lz, const std::array<double, 3>& origin,
                          const std::string& plane, double z) {
        auto* made = dynamic_cast<NXOpen::Part*>(
            NXOpen::Session::GetSession()->Parts()->NewBase(file(name), units));
        nxstandin::testctl::makeBlock(made->Tag(), lx, ly, lz, origin);
        datumPlane(made, plane, {0, 0, z}, {0, 0, 1});
        delete made->Save(false, false);
        return made->FullPath().str();
    }

    /* The 1 inch cube centred on its origin; "CUBE_AP" is its top face's plane. */
    std::string inchCube() {
        return blockPart("cube.prt", NXOpen::BasePart::UnitsInches, 1, 1, 1, {-0.5, -0.5, -0.5},
                         "CUBE_AP", 0.5);
    }

    /* The 40 x 20 x 10 mm plate; "PLATE_AP" is its top face's plane. */
    std::string millimetrePlate() {
        return blockPart("plate.prt", NXOpen::BasePart::UnitsMillimeters, 40, 20, 10, {0, 0, 0},
                         "PLATE_AP", 10);
    }

    static tag_t bodyShownBy(Component* component) {
        NXOpen::BasePart* shown = component->Prototype()->OwningPart();
        auto* body = dynamic_cast<NXOpen::Part*>(shown)->Bodies()->ToArray().at(0);
        return component->FindOccurrence(body)->Tag();
    }
};

TEST_F(componentUnits, anInchPartInAMillimetreAssemblyKeepsItsSizeAndLandsOnItsMate) {
    Component* plate = add(millimetrePlate(), "PLATE");
    Component* cube = add(inchCube(), "CUBE", {100, 0, 0});
    const tag_t cubeBody = bodyShownBy(cube);

    // Shown at its size: 25.4 mm wide about its origin at (100, 0, 0) mm.
    std::array<double, 6> box = boxOf(cubeBody);
    const std::array<double, 6> placed = {87.3, -12.7, -12.7, 112.7, 12.7, 12.7};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(box[i], placed[i], 1e-6) << "box value " << i;
    }
    EXPECT_NEAR(nxQueries::volumeInMm3(cubeBody), kCubeMm3, kCubeMm3 * 1e-9);
    EXPECT_NEAR(nxQueries::volumeInMm3(bodyShownBy(plate)), kPlateMm3, 1e-6);
    transformC t = transformOf(cube->Tag());
    expectPointNear(t.axis(0), {kInch, 0, 0}, "the transform takes inches into millimetres");
    expectPointNear(t.origin(), {100, 0, 0}, "the origin in the assembly's millimetres");
    expectPointNear(t.apply({0.5, 0.5, 0.5}), {112.7, 12.7, 12.7}, "a corner");

    // Mated 5 mm above the plate's top plane: the cube's top plane (half an inch above its
    // origin) lands at z = 15 mm, its bottom at 15 - 25.4.
    fix(plate);
    constrain(Constraint::TypeDistance, Constraint::AlignmentCoAlign, cube,
              cube->FindOccurrence(
                  namedObject(cube->Prototype()->OwningPart(), "CUBE_AP", UF_datum_plane_type)),
              plate,
              plate->FindOccurrence(
                  namedObject(plate->Prototype()->OwningPart(), "PLATE_AP", UF_datum_plane_type)),
              "5");
    ASSERT_EQ(solve(), NXOpen::Positioning::Network::SolveStatusSolved);
    box = boxOf(cubeBody);
    EXPECT_NEAR(box[5], 15.0, 1e-6) << "the top lands 5 mm above the plate";
    EXPECT_NEAR(box[5] - box[2], kInch, 1e-6) << "and the cube keeps its size";
    EXPECT_NEAR(transformOf(cube->Tag()).origin()[2], 15.0 - kInch / 2, 1e-6);
    EXPECT_NEAR(nxQueries::volumeInMm3(cubeBody), kCubeMm3, kCubeMm3 * 1e-9);

    // The assembly's exports: STL in the assembly's millimetres, STEP read back at its size.
    {
        NXOpen::StlCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStlCreator();
        destroyAtExitC<NXOpen::StlCreator> destroy{creator};
        creator->SetOutputFile(file("assembly.stl"));
        creator->SetOutputType(NXOpen::StlCreator::OutputTypesBinary);
        creator->ExportSelectionBlock()->Add(
            dynamic_cast<NXOpen::NXObject*>(NXOpen::NXObjectManager::Get(cubeBody)));
        creator->Commit();
    }
    EXPECT_NEAR(testSupport::stlVolume(file("assembly.stl")), kCubeMm3, kCubeMm3 * 1e-3);
    EXPECT_NEAR(testSupport::stlExtent(file("assembly.stl"))[0], kInch, 1e-4);
    delete part()->Save(false, false);
    {
        NXOpen::StepCreator* creator =
            NXOpen::Session::GetSession()->DexManager()->CreateStepCreator();
        destroyAtExitC<NXOpen::StepCreator> destroy{creator};
        creator->SetExportFrom(NXOpen::StepCreator::ExportFromOptionExistingPart);
        creator->SetInputFile(part()->FullPath());
        creator->SetOutputFile(file("assembly.stp"));
        creator->SetLayerMask("1-256");
        creator->ObjectTypes()->SetSolids(true);
        creator->Commit();
    }
    NXOpen::PartLoadStatus* status = nullptr;
    auto* readBack = dynamic_cast<NXOpen::Part*>(
        NXOpen::Session::GetSession()->Parts()->OpenBase(file("assembly.stp"), &status));
    delete status;
    ASSERT_NE(readBack, nullptr);
    ASSERT_EQ(readBack->Units(), NXOpen::BasePart::UnitsMillimeters);
    double total = 0;
    for (const nxstandin::inspect::bodyInfoC& body : nxstandin::inspect::bodies(readBack->Tag())) {
        total += body.volume;
    }
    EXPECT_NEAR(total, kPlateMm3 + kCubeMm3, 1e-3) << "the plate and the cube at their sizes";
}

TEST_F(componentUnits, aMillimetrePartInAnInchAssemblyIsItsSizeInInches) {
    auto* inchAssembly =
        dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
            file("inch_asm.prt"), NXOpen::BasePart::UnitsInches));
    const std::string plateFile = millimetrePlate();
    modelIn(inchAssembly);
    ASSERT_EQ(UF_PART_set_display_part(inchAssembly->Tag()), 0);
    NXOpen::PartLoadStatus* status = nullptr;
    Component* plate = inchAssembly->ComponentAssembly()->AddComponent(
        plateFile, "", "PLATE", {1, 0, 0}, rotationAboutZ(90), -1, &status);
    delete status;
    const tag_t body = bodyShownBy(plate);
    const std::array<double, 6> box = boxOf(body);
    // Turned a quarter about Z and 1 inch along X: x from 1 - 20 mm, y from 0 to 40 mm.
    const std::array<double, 6> placed = {1 - 20 / kInch, 0, 0, 1, 40 / kInch, 10 / kInch};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(box[i], placed[i], 1e-9) << "box value " << i;
    }
    EXPECT_NEAR(nxQueries::volumeInMm3(body), kPlateMm3, 1e-6)
        << "its mass properties in millimetres";

    // Moved by 1 inch along Y in the assembly, the instance keeps its origin in inches.
    inchAssembly->ComponentAssembly()->MoveComponent(plate, {0, 1, 0}, {});
    expectPointNear(transformOf(plate->Tag()).origin(), {1, 1, 0}, "in inches");
    EXPECT_NEAR(boxOf(body)[4], 1 + 40 / kInch, 1e-9);

    // The work occurrence maps points between the plate's millimetres and the assembly's inches.
    ASSERT_EQ(UF_ASSEM_set_work_occurrence(plate->Tag()), 0);
    const double inPlate[3] = {0, 40, 0};
    double inAssembly[3] = {};
    ASSERT_EQ(UF_CSYS_map_point(UF_CSYS_WORK_COORDS, inPlate, UF_CSYS_ROOT_COORDS, inAssembly), 0);
    expectPointNear({inAssembly[0], inAssembly[1], inAssembly[2]}, {1 - 40 / kInch, 1, 0},
                    "a corner of the plate in the assembly");
    double back[3] = {};
    ASSERT_EQ(UF_CSYS_map_point(UF_CSYS_ROOT_COORDS, inAssembly, UF_CSYS_WORK_COORDS, back), 0);
    expectPointNear({back[0], back[1], back[2]}, {0, 40, 0}, "and back", 1e-9);
    ASSERT_EQ(UF_ASSEM_set_work_occurrence(NULL_TAG), 0);
}

// The display part's picture fits the view to what it shows: the assembly with the inch cube is
// fitted as a millimetre part holding a 25.4 mm cube is.
TEST_F(componentUnits, thePictureOfTheAssemblyShowsTheInchPartAtItsSize) {
    add(inchCube(), "CUBE");
    auto fittedScale = [&](NXOpen::BasePart* shown) {
        EXPECT_EQ(UF_PART_set_display_part(shown->Tag()), 0);
        nxstandin::testctl::setWorkView(shown->Tag(), "TOP");
        EXPECT_EQ(uc6432("", 1), 0);
        return shown->Views()->WorkView()->Scale();
    };
    const double assemblyScale = fittedScale(part());
    auto* metric = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
        file("metric_cube.prt"), NXOpen::BasePart::UnitsMillimeters));
    nxstandin::testctl::makeBlock(metric->Tag(), kInch, kInch, kInch,
                                  {-kInch / 2, -kInch / 2, -kInch / 2});
    const double metricScale = fittedScale(metric);
    EXPECT_NEAR(assemblyScale, metricScale, metricScale * 1e-6) << "pixels per mm";
}
