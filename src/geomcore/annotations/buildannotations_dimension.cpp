// One NX PMI dimension from a filled view pair: its points and associativities, the lettering
// alignment, the text in front of the measured value, the dimension of the type and its views.
#include "geomcore/annotations/internal/pmiDimensionSlotS.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/internal/buildSupport.h"

#include "NXOpen/Annotations/AnnotationData.h"
#include "NXOpen/Annotations/Dimension.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXMathTypes.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/View.h"
#include "NXOpen/ViewCollection.h"

#include <cstdlib>
#include <string>

namespace annotationSteps {

namespace {

namespace Annotations = NXOpen::Annotations;

// Associativity::SetPointOption: the point itself.
constexpr int kPointOption = 1;
// CreatePmiRadiusDimension: a plain radius.
constexpr int kRadiusType = 0;
constexpr double kXformScale = 1.0;

struct alignmentS {
    int32_t code;
    int32_t position;
};
// Text alignment codes and NX's lettering alignment positions.
const alignmentS kAlignments[] = {
    {33, 1}, {34, 3}, {36, 2}, {65, 7}, {66, 9}, {129, 4}, {130, 6}, {132, 5},
};
// Also the answer for a code the table does not list, so an unknown code never stops the build.
constexpr int32_t kOtherAlignment = 8;

// What a dimension of any type is made from.
struct dimensionInputsS {
    // The record only borrows: it is built for a single maker call and releases nothing.
    NXOpen::Part& work;
    Annotations::DimensionData* data;
    Annotations::PmiData* pmi;
    NXOpen::Xform* xform;
    NXOpen::Point3d textPosition;
};

using dimensionMakerT = Annotations::Dimension* (*)(const dimensionInputsS&);

Annotations::Dimension* makeVertical(const dimensionInputsS& in) {
    return in.work.Dimensions()->CreatePmiVerticalDimension(in.data, in.pmi, in.xform,
                                                            in.textPosition);
}
Annotations::Dimension* makeHorizontal(const dimensionInputsS& in) {
    return in.work.Dimensions()->CreatePmiHorizontalDimension(in.data, in.pmi, in.xform,
                                                              in.textPosition);
}
Annotations::Dimension* makeParallel(const dimensionInputsS& in) {
    return in.work.Dimensions()->CreatePmiParallelDimension(in.data, in.pmi, in.xform,
                                                            in.textPosition);
}
Annotations::Dimension* makeRadius(const dimensionInputsS& in) {
    return in.work.Dimensions()->CreatePmiRadiusDimension(in.data, kRadiusType, in.pmi, in.xform,
                                                          in.textPosition);
}
// Uses neither the PMI data nor the xform, though the caller creates both for every type; the
// shared signature lets the angle stand in the same table as the others.
Annotations::Dimension* makeMajorAngular(const dimensionInputsS& in) {
    return in.work.Dimensions()->CreateMajorAngularDimension(in.data, in.textPosition);
}

struct dimensionKindS {
    const char* type;
    dimensionMakerT make;
};
// The dimension types (lower-cased) and the NX dimension each makes.
const dimensionKindS kDimensionKinds[] = {
    {"vertical", &makeVertical}, {"horizontal", &makeHorizontal}, {"parallel", &makeParallel},
    {"radial", &makeRadius},     {"angle", &makeMajorAngular},
};

// Compares in lower case, so "Radial" finds "radial", while the error quotes the type as the model
// wrote it. Never answers null: an unknown type throws, and the caller can call the result
// unchecked.
dimensionMakerT makerOf(const mzComStringC& type) {
    const mzComStringC lower = type.toLower();
    for (const dimensionKindS& kind : kDimensionKinds) {
        if (lower == mzComStringC(kind.type)) {
            return kind.make;
        }
    }
    throw errorC("'" + type + "': Dimension type is not implemented.");
}

// Whether the whole text, blanks at its ends aside, is one number: a text that only starts with
// a number ("3 holes") is a label, not a value.
bool isWholeNumber(const mzComStringC& text) {
    const std::string trimmed = text.trimmed().toUtf8();
    bool ok = false;
    (void)text.toDouble(&ok);
    // An empty or blank text is no number here, so the strtod test below always has characters to
    // read.
    if (!ok || trimmed.empty()) {
        return false;
    }
    char* end = nullptr;
    (void)std::strtod(trimmed.c_str(), &end);
    // strtod stops at the first character it cannot use: for "3 holes" the end lies behind the 3,
    // so the text is a label; for "12.5" it reaches the terminator.
    return end == trimmed.c_str() + trimmed.size();
}

// The two associativities: the first point with the pick point at the text, the second without.
void associatePoints(NXOpen::Part& work, Annotations::DimensionData& data,
                     const pmiDimensionSlotS& slot) {
    Annotations::AnnotationManager* manager = work.Annotations();
    NXOpen::View* workView = work.Views()->WorkView();
    NXOpen::Point* first = work.Points()->CreatePoint(toPoint3d(slot.firstPoint));
    NXOpen::Point* second = work.Points()->CreatePoint(toPoint3d(slot.secondPoint));
    Annotations::Associativity* one = manager->NewAssociativity();
    one->SetObjectView(workView);
    one->SetPointOption(kPointOption);
    one->SetFirstObject(first);
    one->SetPickPoint(toPoint3d(slot.textPosition));
    // Associativity 1 belongs to the slot's first point and 2 to its second; exchanging them would
    // exchange the ends of the dimension.
    data.SetAssociativity(1, {one});
    Annotations::Associativity* two = manager->NewAssociativity();
    two->SetObjectView(workView);
    two->SetPointOption(kPointOption);
    two->SetFirstObject(second);
    data.SetAssociativity(2, {two});
}

void setTexts(NXOpen::Part& work, Annotations::DimensionData& data, const pmiDimensionSlotS& slot) {
    Annotations::LetteringPreferences* lettering =
        work.Preferences()->Annotation()->GetLetteringPreferences();
    lettering->SetAlignmentPosition(alignmentPositionOf(slot.alignment));
    // The alignment was set on the preferences object; handing that object to the data is what
    // brings it into this dimension.
    data.SetLetteringPreferences(lettering);
    Annotations::AppendedText* appended = work.Annotations()->NewAppendedText();
    appended->SetBeforeText({Str2NXStr(dimensionBeforeText(slot.text))});
    data.SetAppendedText(appended);
}

// Releases the dimension data and the PMI data when the dimension is made or has failed.
class releaseDataC {
public:
    releaseDataC(Annotations::DimensionData* data, Annotations::PmiData* pmi)
        : m_data(data), m_pmi(pmi) {}
    // Runs at the end of the block in buildPmiDimension, also when the maker lookup or an NX call
    // throws there, so both objects are disposed on either way out.
    ~releaseDataC() {
        m_data->Dispose();
        m_pmi->Dispose();
    }
    // A copy would dispose the same two objects a second time.
    releaseDataC(const releaseDataC&) = delete;
    releaseDataC& operator=(const releaseDataC&) = delete;

private:
    Annotations::DimensionData* m_data;
    Annotations::PmiData* m_pmi;
};

} // namespace

// Derives the label NX shows before the measured value by cutting the value off the model's text.
// "L = 25" is cut behind the equals sign to "L ="; "Width 40" loses its number and becomes "Width
// ="; "Width" becomes "Width="; a bare "25" gives the empty text, since NX measures the value
// itself.
mzComStringC dimensionBeforeText(const mzComStringC& text) {
    mzComStringC kept = text;
    const int32_t equals = text.indexOf(mzComStringC("="));
    const int32_t blank = text.lastIndexOf(mzComStringC(" "));
    if (equals >= 0) {
        // The first equals sign decides, whatever follows it: "a=b=3" keeps "a=".
        kept = text.left(equals + 1);
    } else if (blank >= 0) {
        bool ok = false;
        (void)text.mid(blank + 1).toDouble(&ok);
        // Only a number behind the last blank is dropped; "3 holes" stays whole and ends up as "3
        // holes=".
        if (ok) {
            kept = text.left(blank + 1);
        }
    }
    // Tested after the cut, so "5 10", shortened to "5 ", also counts as a mere value and leaves
    // no label.
    if (isWholeNumber(kept)) {
        return mzComStringC();
    }
    return kept.endsWith('=') ? kept : kept + "=";
}

// Looks the code up in kAlignments: 33 gives 1 and 36 gives 2. Codes match as whole values, not
// bit by bit.
int32_t alignmentPositionOf(int32_t code) {
    for (const alignmentS& alignment : kAlignments) {
        if (alignment.code == code) {
            return alignment.position;
        }
    }
    return kOtherAlignment;
}

// Fills the dimension data first, then makes the dimension from it, and last sets views and
// positions on the finished object. The slot needs at least one view, because the first one's
// matrix orients the xform. Points are created before the type is looked up, so an unknown type
// throws with them already in the work part.
void buildPmiDimension(NXOpen::Part& work, const pmiDimensionSlotS& slot,
                       const mzComStringC& type) {
    Annotations::DimensionData* data = work.Annotations()->NewDimensionData();
    associatePoints(work, *data, slot);
    setTexts(work, *data, slot);
    const NXOpen::Point3d textPosition = toPoint3d(slot.textPosition);
    Annotations::Dimension* made = nullptr;
    {
        Annotations::PmiData* pmi = work.Annotations()->NewPmiData();
        // Declared before the xform and the maker call so that a failure in either still disposes
        // the data. The block around it ends the release before the views are set; from there on
        // only the made dimension is used.
        const releaseDataC release(data, pmi);
        // The origin stays at zero: only the orientation comes from the view, while the place of
        // the text is passed separately as textPosition.
        NXOpen::Xform* xform = work.Xforms()->CreateXform(
            NXOpen::Point3d{}, slot.views.front()->Matrix(),
            NXOpen::SmartObject::UpdateOptionWithinModeling, kXformScale);
        made = makerOf(type)(dimensionInputsS{work, data, pmi, xform, textPosition});
    }
    // The xform took its matrix from the front view only; here the dimension gets all views
    // collected in the slot.
    made->SetViews(slot.views);
    made->SetNameLocation(textPosition);
    made->SetAnnotationOrigin(textPosition);
}

} // namespace annotationSteps
