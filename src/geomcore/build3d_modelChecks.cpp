// Reads of the model that fall back without failing, told where they stand: a MAT that is no
// 4x4 matrix (read as the identity), a unit base that changes nothing without a design unit, a
// design unit that rescales millimetre numbers for want of a unit base;
// and the unit numbers that no build can take, refused before anything is built.
#include "geomcore/internal/build3dSteps.h"

#include "link/creationWarning.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugpaths.h"
#include "vormlib/ugtools.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace build3dSteps {

namespace {

constexpr int32_t kMatrixValues = 16;
// UNITBASE within this of 1 is millimetres: nothing to rescale.
constexpr double kUnitBaseTolerance = 1e-9;
// The longest length unit, in millimetres: one unit of it spans NX's whole modelling cube.
constexpr double kLongestUnit = 1e6;
// The design units NX makes parts in: millimetres and inches.
constexpr std::array<double, 2> kPartUnits = {1.0, 25.4};

// The number of children of a MAT; allNumbers tells whether every one is a number.
int32_t matrixValueCount(metaTreePtrT matrix, bool& allNumbers) {
    int32_t count = 0;
    allNumbers = true;
    for (metaTreePtrT child = metaApi::getFirstChild(matrix); child != 0;
         child = metaApi::getNext(child)) {
        allNumbers = allNumbers && metaApi::isNumber(child);
        ++count;
    }
    return count;
}

// "at FILE:LINE: KEYWORD "NAME"" of the owner with the line of the node itself.
mzComStringC placeOf(metaTreePtrT node, metaTreePtrT owner, const mzComStringC& modelFile) {
    ugReader3dC::failedNodeS place = ugReader3dC::describe(owner != 0 ? owner : node);
    place.line = metaApi::getLocation(node);
    return modelLocationText(place, modelFile);
}

void warnUnreadableMatrix(metaTreePtrT matrix, const mzComStringC& modelFile) {
    bool allNumbers = true;
    const int32_t count = matrixValueCount(matrix, allNumbers);
    if (allNumbers && count == kMatrixValues) {
        return;
    }
    const mzComStringC held =
        allNumbers ? mzComStringC::number(count) + (count == 1 ? " number" : " numbers")
                   : mzComStringC::number(count) + (count == 1 ? " value" : " values") +
                         " that are not all numbers";
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine",
                        "MAT holds " + held +
                            ", not 16: it reads as the identity (no turn, no move)\n" +
                            placeOf(matrix, metaApi::getParent(matrix), modelFile));
}

// The preferences block of a PART or an ASSEMBLY, which holds its unit numbers.
bool isDocumentPreferences(metaTreePtrT node) {
    if (!metaApi::isNameNode(node)) {
        return false;
    }
    const mzComStringC tag = metaApi::getTag(node);
    const metaTreePtrT owner = metaApi::getParent(node);
    const mzComStringC ownerTag = owner != 0 ? metaApi::getTag(owner) : mzComStringC();
    return (tag == mzComStringC("PARTPREFS") && ownerTag == mzComStringC("PART")) ||
           (tag == mzComStringC("ASMPREFS") && ownerTag == mzComStringC("ASSEMBLY"));
}

bool isPartUnit(double unit) {
    for (double partUnit : kPartUnits) {
        if (unit == partUnit) {
            return true;
        }
    }
    return false;
}

// Why the UNITBASE or DESIGNUNITBASE node names no unit the build can take; "" when it does.
std::string unitFault(metaTreePtrT unit, bool designUnit) {
    const metaTreePtrT value = metaApi::getFirstChild(unit);
    if (value == 0 || metaApi::getNext(value) != 0 || !metaApi::isNumber(value)) {
        return "holds no single number";
    }
    const double millimetres = metaApi::getDouble(value);
    if (!std::isfinite(millimetres) || !(millimetres > 0.0)) {
        return "is no finite number above 0";
    }
    if (millimetres > kLongestUnit) {
        return "is longer than NX's modelling cube (1000000 mm)";
    }
    if (designUnit && !isPartUnit(millimetres)) {
        return "names no unit NX makes a part in: 1 (millimetres) or 25.4 (inches)";
    }
    return "";
}

[[noreturn]] void refuseUnit(metaTreePtrT unit, metaTreePtrT preferences, const std::string& fault,
                             const mzComStringC& modelFile) {
    throw errorC(
        "'" + quotedNodeText(unit) + "' " +
        utf8ToString((fault + ": a unit is the length of one model unit in millimetres, 1 for "
                              "millimetres and 25.4 for inches")
                         .c_str()) +
        "\n" + placeOf(preferences, 0, modelFile));
}

void refuseUnreadableUnitsOf(metaTreePtrT preferences, const mzComStringC& modelFile) {
    for (metaTreePtrT child = metaApi::getFirstChild(preferences); child != 0;
         child = metaApi::getNext(child)) {
        if (!metaApi::isNameNode(child)) {
            continue;
        }
        const mzComStringC tag = metaApi::getTag(child);
        const bool designUnit = tag == mzComStringC("DESIGNUNITBASE");
        if (!designUnit && tag != mzComStringC("UNITBASE")) {
            continue;
        }
        const std::string fault = unitFault(child, designUnit);
        if (!fault.empty()) {
            refuseUnit(child, preferences, fault, modelFile);
        }
    }
}

// A design unit other than millimetres without a UNITBASE reads the numbers as millimetres
// (the unit base's default, 1) and rescales them: an inch model written in inches comes out
// 25.4 times too small. Told with how its numbers were read, as the mirror case is.
void warnDesignUnitWithoutUnitBase(metaTreePtrT designUnit, metaTreePtrT preferences,
                                   const mzComStringC& source, const mzComStringC& modelFile) {
    const metaTreePtrT value = designUnit != 0 ? metaApi::getFirstChild(designUnit) : 0;
    if (value == 0 || !metaApi::isNumber(value)) {
        return;
    }
    const double design = metaApi::getDouble(value);
    if (!(design > 0.0) || std::fabs(design - 1.0) <= kUnitBaseTolerance) {
        return;
    }
    const mzComStringC number = mzComStringC::number(design);
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, source,
                        "DESIGNUNITBASE(" + number +
                            ") without UNITBASE reads the numbers as millimetres (UNITBASE(1)) "
                            "and rescales them to its unit: numbers written in that unit need "
                            "UNITBASE(" +
                            number + ") beside it\n" + placeOf(preferences, 0, modelFile));
}

} // namespace

metaTreePtrT nextInTree(metaTreePtrT node, metaTreePtrT root) {
    if (metaTreePtrT child = metaApi::getFirstChild(node); child != 0) {
        return child;
    }
    for (metaTreePtrT at = node; at != 0 && at != root; at = metaApi::getParent(at)) {
        if (metaTreePtrT next = metaApi::getNext(at); next != 0) {
            return next;
        }
    }
    return 0;
}

void refuseUnreadableUnits(metaTreePtrT document, const mzComStringC& modelFile) {
    for (metaTreePtrT node = document; node != 0; node = nextInTree(node, document)) {
        if (isDocumentPreferences(node)) {
            refuseUnreadableUnitsOf(node, modelFile);
        }
    }
}

void warnUnreadableMatrices(metaTreePtrT document, const mzComStringC& modelFile) {
    const mzComStringC keyword("MAT");
    for (metaTreePtrT node = document; node != 0; node = nextInTree(node, document)) {
        if (metaApi::isNameNode(node) && metaApi::getTag(node) == keyword) {
            warnUnreadableMatrix(node, modelFile);
        }
    }
}

void warnUnitBaseWithoutDesignUnit(metaTreePtrT document, const char* preferencesKeyword,
                                   const mzComStringC& source, const mzComStringC& modelFile) {
    const metaObjectC owner(document, 0);
    const metaTreePtrT preferences = owner.childNamedAt(mzComStringC(preferencesKeyword));
    if (preferences == 0) {
        return;
    }
    const metaObjectC prefs(preferences, 0);
    const metaTreePtrT unitBase = prefs.childNamedAt(mzComStringC("UNITBASE"));
    const metaTreePtrT designUnit = prefs.childNamedAt(mzComStringC("DESIGNUNITBASE"));
    const metaTreePtrT unitValue = unitBase != 0 ? metaApi::getFirstChild(unitBase) : 0;
    if (unitBase == 0) {
        warnDesignUnitWithoutUnitBase(designUnit, preferences, source, modelFile);
        return;
    }
    if (unitValue == 0 || !metaApi::isNumber(unitValue)) {
        return;
    }
    const double unit = metaApi::getDouble(unitValue);
    const metaTreePtrT designValue = designUnit != 0 ? metaApi::getFirstChild(designUnit) : 0;
    const bool hasDesignUnit =
        designValue != 0 && metaApi::isNumber(designValue) && metaApi::getDouble(designValue) > 0.0;
    if (hasDesignUnit || !(unit > 0.0) || std::fabs(unit - 1.0) <= kUnitBaseTolerance) {
        return;
    }
    MZ_CREATION_WARNING(
        KivoCadXchg::warnLevelSubstituted, source,
        "UNITBASE(" + mzComStringC::number(unit) +
            ") rescales only together with DESIGNUNITBASE: without it the numbers are built as "
            "they stand, in NX's initial units (DESIGNUNITBASE(25.4) makes an inch part of them, "
            "DESIGNUNITBASE(1) a millimetre one)\n" +
            placeOf(preferences, 0, modelFile));
}

} // namespace build3dSteps
