// nxhost's menu commands (see menuRun.h).

#include "menuRun.h"
#include "hostWords.h"

#include "pluginRun.h"

#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "nxstandin/HostHooks.h"
#include "nxstandin/TestQueries.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// runPress accepts this only at the very start of the button name and cuts it off to get the
// number: "QTR_BTN12" leaves "12".
constexpr const char* kButtonPrefix = "QTR_BTN";

// The dot and the opening parenthesis tie the match to a call of exactly these two methods,
// whatever object it is made on.
bool isMenuCall(const std::string& line) {
    return line.find(".TestMenu(") != std::string::npos ||
           line.find(".ExecuteMenu(") != std::string::npos;
}

} // namespace

int runMenus(const std::string& plugin, const std::string& catalogue, const std::string& target) {
    defaultSessionVariables();
    if (!loadCustomerDefaults() || !installCatalogue(catalogue)) {
        return 1;
    }
    std::error_code error;
    const fs::path folder = fs::absolute(target, error);
    // Both options must be set before startedPluginC is made below, because the files listed
    // afterwards are those of that start.
    kivocat::testctl::setOption(u"vormnx", u"UI", u"PrepareMenu", u"1");
    kivocat::testctl::setOption(u"vormnx", u"UI", u"PrepareMenuPath",
                                kivocat::fromUtf8(folder.string()));
    const startedPluginC started(plugin);
    if (!started.started()) {
        return 1;
    }
    // The set sorts the names, so the output does not depend on the order in which the file system
    // gives the entries.
    std::set<std::string> files;
    // The forms that take an error code end the walk at an error instead of throwing; the files
    // found up to then are still listed.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file()) {
            // Relative names with forward slashes keep the lines the same on every platform and
            // wherever the target lies.
            files.insert(fs::relative(it->path(), folder).generic_string());
        }
    }
    for (const std::string& file : files) {
        std::printf("%s\n", file.c_str());
    }
    std::printf(
        "%s\n",
        userText("%1 menu files in %2", {std::to_string(files.size()), folder.string()}).c_str());
    const std::string listing = nxstandin::inspect::listing();
    if (!listing.empty()) {
        std::printf("%s\n%s", inUserLanguage("NX listing window:").c_str(), listing.c_str());
    }
    return 0;
}

int runPress(const std::string& plugin, const std::string& catalogue, const std::string& button) {
    const std::string number =
        button.rfind(kButtonPrefix, 0) == 0 ? button.substr(std::string(kButtonPrefix).size()) : "";
    // The first test catches a name without the prefix and the bare "QTR_BTN", the second one such
    // as "QTR_BTN7a". Both end here with 2, before anything is started.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "nxhost: %s\n",
                     userText("press needs a button QTR_BTN<n>, not '%1'", {button}).c_str());
        return 2;
    }
    defaultSessionVariables();
    if (!loadCustomerDefaults() || !installCatalogue(catalogue)) {
        return 1;
    }
    const startedPluginC started(plugin);
    if (!started.started()) {
        return 1;
    }
    nxstandin::testctl::declareMenuButton(button, "callback_" + number);
    // Taken after the start and just before the press, so that linesSince gives only the lines the
    // press added and not those of the start.
    const uint64_t mark = kivocat::journal().mark();
    const int status = nxstandin::host::pressButton(button);
    for (const std::string& line : kivocat::journal().linesSince(mark)) {
        if (isMenuCall(line)) {
            std::printf("%s\n", line.c_str());
        }
    }
    // The handler's status is only printed. The command itself ends with 0 once the button was
    // pressed, whatever the status is.
    std::printf("%s\n", userText("%1: status %2", {button, std::to_string(status)}).c_str());
    return 0;
}
