// The PART command's steps 22 and 23: the part's colour and translucency from the neutral part,
// then the colour of each feature that carries one.
#include "geomcore/internal/build3dSteps.h"
#include "geomcore/meta3dCommands.h"
#include "geomcore/part/partRunS.h"

#include "vormlib/ugfinish.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m2d/mValueHelpers.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

namespace partSteps {

namespace {

constexpr double kLargestColourComponent = 255.0;

bool isModelColour(const vectorC3d<double>& colour) {
    for (const double component : {colour.x, colour.y, colour.z}) {
        if (!(component >= 0.0 && component <= kLargestColourComponent)) {
            return false;
        }
    }
    return true;
}

// RGBCOLOR (0 to 255 a component) in NX's RGB model; (-1, -1, -1) when the part has none. One
// that is not three such numbers colours nothing (it would read as black): told at its line,
// the part keeps NX's colour.
vectorC3d<double> partColour(partRunS& run) {
    vectorC3d<double> colour(-1.0);
    const metaTreePtrT node = run.document.object().childNamedAt(mzComStringC("RGBCOLOR"));
    if (node != 0) {
        int32_t found = 0;
        getPoint3dValue(metaObjectC(node, 0), &colour, &found);
        if (found == 0 || !isModelColour(colour)) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted,
                                "Geometry engine; part '" + workPartLeaf() + "'",
                                quotedNodeText(node) +
                                    " is not three numbers from 0 to 255: the part keeps NX's "
                                    "colour\n" +
                                    build3dSteps::currentModelPlace(node));
            colour = vectorC3d<double>(-1.0);
        }
    }
    const double model[3] = {colour.x, colour.y, colour.z};
    double rgb[3] = {};
    nxRgbOfModelColour(model, rgb);
    return vectorC3d<double>(rgb[0], rgb[1], rgb[2]);
}

// MATERIAL / MATTRANSPARENCY as a fraction; 0 when either is missing.
double partTranslucency(partRunS& run) {
    const metaTreePtrT material = run.document.object().childNamedAt(mzComStringC("MATERIAL"));
    if (material == 0) {
        return 0.0;
    }
    const metaTreePtrT value =
        metaObjectC(material, 0).childNamedAt(mzComStringC("MATTRANSPARENCY"));
    return value != 0 ? metaObjDoubleC(value, 0).getDouble() : 0.0;
}

// The colour of a recorded feature (0 to 255 a component): a pattern's own or its base
// feature's; none (red -1) else.
void colourFeature(const tagEntryS& record) {
    m3dFeatGenC feature(record.feature, -1);
    double colour[3] = {-1.0, -1.0, -1.0};
    if (feature.hasTag(mzComStringC("FEATPATTERN")) != 0) {
        (void)feature.getPatternFaceColour(colour);
    } else {
        (void)feature.getFaceColour(colour);
    }
    if (colour[0] < 0.0) {
        return;
    }
    double rgb[3] = {};
    nxRgbOfModelColour(colour, rgb);
    for (uint64_t i = 0; i < record.tags.count(); ++i) {
        (void)setObjectColor(record.tags.at(i), rgb);
    }
}

} // namespace

void colourPart(partRunS& run) {
    uint32_t partTag = run.ugPart->ugActivePart;
    const bool useDefaultColors = optionInt(run, "UseDefaultColors") == 1;
    // What the colour table refuses of the part's colour is told at its RGBCOLOR.
    const metaTreePtrT colourNode = run.document.object().childNamedAt(mzComStringC("RGBCOLOR"));
    const KivoCadXchg::creationPlaceScopeC at(colourNode != 0
                                                  ? build3dSteps::currentModelPlace(colourNode)
                                                  : KivoCadXchg::currentCreationPlace());
    run.ugPart->partColorIndex = meta3dComPartC::setPartColorAndTranslucency(
        partTag, partColour(run), partTranslucency(run), useDefaultColors);
    for (uint64_t i = 0; i < run.ugPart->featureTags.count(); ++i) {
        const tagEntryS record = run.ugPart->featureTags.at(i);
        colourFeature(record);
    }
}

} // namespace partSteps
