// The makers of the catalogue's running objects and tool classes, and the option stores the
// configuration service answers from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "internal/catalogueState.h"
#include "internal/iniFileC.h"
#include "kivocat/TestControl.h"

namespace kivocat::internal {

/// What install was given, resolved (folder, core path, application).
struct installationS {
    bool m_installed = false;
    std::filesystem::path m_folder;
    std::string m_corePath;
    std::u16string m_application = u"vormnx";
    testctl::unknownTextE m_unknownText = testctl::unknownTextE::Marked;
};
installationS& installation();

// Running objects.
objectRefC makeContextService();
objectRefC makeConfigService();
objectRefC makeConstantFactory();
objectRefC makeMenuService();
objectRefC makeCommService();
objectRefC makeObjectFactory();
/// A new command store ("iface.cadcommandbase"), as the object factory builds it.
objectRefC makeCommandBase();
/// What every command store's NotifyObserver(event name, dictionary) is forwarded to (nothing
/// when empty). Call with the lock held.
handlerT& commandObserver();
objectRefC makeCommandManager();
objectRefC makeDialogManager();
objectRefC makeMetaOptionService();
objectRefC makeSeamlessApplication();
objectRefC makeProgressFactory();
objectRefC makeInstanceRef();
/// Forgets the menu, its texts and what was executed.
void clearMenu();

/// The tool classes, in registration order.
std::vector<std::pair<std::u16string, classMakerT>> toolClasses();

/// The option store of an application (loaded from "<folder>/<application>.ini" on first use;
/// an absent file gives an empty store). Null with *error "file:line: message" when the file
/// does not parse. Call with the lock held; the store lives until reset.
iniFileC* optionStore(std::u16string_view application, std::string* error);
/// Loads the application's store anew from path (replacing it only when it parses).
std::string loadOptionStore(std::u16string_view application, const std::filesystem::path& path);
void clearOptionStores();

/// The contexts the context service made.
std::vector<contextInfoS>& contextRecords();
/// Forgets the records of the contexts back at depth 0 that had no Deactivate refused.
void forgetFinishedContexts();

/// Creates an object of className through the engine's class factories (any class, also the
/// core library's); false with a reason when it cannot.
bool createThroughEngine(std::u16string_view className, variantC* out, std::u16string* why);

} // namespace kivocat::internal
