// The file names of the 3D build: FileName without its folder and with the part file's
// extension, and the refusal of a name no part file can have (control characters, over-long).
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugpaths.h"
#include "vormlib/ugtools.h"

#include <cstdio>
#include <string>

namespace build3dSteps {

namespace {

bool isControlCharacter(char16_t unit) {
    return unit < 0x20 || unit == 0x7f;
}

// The first characters of the name as a message quotes them, a control character written as
// the model writes it ("\\u{A}"), so that the message itself holds none.
std::string quotedName(const mzComStringC& fileName) {
    const std::u16string units = fileName.left(kQuotedTextLength + 1).toStdWString();
    std::u16string shown;
    for (char16_t unit : units) {
        if (isControlCharacter(unit)) {
            char code[16];
            std::snprintf(code, sizeof code, "\\u{%X}", static_cast<unsigned>(unit));
            shown += mzComStringC(code).toStdWString();
        } else {
            shown.push_back(unit);
        }
    }
    return quotedModelText(
        mzComStringC(shown.c_str(), static_cast<int32_t>(shown.size())).toUtf8());
}

[[noreturn]] void refuseFileName(const mzComStringC& fileName, const std::string& reason) {
    throw errorC(utf8ToString(("file name '" + quotedName(fileName) + "' " + reason).c_str()));
}

// A name that is not blank whose part file would have a stem of blanks and dots only ("." would
// make "..prt", ".prt" a hidden file of no name). A blank or empty name is left to the commands,
// which stop it as missing.
bool namesNoFile(const mzComStringC& fileName) {
    if (trimRight(fileName).isEmpty()) {
        return false;
    }
    const std::string name = partFileName(fileName).toUtf8();
    const size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return stem.find_first_not_of(" \t.") == std::string::npos;
}

} // namespace

mzComStringC localFileName(const mzComStringC& fileName) {
    const mzComPathC path(trimRight(fileName));
    return trimRight(path.stem()) + "." + path.extension();
}

mzComStringC partFileName(const mzComStringC& fileName) {
    // Blanks after the name are no part of it: "x.prt " is x.prt, not "x.prt .prt".
    const mzComPathC path(trimRight(fileName));
    const mzComStringC stem = trimRight(path.stem());
    const mzComStringC extension = path.extension();
    if (extension.isEmpty()) {
        return stem.isEmpty() ? mzComStringC(".") : stem + ".prt";
    }
    const mzComStringC name = stem + "." + extension;
    return extension.compare(mzComStringC("prt"), 0) == 0 ? name : name + ".prt";
}

void refuseUnusableFileName(const mzComStringC& fileName) {
    if (fileName.length() > kMaxFilePathLength) {
        refuseFileName(fileName,
                       "is longer than " + std::to_string(kMaxFilePathLength) + " characters");
    }
    const std::u16string units = fileName.toStdWString();
    for (size_t i = 0; i < units.size(); ++i) {
        if (isControlCharacter(units[i])) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(units[i]));
            refuseFileName(fileName, std::string("holds a control character (") + code + " at " +
                                         std::to_string(i + 1) + ")");
        }
    }
    if (namesNoFile(fileName)) {
        refuseFileName(fileName, "names no file: its stem is blank or only dots");
    }
    if (partFileName(fileName).length() > kMaxFileNameLength) {
        refuseFileName(fileName, "makes a file name longer than " +
                                     std::to_string(kMaxFileNameLength) + " characters");
    }
}

} // namespace build3dSteps
