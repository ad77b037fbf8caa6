// nxhost: the program that loads the plug-in the way NX does (dlopen of the library, which runs
// the plug-in's load-time initialisation, then its exported entries by name). Commands:
// "info" loads the plug-in, prints what its start found and unloads it; "convert" starts the
// plug-in as NX does (ufsta), asks it for each model file in turn as the catalogue does
// ("ConvertFile"), prints one progress line per file and a total, and ends it (ufusr_cleanup).
// "--catalogue DIR" installs the catalogue over the files of DIR into the engine before the
// plug-in loads.

#include <dlfcn.h>
#include <stdlib.h>

#include "convertRun.h"
#include "exportRun.h"
#include "hostWords.h"
#include "kivocat/TestControl.h"
#include "menuRun.h"
#include "pluginRun.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The plug-in's account of its start: each line handed to line(context, text).
using describeLoadFn = void (*)(void (*line)(void* context, const char* text), void* context);

constexpr const char* kUsage =
    "usage: nxhost [--plugin <library>] [--catalogue <dir>] info\n"
    "       nxhost [--plugin <library>] [--catalogue <dir>] convert <model.kv3>... --target <dir>\n"
    "              [--native] [--overwrite] [--export <formats>] [--journal <file>]\n"
    "       nxhost [--plugin <library>] [--catalogue <dir>] menus --target <dir>\n"
    "       nxhost [--plugin <library>] [--catalogue <dir>] press QTR_BTN<n>\n"
    "\n"
    "Loads the plug-in as NX does and runs a command on it.\n"
    "  info               load the plug-in, print what its start found (the QUENTAR in force\n"
    "                     and where it came from, the core library and tree service bound, or\n"
    "                     that the local replacements are used) and unload it\n"
    "  convert            start the plug-in as NX does, ask it to convert each file in turn\n"
    "                     as the catalogue does (format META3DV2, or NATIVE with --native,\n"
    "                     batch mode) into the folder of --target (relative to the working\n"
    "                     folder, made when missing), print one line per file (the part\n"
    "                     files it wrote into the folder and those it kept because they were\n"
    "                     built before, or its errors; and the creation warnings of levels\n"
    "                     0 to 50) and a total; exit code 1 when a file failed, 2 for a usage\n"
    "                     error; --overwrite builds the parts built before again (in a\n"
    "                     folder of its own; each new part then replaces the old one);\n"
    "                     --export stl,step,jpg exports the model's own part (its root\n"
    "                     document's, an assembly's and never a member's, whatever the\n"
    "                     files are called) into the folder as <part> with the format's\n"
    "                     extension as the catalogue asks for it (stl, bmp, jpg, jpeg,\n"
    "                     step, stp, jt, jtfile, xt, x_t, xtfile), and a failed export\n"
    "                     fails the file; --journal writes the catalogue's journal of the\n"
    "                     run to a file; one run at a time converts into a folder (another\n"
    "                     waits its turn)\n"
    "  menus              start the plug-in with its NX menu files switched on for the folder\n"
    "                     of --target (options UI/PrepareMenu and UI/PrepareMenuPath) and\n"
    "                     list the menu, ribbon and toolbar files it wrote there\n"
    "  press              start the plug-in, press its menu button QTR_BTN<n> as a user would\n"
    "                     and print what the catalogue was asked and the button's status\n"
    "  --plugin <library> the plug-in library (default: ../lib/libvormnx.so from this program's\n"
    "                     folder)\n"
    "  --catalogue <dir>  install the catalogue over the files of dir (its options,\n"
    "                     menu.kv3 and texts.ini; sets VORMNX_CATALOGUE_DIR) before the\n"
    "                     plug-in loads\n"
    "  --help             print this text\n"

    "NX's variables are the process environment's; QUENTAR_SETUP, when not set, is the\n"
    "build's setup folder.\n";

// The same, for a German user.
constexpr const char* kUsageGerman =
    "Aufruf: nxhost [--plugin <Bibliothek>] [--catalogue <Ordner>] info\n"
    "        nxhost [--plugin <Bibliothek>] [--catalogue <Ordner>] convert <Modell.kv3>...\n"
    "               --target <Ordner> [--native] [--overwrite] [--export <Formate>]\n"
    "               [--journal <Datei>]\n"
    "        nxhost [--plugin <Bibliothek>] [--catalogue <Ordner>] menus --target <Ordner>\n"
    "        nxhost [--plugin <Bibliothek>] [--catalogue <Ordner>] press QTR_BTN<n>\n"
    "\n"
    "Lädt das Plug-in, wie NX es tut, und führt einen Befehl damit aus.\n"
    "  info               das Plug-in laden, ausgeben, was sein Start vorfand (das geltende\n"
    "                     QUENTAR und woher es kam, die gebundene Kernbibliothek und den\n"
    "                     Baumdienst, oder dass die lokalen Ersatzteile verwendet werden),\n"
    "                     und es wieder entladen\n"
    "  convert            das Plug-in starten, wie NX es tut, und jede Datei der Reihe nach\n"
    "                     umwandeln lassen, wie der Katalog es tut (Format META3DV2, oder\n"
    "                     NATIVE mit --native, im Stapelbetrieb), in den Ordner von --target\n"
    "                     (relativ zum Arbeitsordner, angelegt, wenn er fehlt); je Datei eine\n"
    "                     Zeile (die Teiledateien, die sie in den Ordner schrieb, und die sie\n"
    "                     behielt, weil sie zuvor erstellt waren, oder ihre Fehler; dazu die\n"
    "                     Erstellungswarnungen der Stufen 0 bis 50) und eine Summe;\n"
    "                     Rückgabewert 1, wenn eine Datei fehlschlug, 2 bei einem\n"
    "                     Aufruffehler; --overwrite erstellt die zuvor erstellten Teile neu\n"
    "                     (in einem eigenen Ordner; jedes neue Teil ersetzt dann das alte);\n"
    "                     --export stl,step,jpg exportiert das Teil des Modells selbst (das\n"
    "                     seines Wurzeldokuments, eine Baugruppe und nie ein Mitglied, wie\n"
    "                     auch immer die Dateien heißen) in den Ordner als <Teil> mit der\n"
    "                     Endung des Formats, wie der Katalog es verlangt (stl, bmp, jpg,\n"
    "                     jpeg, step, stp, jt, jtfile, xt, x_t, xtfile), und ein\n"
    "                     fehlgeschlagener Export lässt die Datei fehlschlagen; --journal\n"
    "                     schreibt das Journal des Katalogs über den Lauf in eine Datei; in\n"
    "                     einen Ordner wandelt jeweils ein Lauf um (ein anderer wartet)\n"
    "  menus              das Plug-in mit seinen NX-Menüdateien für den Ordner von --target\n"
    "                     starten (Optionen UI/PrepareMenu und UI/PrepareMenuPath) und die\n"
    "                     Menü-, Ribbon- und Symbolleistendateien auflisten, die es dort schrieb\n"
    "  press              das Plug-in starten, seine Menüschaltfläche QTR_BTN<n> drücken, wie\n"
    "                     ein Benutzer es täte, und ausgeben, was der Katalog gefragt wurde und\n"
    "                     welchen Status die Schaltfläche meldet\n"
    "  --plugin <Bibliothek> die Plug-in-Bibliothek (Vorgabe: ../lib/libvormnx.so vom Ordner\n"
    "                     dieses Programms aus)\n"
    "  --catalogue <Ordner> den Katalog über die Dateien des Ordners installieren (seine\n"
    "                     Optionen, menu.kv3 und texts.ini; setzt VORMNX_CATALOGUE_DIR), bevor\n"
    "                     das Plug-in lädt\n"
    "  --help             diesen Text ausgeben\n"
    "Die Variablen von NX sind die der Prozessumgebung; QUENTAR_SETUP ist, wenn nicht gesetzt,\n"
    "der Setup-Ordner des Builds.\n";

std::string defaultPluginPath() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "libvormnx.so";
    }
    return (self.parent_path().parent_path() / "lib" / "libvormnx.so").string();
}

void printLine(void* /*context*/, const char* text) {
    std::printf("%s\n", text);
}

int runInfo(const std::string& plugin) {
    void* module = dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("cannot load %1: %2", {plugin, dlerror()}).c_str());
        return 1;
    }
    auto describe = reinterpret_cast<describeLoadFn>(dlsym(module, "vormnxDescribeLoad"));
    if (describe == nullptr) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("%1 exports no vormnxDescribeLoad", {plugin}).c_str());
        dlclose(module);
        return 1;
    }
    describe(&printLine, nullptr);
    std::fflush(stdout);
    if (dlclose(module) != 0) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("cannot unload %1: %2", {plugin, dlerror()}).c_str());
        return 1;
    }
    std::printf("%s\n", inUserLanguage("unloaded").c_str());
    return 0;
}

// A usage error: one line saying what is wrong and where to read the usage; exit code 2.
int usageError(const std::string& what) {
    std::fprintf(stderr, "nxhost: %s\n", userText("%1; see nxhost --help", {what}).c_str());
    return 2;
}

// The options that take a value.
bool takesValue(const char* argument) {
    for (const char* option : {"--plugin", "--catalogue", "--target", "--export", "--journal"}) {
        if (std::strcmp(argument, option) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::string plugin = defaultPluginPath();
    std::string catalogue;
    std::string command;
    convertOptionsS convert;
    std::vector<std::string> operands;
    bool hasTarget = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0) {
            std::fputs(userLanguageIsGerman() ? kUsageGerman : kUsage, stdout);
            return 0;
        }
        if (takesValue(argument) && i + 1 >= argc) {
            return usageError(userText("%1 needs a value", {argument}));
        }
        if (std::strcmp(argument, "--plugin") == 0 && i + 1 < argc) {
            plugin = argv[++i];
            continue;
        }
        if (std::strcmp(argument, "--catalogue") == 0 && i + 1 < argc) {
            catalogue = argv[++i];
            continue;
        }
        if (std::strcmp(argument, "--target") == 0 && i + 1 < argc) {
            convert.target = argv[++i];
            hasTarget = true;
            continue;
        }
        if (std::strcmp(argument, "--export") == 0 && i + 1 < argc) {
            std::string unknown;
            if (!parseExportFormats(argv[++i], &convert.exports, &unknown)) {
                return usageError(userText("unknown export format '%1'", {unknown}));
            }
            continue;
        }
        if (std::strcmp(argument, "--journal") == 0 && i + 1 < argc) {
            convert.journal = argv[++i];
            continue;
        }
        if (std::strcmp(argument, "--native") == 0) {
            convert.native = true;
            continue;
        }
        if (std::strcmp(argument, "--overwrite") == 0) {
            convert.overwrite = true;
            continue;
        }
        if (argument[0] == '-' ||
            (!command.empty() && command != "convert" && command != "press")) {
            return usageError(userText("unexpected argument '%1'", {argument}));
        }
        if (command.empty()) {
            command = argument;
        } else {
            operands.emplace_back(argument);
        }
    }
    if (command.empty()) {
        return usageError(userText("no command given", {}));
    }
    if (command == "info" && !hasTarget && !convert.native) {
        if (!catalogue.empty()) {
            if (!installCatalogue(catalogue)) {
                return 1;
            }
            std::printf("%s\n", userText("catalogue: %1", {catalogue}).c_str());
        }
        const int code = runInfo(plugin);
        kivocat::testctl::reset();
        return code;
    }
    if (command == "convert") {
        if (!hasTarget || convert.target.empty() || operands.empty()) {
            return usageError(userText("convert needs model files and --target <dir>", {}));
        }
        convert.plugin = plugin;
        convert.catalogue = catalogue;
        convert.files = operands;
        return runConvert(convert);
    }
    if (command == "menus" && hasTarget && !convert.target.empty() && operands.empty()) {
        return runMenus(plugin, catalogue, convert.target);
    }
    if (command == "press" && !hasTarget && operands.size() == 1) {
        return runPress(plugin, catalogue, operands[0]);
    }
    if (command == "menus" || command == "press") {
        return usageError(userText(command == "menus" ? "menus needs --target <dir>"
                                                      : "press needs one button QTR_BTN<n>",
                                   {}));
    }
    if (command == "info") {
        return usageError(userText("info takes no --target and no --native", {}));
    }
    return usageError(userText("unknown command '%1'", {command}));
}
