// The STL export of a representation's part: the file in the part's own unit, the unit told
// back to the caller through "UnitBase", and the rescale by the catalogue's format converter
// when the caller wants another unit.

#include "proxy/model/representationExport.h"

#include "buildercommon/nxText.h"
#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/messageDisplay.h"
#include "link/typedCalls.h"
#include "vormlib/exportTargetC.h"
#include "vormlib/ugexports.h"
#include "vormlib/ugtools.h"

#include "kivocore/mzIDispatch.h"
#include "uf_part.h"

#include <filesystem>
#include <system_error>

namespace KivoCadProxies::UGNX {

namespace {

constexpr const char16_t* kUnitBaseKey = u"UnitBase";

// Millimetres per unit of the part: 1 for a metric part, else 25.4.
double partUnitFactor(tag_t part) {
    int units = UF_PART_METRIC;
    (void)UF_CALL_CARE(UF_PART_ask_units(part, &units));
    return units == UF_PART_METRIC ? 1.0 : 25.4;
}

// "UnitBase" of the parameters; 0 without parameters (nothing is asked, so no error of a call
// on nothing is left behind), when the call fails or the key is absent (an empty answer), and 0
// after the conversion error recorded for "Item" when the answer is no number.
double wantedUnit(const mzIDispatchC& parameters) {
    if (!parameters.isValid()) {
        return 0.0;
    }
    mzComVariantC answer;
    const mzComStringC item(u"Item");
    if (KivoCadComm::invoke(parameters, item, kDispatchMethod, &answer,
                            mzComStringC(kUnitBaseKey)) != 0 ||
        answer.isEmpty()) {
        return 0.0;
    }
    double unit = 0.0;
    if (answer.toDouble(&unit) != 0) {
        mzComVariantArrayC arguments;
        KivoCadComm::packArgument(arguments, mzComStringC(kUnitBaseKey));
        (void)mzIDispatchC::setConversionError(parameters, item, kDispatchMethod, arguments);
        return 0.0;
    }
    return unit;
}

// Tells the caller the unit the file was written in, when it gave parameters to tell it in; the
// answers are not used.
void writeUnitBack(const mzIDispatchC& parameters, double unit) {
    if (!parameters.isValid()) {
        return;
    }
    mzComVariantC ignored;
    (void)KivoCadComm::invoke(parameters, mzComStringC(u"Remove"), kDispatchMethod, &ignored,
                              mzComStringC(kUnitBaseKey));
    (void)KivoCadComm::invoke(parameters, mzComStringC(u"Add"), kDispatchMethod, &ignored,
                              mzComStringC(kUnitBaseKey), unit);
}

// Rescales the file in place; true when the converter answered success (a non-zero number).
bool rescaleStl(const mzComStringC& target, double factor) {
    const mzIDispatchC converter = mzIDispatchC::createObject("qtrtools.geoformatmgr");
    if (!converter.isValid()) {
        return false;
    }
    mzComVariantC answer;
    if (KivoCadComm::invoke(converter, mzComStringC(u"ConvertFile"), kDispatchMethod, &answer,
                            target, target, mzComStringC(u"STLFILE"), mzComStringC(u"STL"),
                            mzComStringC(u";MESHROTATIONPAGE.scale=") +
                                mzComStringC::number(factor, 'g', 14)) != 0) {
        return false;
    }
    int32_t converted = 0;
    return answer.toInt(&converted) == 0 && converted != 0;
}

} // namespace

int32_t exportStl(tag_t part, const std::filesystem::path& targetPath,
                  const mzIDispatchC& parameters) {
    const mzComStringC target = pathText(targetPath);
    const double partUnit = partUnitFactor(part);
    const double wanted = wantedUnit(parameters);
    // NX writes (and the converter rescales) a temporary file, which replaces the target only
    // once it is complete: a failed export keeps the last good file.
    exportTargetC file(targetPath);
    const mzComStringC written = file.isWritableTarget() ? file.temporaryName() : mzComStringC();
    int32_t result = !written.isEmpty() && savePartAsSTL(part, written, 1) == 1 ? 1 : 0;
    if (result == 0) {
        (void)KivoCadComm::displayMessage(zTR("Es wurden keine Solids gefunden.") + "\n");
    }
    if (wanted == 0.0) {
        writeUnitBack(parameters, partUnit);
    } else if (wanted != partUnit && result == 1 && !rescaleStl(written, partUnit / wanted)) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kExportEngine,
                            mzComStringC("Failed to rescale STL file '") + target + "'");
        // The file in the part's unit is not what was asked for: it stays the temporary one, which
        // goes with the export target, and the last good export is kept.
        result = 0;
    }
    if (result == 1 && !file.replaceTarget()) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kExportEngine,
                            mzComStringC("Failed to create STL file '") + target + "'");
        result = 0;
    }
    return result;
}

} // namespace KivoCadProxies::UGNX
