// The placement macro written from its template and played (see macroPlacement.h).

#include "placement/native/macroPlacement.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzComFileC.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf.h"

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

// Turns a macro template into a playable file and hands it to NX. placeDocumentWithMacroBody reads
// the template, gathers the placeholder values for file-system or Teamcenter mode, substitutes
// them, writes the result and checks the library before the player is called. The steps run in
// that order, and a failing one ends the run with 0 and a reason in errors; only a part that
// cannot be opened is a mere warning. The public functions at the end add a trace frame around the
// work.
constexpr const char* kMacroPlayerSymbol = "?MACRO_playback_from_usertool@@YAXPEBD@Z";
using macroPlayerT = void (*)(const char*);

// NX's user-interface library under UGII_BASE_DIR.
mzComPathC macroPlayerLibrary() {
    char* base = nullptr;
    // An unset variable gives an empty base and no error here; the absolute-path test in
    // isUsableLibrary is what then keeps the path from the loader.
    const mzComStringC baseText =
        UF_translate_variable("UGII_BASE_DIR", &base) == 0 && base != nullptr
            ? mzComStringC::fromUtf8(base)
            : mzComStringC();
    return mzComPathC(baseText)
        .appended(mzComStringC("NXBIN"))
        .appended(mzComStringC("libugui.dll"));
}

// Only a library named by an absolute path is loaded: a relative one would be looked for
// wherever the process happens to run.
bool isUsableLibrary(const mzComPathC& library) {
    return std::filesystem::path(library.toString().toUtf8()).is_absolute() && library.exists();
}

// Opens the part file NX has not loaded; a failure is a warning and the placement goes on.
void openUnlessLoaded(const mzComPathC& document) {
    const mzComStringC name = document.toString();
    if (isPartLoaded(name)) {
        return;
    }
    try {
        NXOpen::PartLoadStatus* status = nullptr;
        (void)NXOpen::Session::GetSession()->Parts()->OpenBase(Str2NXStr(name), &status);
        // OpenBase hands the load status over to the caller, who has to delete it.
        delete status;
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Creation engine",
                            mzComStringC("Failed to open part file '") + name +
                                "'. Reason: " + mzComStringC::fromUtf8(error.Message()));
    }
}

// The text written beside the output and renamed over it, so that a reader never sees half a
// macro.
bool writeMacroFile(const mzComPathC& output, const mzComStringC& text) {
    std::random_device random;
    // The random hexadecimal suffix makes it unlikely that two sessions sharing the output folder
    // write to the same temporary file.
    const mzComStringC temporaryName = output.toString() + "." +
                                       mzComStringC::number(static_cast<uint32_t>(random()), 16) +
                                       ".tmp";
    const mzComPathC temporary(temporaryName);
    if (swDumpStringToFile(temporary, text) == 0) {
        (void)temporary.remove();
        return false;
    }
    std::error_code error;
    // Both names are in the same folder, so the rename stays on one volume and replaces the macro
    // of an earlier run. The overload with an error code reports a failure without throwing, which
    // leaves the chance to remove the temporary file.
    std::filesystem::rename(temporaryName.toUtf8(), output.toString().toUtf8(), error);
    if (error) {
        (void)temporary.remove();
        return false;
    }
    return true;
}

// Loads NX's macro player and plays the macro file: false when it cannot be had.
bool playMacro(const mzComPathC& library, const mzComPathC& macro, mzComStringC& errors) {
    const std::string libraryName = library.toString().toUtf8();
    UF_load_f_p_t function = nullptr;
    if (UF_CALL(UF_load_library(libraryName.c_str(), kMacroPlayerSymbol, &function)) != 0 ||
        function == nullptr) {
        errors +=
            mzComStringC("NX's macro player cannot be loaded from '") + library.toString() + "'. ";
        return false;
    }
    const std::string macroName = macro.toString().toUtf8();
    // The loader gives a generic function pointer, so macroPlayerT must agree with the real
    // signature behind the symbol: one C string in, nothing back. With no result to read, true
    // means only that the player was called.
    reinterpret_cast<macroPlayerT>(function)(macroName.c_str());
    return true;
}

int placeDocumentWithMacroBody(const mzComPathC& document, const mzComPathC& macroTemplate,
                               int teamcenter, mzComStringC& errors) {
    const mzComPathC library = macroPlayerLibrary();
    const mzComPathC output =
        mzComPathC(KivoCadSystem::resolveEnvironment(mzComStringC("$QUENTAR_USER")))
            .appended(mzComStringC("qtr_place.macro"));
    mzComStringC text;
    if (swDumpFileToString(macroTemplate, text) == 0) {
        errors +=
            mzComStringC("The placement macro '") + macroTemplate.toString() + "' cannot be read. ";
        return 0;
    }
    macroPlaceholdersT values;
    if (teamcenter != 0) {
        if (!teamcenterPlaceholders(document.toString(), &values, errors)) {
            return 0;
        }
    } else {
        openUnlessLoaded(document);
        values = fileSystemPlaceholders(document);
    }
    if (!substitutePlaceholders(text, values, errors)) {
        return 0;
    }
    // Comes after the substitution, so a refused value leaves the macro file of an earlier run
    // untouched.
    if (!writeMacroFile(output, text)) {
        errors +=
            mzComStringC("The placement macro '") + output.toString() + "' cannot be written. ";
        return 0;
    }
    // Checked after the macro is written: when the library is missing the answer is 0, but the new
    // macro file stays on disk.
    if (!isUsableLibrary(library)) {
        const mzComStringC message = mzComStringC("Library file '") + library.toString() +
                                     "' was not found. Native placement aborted.";
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Creation engine", message);
        errors += message + " ";
        return 0;
    }
    // Reached in both modes. A Teamcenter part is opened here for the first time; in file-system
    // mode the call returns at once when the earlier one loaded the part, and otherwise tries
    // again, with another warning if that fails too.
    openUnlessLoaded(document);
    return playMacro(library, output, errors) ? 1 : 0;
}

} // namespace

int swDumpFileToString(const mzComPathC& file, mzComStringC& text) {
    return MZ_TRACED_FRAME("swDumpFileToString( fileName, output )",
                           readWholeTextFile(file, &text) ? 1 : 0);
}

int swDumpStringToFile(const mzComPathC& file, const mzComStringC& text) {
    return MZ_TRACED_FRAME("swDumpStringToFile( fileName, input )",
                           writeWholeTextFile(file, text) ? 1 : 0);
}

int placeDocumentWithMacro(const mzComPathC& document, const mzComPathC& macroTemplate,
                           const int& teamcenter, mzComStringC& errors) {
    return MZ_TRACED_FRAME("placeDocumentWithMacro(docName,macroName,TCActive)",
                           placeDocumentWithMacroBody(document, macroTemplate, teamcenter, errors));
}
