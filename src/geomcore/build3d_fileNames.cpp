// The file names of the 3D build: FileName without its folder and with the part file's
// extension, and the refusal of a name no part file can have (control characters, blanks that
// do not show, characters file systems refuse, a hidden or over-long file).
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugpaths.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"

#include <cstdio>
#include <string>

namespace build3dSteps {

namespace {

bool isControlCharacter(char16_t unit) {
    return unit < 0x20 || unit == 0x7f;
}

// A blank that does not show as one: no-break and fixed-width spaces, zero-width spaces and
// joiners, direction marks, the soft hyphen and the byte-order mark. A name holding one looks
// like another name, or like a name with a plain blank.
bool isHiddenBlank(char16_t unit) {
    return unit == 0x00a0 || unit == 0x00ad || unit == 0x180e ||
           (unit >= 0x2000 && unit <= 0x200f) || (unit >= 0x2028 && unit <= 0x202f) ||
           (unit >= 0x205f && unit <= 0x2064) || unit == 0x3000 || unit == 0xfeff;
}

// The characters no part file name or folder may hold on the systems NX runs on (a colon would
// name a drive: "a:b" would be the file b.prt).
bool isForbiddenInName(char16_t unit) {
    return unit == '<' || unit == '>' || unit == ':' || unit == '"' || unit == '|' || unit == '?' ||
           unit == '*';
}

std::string codeText(char16_t unit) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(unit));
    return code;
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

namespace {

// The name without the blanks, tabs and dots at its end: "x.prt " is x.prt, not "x.prt .prt",
// and "x.prt." is x.prt, not "x.prt.prt" (no file system of NX's keeps a dot at a name's end).
std::string withoutTrailingDots(const mzComStringC& fileName) {
    std::string text = fileName.toUtf8();
    text.erase(text.find_last_not_of(" \t.") + 1);
    return text;
}

// The blanks and tabs at the start of the text.
size_t leadingBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos ? text.size() : first;
}

// The stem of the name without the blanks and tabs at its start and end.
mzComStringC trimmedStem(const mzComPathC& path) {
    const std::string stem = trimRight(path.stem()).toUtf8();
    return mzComStringC::fromUtf8(stem.substr(leadingBlanks(stem)).c_str());
}

} // namespace

mzComStringC partFileName(const mzComStringC& fileName) {
    const mzComPathC path(mzComStringC::fromUtf8(withoutTrailingDots(fileName).c_str()));
    const mzComStringC stem = trimmedStem(path);
    const mzComStringC extension = path.extension();
    if (extension.isEmpty()) {
        return stem.isEmpty() ? mzComStringC(".") : stem + ".prt";
    }
    const mzComStringC name = stem + "." + extension;
    return extension.compare(mzComStringC("prt"), 0) == 0 ? name : name + ".prt";
}

namespace {

// The characters of the whole name: control characters and hidden blanks anywhere.
void refuseUnusableCharacters(const mzComStringC& fileName) {
    const std::u16string units = fileName.toStdWString();
    for (size_t i = 0; i < units.size(); ++i) {
        const std::string at = codeText(units[i]) + " at " + std::to_string(i + 1) + ")";
        if (isControlCharacter(units[i])) {
            refuseFileName(fileName, "holds a control character (" + at);
        }
        if (isHiddenBlank(units[i])) {
            refuseFileName(fileName, "holds a blank that does not show as one (" + at);
        }
    }
}

// No character a file system of NX's refuses, and a part file name (its folder left aside)
// without a leading dot (a hidden file) or a blank before the extension (which the part file
// name drops, so that "x .prt" would be the file of "x.prt").
void refuseUnusablePartFileName(const mzComStringC& fileName) {
    const mzComStringC name = partFileName(fileName);
    const std::u16string units = fileName.toStdWString();
    for (size_t i = 0; i < units.size(); ++i) {
        if (isForbiddenInName(units[i])) {
            refuseFileName(fileName, "holds '" + std::string(1, static_cast<char>(units[i])) +
                                         "', which no part file name may hold");
        }
    }
    if (name.left(1) == mzComStringC(".")) {
        refuseFileName(fileName, "begins with a dot, which makes a hidden file ('" +
                                     quotedModelText(name.toUtf8()) + "')");
    }
    const mzComStringC stem = mzComPathC(trimRight(fileName)).stem();
    if (!stem.isEmpty() && trimRight(stem) != stem) {
        refuseFileName(fileName, "has a blank before its extension, which the part file would "
                                 "not keep ('" +
                                     quotedModelText(name.toUtf8()) + "')");
    }
    const size_t bytes = name.toUtf8().size();
    if (bytes > static_cast<size_t>(kMaxFileNameLength)) {
        refuseFileName(fileName, "makes a file name longer than " +
                                     std::to_string(kMaxFileNameLength) + " bytes (" +
                                     std::to_string(bytes) + " in UTF-8)");
    }
}

} // namespace

void refuseUnusableFileName(const mzComStringC& fileName) {
    // Characters first: a name of megabytes is refused before it is encoded.
    if (fileName.length() > kMaxFilePathLength ||
        fileName.toUtf8().size() > static_cast<size_t>(kMaxFilePathLength)) {
        refuseFileName(fileName,
                       "is longer than " + std::to_string(kMaxFilePathLength) + " bytes in UTF-8");
    }
    refuseUnusableCharacters(fileName);
    if (namesNoFile(fileName)) {
        refuseFileName(fileName, "names no file: its stem is blank or only dots");
    }
    if (!trimRight(fileName).isEmpty()) {
        refuseUnusablePartFileName(fileName);
    }
}

void tellChangedFileName(const mzComStringC& fileName, metaTreePtrT document) {
    const std::string given = trimRight(fileName).toUtf8();
    const size_t slash = given.find_last_of("/\\");
    const std::string leaf = slash == std::string::npos ? given : given.substr(slash + 1);
    std::string changes;
    const auto add = [&](const std::string& change) {
        changes += (changes.empty() ? "" : "; ") + change;
    };
    if (slash != std::string::npos) {
        add("its folder '" + quotedModelText(given.substr(0, slash)) +
            "' is left out: every part file of the model is saved in the one folder of the "
            "conversion");
    }
    if (leadingBlanks(leaf) != 0) {
        add("the blanks before it are left out");
    }
    // "x." is x.prt as "x" is; "x.prt." would have been "x.prt.prt".
    if (!given.empty() && given.back() == '.' &&
        leaf.substr(0, leaf.find_last_not_of('.') + 1).find('.') != std::string::npos) {
        add("the dot at its end is left out");
    }
    if (changes.empty() || document == 0) {
        return;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted,
                        "Geometry engine; document '" + ugReader3dC::describe(document).name + "'",
                        "FILENAME '" + utf8ToString(quotedName(fileName).c_str()) +
                            "' is saved as '" + partFileName(fileName) + "': " +
                            utf8ToString(changes.c_str()) + "\n" + currentModelPlace(document));
}

} // namespace build3dSteps
