// NX names and identifiers made from catalogue texts, free names in the work part, NX customer
// defaults and the trimming of trailing blanks. Lengths count UTF-16 code units.
#include "vormlib/ugtools.h"

#include "vormlib/ugpaths.h"

#include "buildercommon/nxText.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"

#include "uf.h"
#include "uf_assem.h"
#include "uf_obj.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

constexpr int32_t kObjectNameLimit = 127;
constexpr int32_t kShortIdentifierLimit = 384;
constexpr int32_t kWholeConnPointNameBelow = 20;
constexpr int32_t kConnPointNamePrefix = 18;
constexpr int32_t kCustomerDefaultNameLimit = 396;
// A lookup that keeps answering "taken" would otherwise never end.
constexpr int32_t kUniqueNameCandidates = 100000;

bool isIdentifierUnit(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') ||
           (unit >= u'a' && unit <= u'z');
}

std::u16string identifierUnits(const mzComStringC& text) {
    std::u16string units = text.toStdWString();
    for (char16_t& unit : units) {
        if (!isIdentifierUnit(unit)) {
            unit = u'_';
        }
    }
    return units;
}

mzComStringC fromUnits(const std::u16string& units) {
    return mzComStringC::fromUtf16(units.data(), static_cast<int32_t>(units.size()));
}

// Removes lower-case letters from the end backwards until the text has the limit's length.
void dropTrailingLowerCase(std::u16string& units, size_t limit) {
    for (size_t i = units.size(); i > 0 && units.size() > limit; --i) {
        const char16_t unit = units[i - 1];
        if (unit >= u'a' && unit <= u'z') {
            units.erase(i - 1, 1);
        }
    }
}

bool isNameTaken(tag_t part, const std::string& candidate, int32_t objectType) {
    tag_t found = NULL_TAG;
    // NX's code is not examined: a failing lookup leaves the tag null, so the candidate is free.
    (void)UF_OBJ_cycle_by_name_and_type(part, candidate.c_str(), objectType, false, &found);
    return found != NULL_TAG;
}

mzComStringC createUniqueNameBody(const mzComStringC& inputName, int32_t objectType) {
    const tag_t workPart = UF_ASSEM_ask_work_part();
    for (int32_t k = 0; k < kUniqueNameCandidates; ++k) {
        const mzComStringC candidate =
            k == 0 ? inputName : inputName + "_" + mzComStringC::number(k);
        if (!isNameTaken(workPart, candidate.toUtf8(), objectType)) {
            return candidate;
        }
    }
    throw errorC(mzComStringC("createUniqueName: no free name for '") + inputName + "'");
}

// The index of the point among the CONNPOINT children of its CONNECT list, in document order;
// 0 for a point in no list.
int32_t connPointPosition(const m3dConnPointC& point) {
    const metaTreePtrT container = point.ancestorByKey(mzComStringC("CONNECT"));
    if (container == 0) {
        return 0;
    }
    // The container's child that is the point or holds it.
    metaTreePtrT own = point.getNodeHandle();
    while (own != 0 && metaApi::getParent(own) != container) {
        own = metaApi::getParent(own);
    }
    const metaObjectC list(container, 0);
    const mzComStringC connPoint("CONNPOINT");
    int32_t position = 0;
    for (int32_t i = 0; i < list.childCount(); ++i) {
        const metaTreePtrT child = list.childAtPosition(static_cast<uint32_t>(i));
        if (child == own) {
            return position;
        }
        if (metaObjectC(child, 0).hasTag(connPoint) != 0) {
            ++position;
        }
    }
    return position;
}

mzComStringC trimRightBody(mzComStringC testString) {
    return testString.replaceRegExp(mzComStringC("[ \t]+$"), mzComStringC(""));
}

} // namespace

mzComStringC createUniqueName(const mzComStringC& inputName, const int32_t& objectType) {
    return UG_PUBLIC_FUNCTION("createUniqueName( inputName, objectType )",
                              createUniqueNameBody(inputName, objectType));
}

NXOpen::NXString makeNXObjectName(mzComStringC text) {
    // Each replacement keeps the length, so cutting first gives the same name: a name of
    // megabytes from the model is never scanned whole.
    text = text.left(kObjectNameLimit);
    text.replaceRegExp(mzComStringC("[@*!?:<>|`]"), mzComStringC("_"));
    return Str2NXStr(text.trimmed());
}

mzComStringC makeNXIdentifier(const mzComStringC& text) {
    return fromUnits(identifierUnits(text));
}

mzComStringC makeShortNXIdentifier(const mzComStringC& text) {
    std::u16string units = identifierUnits(text);
    std::erase(units, u'_');
    const auto limit = static_cast<size_t>(kShortIdentifierLimit);
    dropTrailingLowerCase(units, limit);
    if (units.size() > limit) {
        units.resize(limit);
    }
    return fromUnits(units);
}

mzComStringC makeConnPointName(const m3dConnPointC& point) {
    const mzComStringC name =
        metaObjStrC(point.childNamedAt(mzComStringC("NAME")), 0).getString().toUpper();
    if (name.length() < kWholeConnPointNameBelow) {
        return name;
    }
    return makeShortNXIdentifier(name).left(kConnPointNamePrefix) + "_" +
           mzComStringC::number(connPointPosition(point));
}

mzComStringC getCustomerDefault(mzComStringC name, int32_t moduleId) {
    char* value = nullptr;
    const int32_t code = UF_get_customer_default(
        Str2NXStr(name.left(kCustomerDefaultNameLimit)).GetUTF8Text(), moduleId, &value);
    if (value == nullptr) {
        return mzComStringC("");
    }
    mzComStringC result = code == 0 ? utf8ToString(value) : mzComStringC("");
    UF_free(value);
    return result;
}

mzComStringC trimRight(mzComStringC testString) {
    return UG_PUBLIC_FUNCTION("trimRight( testString )", trimRightBody(testString));
}

bool isWholeNumberText(const mzComStringC& text) {
    const std::string digits = text.trimmed().toUtf8();
    const size_t from = !digits.empty() && (digits[0] == '+' || digits[0] == '-') ? 1 : 0;
    constexpr size_t kMostDigits = 9; // every such number fits 32 bits
    if (digits.size() <= from || digits.size() - from > kMostDigits) {
        return false;
    }
    return std::all_of(digits.begin() + static_cast<std::ptrdiff_t>(from), digits.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

mzComStringC quotedNodeText(metaTreePtrT node) {
    const std::string text = trimRight(metaApi::writeText(node, 0, 0)).toUtf8();
    return utf8ToString(quotedModelText(text).c_str());
}
