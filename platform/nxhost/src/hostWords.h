// nxhost's own words around the product's texts (the progress and total lines, "error:",
// "warning level", "kept", "built before", the "at" of a text's place in the model) in the
// language the product's texts are in.
#pragma once

#include <string>

/// The English word or phrase, in German when the user's language is German (the first of
/// LC_ALL, LC_MESSAGES and LANG that is set names "de", as for the product's texts); the English
/// one otherwise, and for a phrase the table does not hold.
std::string inUserLanguage(const char* english);
