// mDocumentC: the document's name and the generated names that stand in for a missing one
// (see mDocumentC.h).

#include "model/m2d/mDocumentC.h"

#include "model/meta/metaObjBinDataC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectCRCC.h"

#include <ctime>
#include <string>

std::atomic<uint32_t> nameCounter{0};

namespace {

constexpr int32_t kDefaultLimit = 16;
constexpr int32_t kFewestSurvivors = 10;

std::atomic<nameClockFn> g_clock{nullptr};

int64_t clockNow() {
    if (const nameClockFn clock = g_clock.load()) {
        return clock();
    }
    return static_cast<int64_t>(std::time(nullptr));
}

int32_t limitInForce(int32_t limit) {
    return limit >= 0 ? limit : kDefaultLimit;
}

// The name without the characters that neither class test of the string service accepts,
// walked from the end as the tests are asked.
mzComStringC survivingCharacters(const mzComStringC& name) {
    // Walking from the end, the units before i are still those of the name.
    mzComStringC stripped(name);
    for (int32_t i = name.length() - 1; i >= 0; --i) {
        const mzComCharC unit = name[static_cast<uint32_t>(i)];
        if (!unit.isLetter() && !unit.isDigit()) {
            (void)stripped.remove(i, 1);
        }
    }
    return stripped;
}

mzComStringC checksumName(const mzComStringC& name) {
    const std::string bytes = name.toUtf8();
    const uint32_t checksum =
        computeCrc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return mzComStringC("QTR_%1").arg(checksum, 10, 10, mzComCharC(u'0'));
}

} // namespace

mzComStringC mDocumentC::getName(int32_t limit) {
    const mzComStringC name = metaObjStrC(childByName("NAME"), 0).getString();
    if (name.isEmpty() || (limit != -1 && name.length() > limit)) {
        return replacementName(*this, limit);
    }
    return name;
}

mzComStringC mDocumentC::getShortName(int32_t* found) {
    return metaObjStrC(childByName("SHORTNAME"), 0).getString(found);
}

mzComStringC replacementName(mDocumentC& document, int32_t limit) {
    const int32_t length = limitInForce(limit);
    const mzComStringC shortName = document.getShortName();
    if (!shortName.isEmpty()) {
        return shortenName(document.getNodeHandle(), shortName, length);
    }
    const mzComStringC id = md5IdOfNode(document.getNodeHandle(), length);
    if (!id.isEmpty()) {
        return id;
    }
    return makeUniqueName();
}

mzComStringC shortenName(metaTreePtrT node, const mzComStringC& name, int32_t limit) {
    const int32_t length = limitInForce(limit);
    if (name.length() < length) {
        return name;
    }
    const mzComStringC stripped = survivingCharacters(name);
    if (stripped.length() >= kFewestSurvivors && stripped.length() < length) {
        return stripped;
    }
    if (node != 0) {
        const mzComStringC id = md5IdOfNode(node, length);
        if (!id.isEmpty()) {
            return id;
        }
    }
    return checksumName(name);
}

mzComStringC shortenPlainName(const mzComStringC& name, int32_t limit) {
    return shortenName(0, name, limit);
}

mzComStringC md5IdOfNode(metaTreePtrT node, int32_t length) {
    const mzComStringC text = metaObjectC(node, 0).toText(1, 0);
    if (text.isEmpty()) {
        return mzComStringC();
    }
    return md5IdOfText(text, length);
}

mzComStringC makeUniqueName() {
    const uint32_t counter = ++nameCounter;
    const uint32_t time = static_cast<uint32_t>(static_cast<uint64_t>(clockNow()));
    return mzComStringC("QTR_") + mzComStringC::number(counter) + "_" + mzComStringC::number(time);
}

uint32_t computeCrc32(const uint8_t* bytes, uint64_t count) {
    return metaObjectCRCC::crc32(bytes, count);
}

nameClockFn setNameClock(nameClockFn clock) {
    return g_clock.exchange(clock);
}
