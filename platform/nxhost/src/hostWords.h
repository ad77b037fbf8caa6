// nxhost's own words and sentences around the product's texts (the progress and total lines,
// "error:", "warning level", "kept", "built before", the "at" of a text's place in the model, the
// tidy and waiting lines, the export causes, the usage errors) in the language the product's
// texts are in.
#pragma once

#include "os/osFile.h"

#include <initializer_list>
#include <string>

/// The English word or phrase, in German when the user's language is German (the first of
/// LC_ALL, LC_MESSAGES and LANG that is set names "de", as for the product's texts); the English
/// one otherwise, and for a phrase the table does not hold.
std::string inUserLanguage(const char* english);

/// Whether the user's language is German (as inUserLanguage decides).
bool userLanguageIsGerman();

/// The English sentence of the table in the user's language (as inUserLanguage), with %1, %2 …
/// replaced by the texts in order.
std::string userText(const char* english, std::initializer_list<std::string> texts);

/// The text with every control character but the line end and the tab shown as the model
/// writes it ("\u{0}" for a NUL): a NUL of a product's text then shows where it stands, and the
/// line goes on after it.
std::string visibleText(const std::string& text);

/// What stands at a path that is no regular file, as the user reads it ("a link", "a folder",
/// "a named pipe (FIFO)", "a device", "a socket"), in the user's language.
std::string entryKindText(osEntryKindE kind);
