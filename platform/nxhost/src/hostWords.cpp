// nxhost's words in the user's language (see hostWords.h).
#include "hostWords.h"

#include "os/osEnvironment.h"

#include <cstring>

namespace {

struct wordS {
    const char* english;
    const char* german;
};

constexpr wordS kWords[] = {
    {"failed", "fehlgeschlagen"},
    {"error", "Fehler"},
    {"warning level", "Warnung der Stufe"},
    {"warning", "Warnung"},
    {"warnings", "Warnungen"},
    {"kept", "behalten"},
    {"built before", "zuvor erstellt"},
    {"older than", "älter als"},
    {"--overwrite builds it again", "--overwrite erstellt es neu"},
    {"converted", "umgewandelt"},
    {"(no reason given)", "(kein Grund angegeben)"},
    {"at", "bei"},
};

} // namespace

std::string inUserLanguage(const char* english) {
    if (osUserLanguage() == "de") {
        for (const wordS& word : kWords) {
            if (std::strcmp(word.english, english) == 0) {
                return word.german;
            }
        }
    }
    return english;
}
