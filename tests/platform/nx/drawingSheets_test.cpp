// Drawing sheets as a 2D build uses them: a sheet inserted into the work part is not current
// until opened; the C interface then answers it as the current drawing; sheets survive a save
// and a part made from a drawing template brings its sheets without a current one.
#include "nxModelFixture.h"

#include "NXOpen/Drawings/DrawingSheet.h"
#include "NXOpen/FileNew.h"
#include "NXOpen/PartLoadStatus.h"
#include "uf_draw.h"
#include "uf_part.h"

namespace {

namespace inspect = nxstandin::inspect;

NXOpen::Drawings::DrawingSheet* insertSheet(NXOpen::Part* part, const std::string& name) {
    return part->DraftingDrawingSheets()->InsertSheet(name, 8, 1.0, 1.0, 1.0, 2);
}

tag_t currentDrawing() {
    tag_t drawing = 7;
    EXPECT_EQ(UF_DRAW_ask_current_drawing(&drawing), 0);
    return drawing;
}

} // namespace

class drawingSheets : public nxModelTest {};

TEST_F(drawingSheets, anInsertedSheetBecomesCurrentWhenOpenedAndKeepsItsSettings) {
    EXPECT_EQ(currentDrawing(), NULL_TAG);
    NXOpen::Drawings::DrawingSheet* sheet = insertSheet(part(), "bracket.prt");
    EXPECT_EQ(part()->DrawingSheets()->CurrentDrawingSheet(), nullptr);
    EXPECT_EQ(currentDrawing(), NULL_TAG);

    sheet->Open();
    sheet->ActivateForSketching();
    EXPECT_EQ(part()->DrawingSheets()->CurrentDrawingSheet(), sheet);
    EXPECT_EQ(currentDrawing(), sheet->Tag());
    EXPECT_EQ(sheet->Name().str(), "bracket.prt");

    inspect::draftingInfoC drafting = inspect::drafting(part()->Tag());
    ASSERT_EQ(drafting.sheets.size(), 1u);
    const inspect::drawingSheetInfoC& made = drafting.sheets[0];
    EXPECT_EQ(made.standardSize, 8);
    EXPECT_DOUBLE_EQ(made.numerator, 1.0);
    EXPECT_DOUBLE_EQ(made.denominator, 1.0);
    EXPECT_EQ(made.projectionAngle, 2);
    EXPECT_EQ(made.opens, 1);
    EXPECT_EQ(made.activations, 1);
    EXPECT_EQ(drafting.currentSheet, sheet->Tag());

    EXPECT_EQ(codeOf([&] { insertSheet(part(), "bracket.prt"); }), NX_ERR_INVALID_NAME);
    EXPECT_EQ(codeOf([&] { insertSheet(part(), ""); }), NX_ERR_INVALID_NAME);
    EXPECT_EQ(
        codeOf([&] { part()->DraftingDrawingSheets()->InsertSheet("S2", 0, 1.0, 0.0, 1.0, 2); }),
        NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(inspect::drafting(part()->Tag()).sheets.size(), 1u);
}

TEST_F(drawingSheets, sheetsAreSavedAndADrawingTemplateCopyHasNoCurrentSheet) {
    insertSheet(part(), "SHEET1");
    insertSheet(part(), "SHEET2");
    delete part()->Save(false, false);

    NXOpen::Session* session = NXOpen::Session::GetSession();
    NXOpen::FileNew* fileNew = session->Parts()->FileNew();
    fileNew->SetApplicationName("DrawingTemplate");
    fileNew->SetUnits(NXOpen::BasePart::UnitsMillimeters);
    fileNew->SetTemplateFileName(file("model.prt"));
    fileNew->SetNewFileName(file("drawing.prt"));
    auto* drawing = dynamic_cast<NXOpen::Part*>(fileNew->Commit());
    fileNew->Destroy();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(UF_PART_set_display_part(drawing->Tag()), 0);
    EXPECT_EQ(currentDrawing(), NULL_TAG);

    std::vector<std::string> names;
    for (NXOpen::Drawings::DrawingSheet* sheet : *drawing->DrawingSheets()) {
        names.push_back(sheet->Name().str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"SHEET1", "SHEET2"}));
    drawing->Drafting()->EnterDraftingApplication();
    EXPECT_EQ(session->ApplicationName().str(), "UG_APP_DRAFTING");
    EXPECT_EQ(inspect::drafting(drawing->Tag()).draftingEntries, 1);
}
