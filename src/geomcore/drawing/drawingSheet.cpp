// The drawing sheet of a 2D build (see drawingSheet.h).

#include "geomcore/drawing/drawingSheet.h"

#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Drawings/DrawingSheet.h"
#include "NXOpen/FileNew.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf_draw.h"

namespace {

constexpr int kInchSheetSize = 0;
constexpr int kMetricSheetSize = 8;
constexpr int kProjectionAngle = 2;
constexpr int kUnitsInch = 0;
constexpr int kUnitsMetric = 1;

// The part's sheet of that name (a drawing placed before), nullptr when it has none.
NXOpen::Drawings::DrawingSheet* sheetNamed(NXOpen::Part& work, const mzComStringC& sheetName) {
    for (NXOpen::Drawings::DrawingSheet* sheet : *work.DrawingSheets()) {
        // Case is ignored, so a sheet PLATE1 is found again for the name plate1 and no second one
        // is inserted.
        if (utf8ToString(sheet->Name().GetUTF8Text()).compare(sheetName, 0) == 0) {
            return sheet;
        }
    }
    return nullptr;
}

bool hasSheet(NXOpen::Part& part) {
    // The loop stands in for an emptiness test: it returns at the first sheet, and the cast
    // silences the unused variable.
    for (NXOpen::Drawings::DrawingSheet* sheet : *part.DrawingSheets()) {
        (void)sheet;
        return true;
    }
    return false;
}

// A drawing placed a second time goes onto the sheet the first placement made for it: a new
// sheet of the same name would be refused.
void insertSheet(NXOpen::Part& work, const mzComStringC& sheetName, bool inch) {
    NXOpen::Drawings::DrawingSheet* sheet = sheetNamed(work, sheetName);
    // Only a new sheet takes its size from inch; one found by name is opened with the size and
    // scale it has.
    if (sheet == nullptr) {
        sheet = work.DraftingDrawingSheets()->InsertSheet(Str2NXStr(sheetName),
                                                          inch ? kInchSheetSize : kMetricSheetSize,
                                                          1.0, 1.0, 1.0, kProjectionAngle);
    }
    sheet->Open();
    sheet->ActivateForSketching();
}

void newDrawingPart(mDocumentCreationOptionSettingsC& settings, const mzComStringC& fileName,
                    bool inch) {
    NXOpen::FileNew* builder = NXOpen::Session::GetSession()->Parts()->FileNew();
    builder->SetApplicationName(NXOpen::NXString("DrawingTemplate"));
    builder->SetUnits(inch ? kUnitsInch : kUnitsMetric);
    builder->SetTemplateFileName(Str2NXStr(build3dSteps::optionText(settings, "TemplateName")));
    builder->SetNewFileName(Str2NXStr(fileName));
    // The builder has to be destroyed on both ways out. The bare throw passes the same exception
    // on, so an NXException still reaches the handler in prepareDrawingSheet.
    try {
        (void)builder->Commit();
    } catch (...) {
        builder->Destroy();
        throw;
    }
    builder->Destroy();
    NXOpen::Part* made = NXOpen::Session::GetSession()->Parts()->Work();
    // The commit's result is not used; the new part is reached as the session's work part. The
    // errorC passes by the NXException handler in prepareDrawingSheet and becomes the error text
    // in startCreation2DBody.
    if (made == nullptr) {
        throw errorC("The new drawing part '" + fileName + "' did not become the work part");
    }
    made->Drafting()->EnterDraftingApplication();
    // A template without a sheet gets the sheet the work-part road inserts, so that the curves
    // land on a drawing.
    if (!hasSheet(*made)) {
        insertSheet(*made, fileName, inch);
    }
}

// Matters for a new part whose template brought sheets of its own: insertSheet was skipped for it,
// so its first sheet is opened here. With a sheet already current nothing changes.
void openFirstSheetWhenNoneIsCurrent() {
    NXOpen::Part* work = NXOpen::Session::GetSession()->Parts()->Work();
    if (work == nullptr || work->DrawingSheets()->CurrentDrawingSheet() != nullptr) {
        return;
    }
    for (NXOpen::Drawings::DrawingSheet* sheet : *work->DrawingSheets()) {
        sheet->Open();
        return;
    }
}

} // namespace

bool prepareDrawingSheet(mDocumentCreationOptionSettingsC& settings, const mzComStringC& sheetName,
                         bool inch, nxCreation3dS& options) {
    // Preset because the call's status is dropped: a query that fails without writing the tag
    // reads as no current drawing.
    tag_t drawing = NULL_TAG;
    (void)UF_DRAW_ask_current_drawing(&drawing);
    // An open drawing is used as it is, whatever its name; FileName is checked only below, so a
    // document without one can still go there.
    if (drawing != NULL_TAG) {
        return true;
    }
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               mzComStringC("Checkpoint"));
    if (build3dSteps::optionText(settings, "FileName").trimmed().isEmpty()) {
        // The sheet (or the new part) would be named "." after no file.
        options.out.errorText = "The drawing has no FileName to name its drawing sheet";
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
                   "Failed to create a new draft file. Reason: " + options.out.errorText);
        return false;
    }
    NXOpen::Part* work = NXOpen::Session::GetSession()->Parts()->Work();
    try {
        // sheetName serves twice: as the sheet's name in an existing work part, or as the file
        // name of a new part, whose inserted sheet then takes it too.
        if (work != nullptr) {
            insertSheet(*work, sheetName, inch);
        } else {
            newDrawingPart(settings, sheetName, inch);
        }
    } catch (const NXOpen::NXException& error) {
        options.out.errorText = utf8ToString(error.Message());
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
                   "Failed to create a new draft file. Reason: " + options.out.errorText);
        return false;
    }
    openFirstSheetWhenNoneIsCurrent();
    return true;
}
