// The conversions of nxText.h; every byte conversion is the string service's.
#include "buildercommon/nxText.h"

#include <cstring>
#include <string>

// Carries texts across the NX border as UTF-8; NXStr2Str and zTR both decode through utf8ToString,
// so its null check serves them too.
NXOpen::NXString Str2NXStr(const mzComStringC& text) {
    return NXOpen::NXString(text.toUtf8());
}

mzComStringC NXStr2Str(const NXOpen::NXString& text) {
    return utf8ToString(text.GetUTF8Text());
}

mzComStringC utf8ToString(const char* text) {
    if (text == nullptr) {
        return mzComStringC("");
    }
    // strlen counts bytes, not characters: "für" is handed over with length 4.
    return mzComStringC::fromUtf8(text, static_cast<int32_t>(std::strlen(text)));
}

mzComStringC zTR(const char* text) {
    return utf8ToString(text).translate(mzComStringC(kBuilderTextDomain));
}
