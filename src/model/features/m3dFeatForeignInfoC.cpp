// m3dFeatForeignInfoC: the keys of a foreign file's description (see m3dFeatForeignInfoC.h).

#include "model/features/m3dFeatForeignInfoC.h"

#include "model/meta/metaObjStrC.h"

namespace {

const char kFileName[] = "FILENAME";
const char kFormatName[] = "FMTNAME";
const char kFormatVersion[] = "FMTVERSION";

void writeKey(m3dFeatForeignInfoC& info, const char* key, const mzComStringC& text) {
    if (info.hasNode()) {
        metaObjStrC(info.childByName(key), 0).setString(text);
    }
}

mzComStringC readKey(m3dFeatForeignInfoC& info, const char* key) {
    if (!info.hasNode()) {
        return mzComStringC();
    }
    return metaObjStrC(info.childByName(key), 0).getString();
}

} // namespace

void m3dFeatForeignInfoC::setFileName(const mzComStringC& text) {
    writeKey(*this, kFileName, text);
}

void m3dFeatForeignInfoC::setFormatName(const mzComStringC& text) {
    writeKey(*this, kFormatName, text);
}

void m3dFeatForeignInfoC::setFormatVersion(const mzComStringC& text) {
    writeKey(*this, kFormatVersion, text);
}

mzComStringC m3dFeatForeignInfoC::getFileName() {
    return readKey(*this, kFileName);
}

mzComStringC m3dFeatForeignInfoC::getFormatName() {
    return readKey(*this, kFormatName);
}
