// The creation options of a model that would be read otherwise than written, looked at before
// anything is built: a number option whose VAL is empty or no whole number (it reads as its
// default or as 0), a switch written other than 0 or 1 (it reads as off; refused where the
// commands that read it would take it one way and the other) or a number option on at 1 only
// written as another number, and a LAYER setting whose layer is no NX layer (its objects stay
// on the work layer).
#include "geomcore/creationOptionTable.h"
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/errorC.h"
#include "buildercommon/modelPlace.h"

#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaTreeApi.h"

namespace build3dSteps {

namespace {

// The on/off options the other builders read (beside the option table's), each on at 1 only.
// clang-format off
const creationOptionS kFurtherSwitches[] = {
    {"UseAsmMates",              optionKindE::Switch, 0, false},
    {"CreateAnnotations",        optionKindE::Switch, 0, false},
    {"CreateDimensions",         optionKindE::Switch, 0, false},
    {"CreateMCDContainers",      optionKindE::Switch, 0, false},
    {"CreateMCDGanttOperations", optionKindE::Switch, 0, false},
    {"CreateMCDCAMProfiles",     optionKindE::Switch, 0, false},
    {"UseImmMaterialMapping",    optionKindE::Switch, 0, false},
    {"AnchorConnPoint",          optionKindE::Switch, 0, false},
    {"PipingConnPoint",          optionKindE::Switch, 0, false},
};
// clang-format on

// The number options of the table whose readers take only 1 as on: 2 or -1 reads as off.
const char* const kOnAtOneOnly[] = {"UseDefaultColors", "nosection"};

bool isOnAtOneOnly(const creationOptionS& option) {
    for (const char* key : kOnAtOneOnly) {
        if (mzComStringC(key) == mzComStringC(option.key)) {
            return true;
        }
    }
    return false;
}

// The row of the key ignoring case among the option table's and the further switches.
const creationOptionS* optionRowOf(const mzComStringC& key) {
    if (const creationOptionS* option = findCreationOption(key)) {
        return option;
    }
    for (const creationOptionS& option : kFurtherSwitches) {
        if (mzComStringC(option.key).toUpper() == key.toUpper()) {
            return &option;
        }
    }
    return nullptr;
}

metaTreePtrT childTagged(metaTreePtrT node, const char* tag) {
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        if (metaApi::isNameNode(child) && metaApi::getTag(child) == mzComStringC(tag)) {
            return child;
        }
    }
    return 0;
}

// The text of the node's first child when it is a string; "" otherwise.
mzComStringC firstString(metaTreePtrT node) {
    const metaTreePtrT token = node != 0 ? metaApi::getFirstChild(node) : metaTreePtrT(0);
    return token != 0 && metaApi::isString(token) ? metaApi::getString(token) : mzComStringC();
}

bool readsAsNumber(optionKindE kind) {
    return kind == optionKindE::Switch || kind == optionKindE::Integer ||
           kind == optionKindE::IntegerAsInt;
}

// What the option's readers take of the setting's VAL.
int32_t valueTaken(metaTreePtrT setting, const creationOptionS& option) {
    mDocumentCreationOptionSettingC view(setting, 0);
    if (option.kind == optionKindE::Integer) {
        return view.getValueInt(option.defaultValue);
    }
    const int32_t number = getValueAsInt(view);
    return option.kind == optionKindE::Switch ? (number == 1 ? 1 : 0) : number;
}

void warnReadOtherwise(metaTreePtrT setting, const mzComStringC& what) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine",
                        what + "\n" + modelPlace::placeOf(setting));
}

// A number option written as its readers would not read it: refused where they would take it
// apart, else told with the value they take.
void checkNumberOption(metaTreePtrT setting, const creationOptionS& option, metaTreePtrT value) {
    const mzComStringC text = firstString(value).trimmed();
    const mzComStringC head =
        "the creation option " + mzComStringC(option.key) + " " + quotedNodeText(value);
    const bool zeroOrOne = text == mzComStringC("0") || text == mzComStringC("1");
    if (option.zeroOrOneOnly && !text.isEmpty() && !zeroOrOne) {
        throw errorC(head + " is neither 0 nor 1: it switches on (1) or off (0)\n" +
                     modelPlace::placeOf(setting));
    }
    const bool aSwitch = option.kind == optionKindE::Switch;
    if ((aSwitch && zeroOrOne) || (!aSwitch && isWholeNumberText(text))) {
        if (!aSwitch && !zeroOrOne && isOnAtOneOnly(option)) {
            warnReadOtherwise(setting, head + " is neither 0 nor 1: it reads as off (0)");
        }
        return;
    }
    const mzComStringC why = text.isEmpty() ? mzComStringC(" is empty")
                             : aSwitch      ? mzComStringC(" is neither 0 nor 1")
                                            : mzComStringC(" is no whole number");
    warnReadOtherwise(setting, head + why + ": it reads as " +
                                   mzComStringC::number(valueTaken(setting, option)));
}

// A LAYER setting ("type:layer:status:categories") whose layer is no NX layer: passed over.
void checkLayerSetting(metaTreePtrT setting, metaTreePtrT value) {
    const mzComStringC text = firstString(value);
    if (isLayerSettingText(text)) {
        return;
    }
    warnReadOtherwise(setting, "the layer setting " + quotedNodeText(value) +
                                   " names no layer from 1 to 256 (type:layer:status): its "
                                   "objects stay on the work layer");
}

void checkSetting(metaTreePtrT setting) {
    const mzComStringC key = firstString(childTagged(setting, "KEY"));
    const metaTreePtrT value = childTagged(setting, "VAL");
    if (value == 0 || metaApi::getLocation(setting) == 0) {
        // Unset, or completed by the catalogue: nothing the model's writer wrote.
        return;
    }
    if (key.startsWith(mzComStringC("LAYER"))) {
        checkLayerSetting(setting, value);
        return;
    }
    const creationOptionS* option = optionRowOf(key);
    if (option != nullptr && readsAsNumber(option->kind)) {
        checkNumberOption(setting, *option, value);
    }
}

} // namespace

void checkCreationOptionValues(metaTreePtrT document) {
    const mzComStringC keyword("CREAOPTSET");
    for (metaTreePtrT node = document; node != 0; node = nextInTree(node, document)) {
        if (metaApi::isNameNode(node) && metaApi::getTag(node) == keyword) {
            checkSetting(node);
        }
    }
}

} // namespace build3dSteps
