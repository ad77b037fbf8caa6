// m3dFeatForeignC: the embedded file of a foreign feature, put in from a file, written out to a
// file and read as text, and the tests of its file name (see m3dFeatForeignC.h).

#include "model/features/m3dFeatForeignC.h"

#include "model/meta/metaObjStrC.h"

#include <cstdio>
#include <string>

namespace {

// Creates or truncates the file and writes nothing into it; false when it cannot be opened or
// closed.
bool writeEmptyFile(const mzComStringC& path) {
    std::FILE* file = std::fopen(path.toLocal8Bit().c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    return std::fclose(file) == 0;
}

} // namespace

m3dFeatForeignDataC m3dFeatForeignC::getForeignData() {
    if (!hasNode()) {
        return m3dFeatForeignDataC();
    }
    return m3dFeatForeignDataC(childByKey(m3dFeatForeignDataC::keyword()), 0);
}

m3dFeatForeignInfoC m3dFeatForeignC::getForeignInfo() {
    if (!hasNode()) {
        return m3dFeatForeignInfoC();
    }
    return m3dFeatForeignInfoC(childByKey(m3dFeatForeignInfoC::keyword()), 0);
}

bool m3dFeatForeignC::setForeignFile(const mzComStringC& formatName,
                                     const mzComStringC& formatVersion, const mzComStringC& path) {
    if (!hasNode()) {
        return false;
    }
    // The new payload is read while the old one still stands: a failed read loses nothing.
    m3dFeatForeignDataC fresh(
        metaObjectC::createKeyNode(m3dFeatForeignDataC::keyword(), 0).getNodeHandle(), 1);
    if (!fresh.hasNode() || fresh.loadBinDataFromFile(path) == 0) {
        return false;
    }
    m3dFeatForeignInfoC info = getForeignInfo();
    info.setFormatName(formatName);
    info.setFormatVersion(formatVersion);
    info.setFileName(foreignBareName(path));
    while (removeChildByKey(m3dFeatForeignDataC::keyword()) != 0) {
    }
    const metaTreePtrT payload = fresh.getNodeHandle();
    fresh.clearOwns();
    (void)attachNode(payload, 0);
    return true;
}

int32_t m3dFeatForeignC::saveForeignData(const mzComStringC& path) {
    m3dFeatForeignDataC data = getForeignData();
    if (!data.hasNode()) {
        return -1;
    }
    int32_t found = 0;
    const int32_t size = data.getSize(&found);
    if (size < 0) {
        return -1;
    }
    const bool written = size == 0 ? writeEmptyFile(path) : data.saveBinDataToFile(path) != 0;
    if (!written) {
        return -1;
    }
    return metaObjIntC(static_cast<metaObjBinDataC&>(data).childByName("CODE"), 0).getInt();
}

mzComStringC m3dFeatForeignC::getForeignDataText() {
    m3dFeatForeignDataC data = getForeignData();
    if (!data.hasNode() || data.getSize() <= 0) {
        return mzComStringC();
    }
    std::string bytes;
    const int32_t count = data.getDataAsBytes(bytes);
    if (count <= 0) {
        return mzComStringC();
    }
    return mzComStringC(bytes.data(), count);
}

mzComStringC foreignBareName(const mzComStringC& path) {
    int32_t separator = path.lastIndexOf(mzComStringC("/", -1));
    if (separator < 0) {
        separator = path.lastIndexOf(mzComStringC("\\", -1));
    }
    if (separator < 0) {
        return path;
    }
    return path.right(path.length() - separator - 1);
}

bool isPlainFileName(const mzComStringC& text) {
    if (text.isEmpty() || text == mzComStringC(".", -1) || text == mzComStringC("..", -1)) {
        return false;
    }
    for (int32_t i = 0; i < text.length(); ++i) {
        const char16_t unit = text[static_cast<uint32_t>(i)].unicode();
        if (unit < 0x20 || unit == 0x7F || unit == u'/' || unit == u'\\' || unit == u':') {
            return false;
        }
    }
    return true;
}
