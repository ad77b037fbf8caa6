// The texts at the border between the program and NX: the program's UTF-16 texts to and from NX
// Open's strings and NX's UTF-8 C strings, and the translation of the builders' literal texts.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "NXOpen/NXString.h"

/// The text's UTF-8 bytes as an NX string (mode UTF-8); the empty text gives the empty string.
/// Convert inside the expression that hands the text to NX: the bytes live as long as the NX
/// string does.
NXOpen::NXString Str2NXStr(const mzComStringC& text);

/// The NX string's UTF-8 text up to its first zero, decoded.
mzComStringC NXStr2Str(const NXOpen::NXString& text);

/// A zero-terminated UTF-8 text as NX's C interface gives it (object names, messages) decoded;
/// null gives the empty text.
mzComStringC utf8ToString(const char* text);

/// The builders' text domain, the name of the plug-in's module file.
inline constexpr const char16_t* kBuilderTextDomain = u"vormnx1926_64";

/// The translation of a literal in the builders' domain; the text itself when the string service
/// has no translation for it. The literal is UTF-8, as every source file and so every literal of
/// the program is: "für" stays "für" on its way to the screen.
mzComStringC zTR(const char* text);

/// Marks a literal that is handed to zTR later, from a table or a named constant, so that the
/// list of the texts the builders translate finds it where it is written; the literal itself.
constexpr const char* zTRLiteral(const char* text) {
    return text;
}
