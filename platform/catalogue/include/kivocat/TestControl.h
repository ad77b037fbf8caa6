// Test controls of the catalogue: installing it into the remoting engine (its running objects
// and classes exist while the engine's server runs), resetting it, scripting answers and
// failures, making objects absent, changing options, and calling objects by name through the
// core library as the plug-in does. For tests and nxhost only; the plug-in never sees this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kivocat/ScriptObject.h"
#include "kivocat/Variant.h"

namespace kivocat {

/// What a context of the context service went through.
struct contextInfoS {
    std::u16string label;
    int32_t depth = 0;                     // activate minus Deactivate
    std::vector<std::u16string> variables; // names given to AddVariable, in order
    int32_t unbalanced = 0;                // refused Deactivate calls at depth 0
};

namespace testctl {

/// What TranslateResourceText answers for a key the text table lacks: "[key]", the key, or a
/// failure.
enum class unknownTextE { Marked, Key, Error };

/// How to install the catalogue. Empty fields take their defaults.
struct installS {
    /// The folder of the catalogue's files. Default: $VORMNX_CATALOGUE_DIR, else
    /// $QUENTAR_SETUP/catalogue, else the build's setup folder.
    std::filesystem::path folder;
    /// The core library file the plug-in binds. Default: $QUENTAR/bin/x86/64/KivoCore.so, else
    /// the build's product folder.
    std::string corePath;
    /// The application whose options Open() opens.
    std::u16string application = u"vormnx";
    unknownTextE unknownText = unknownTextE::Marked;
};

/// Attaches the catalogue to the engine as a server-state list (priority 200, so install it
/// before the plug-in loads): at server start it registers its running objects and class
/// factory, at server stop it takes them back (state and journal stay). Registers at once when
/// the server runs. A second install while installed changes nothing. Answers "" when done,
/// else the reason (a file that does not parse: "file:line: message"); then nothing is
/// registered.
[[nodiscard]] std::string install(const installS& settings = {});
/// Detaches from the engine (taking registrations back), lets go of every running object and
/// forgets scripting, absences, options, contexts, label counters and the journal.
void reset();
/// The list priority the catalogue stands for among the engine's observers.
inline constexpr int32_t kServerStatePriority = 200;
/// True while the catalogue's names are registered with the engine.
bool isRegistered();

// Scripting by object label ("iface.configservice", "config#1") or class
// ("scripting.dictionary": every object of the class, also later ones).
void answer(std::u16string_view owner, std::u16string_view member, variantC v);
/// Answers the values in turn; the last one repeats.
void answerSequence(std::u16string_view owner, std::u16string_view member,
                    std::vector<variantC> vs);
void answerWith(std::u16string_view owner, std::u16string_view member, handlerT h);
/// The next times calls fail with e (-1: always); then the member's own answer again.
void failNext(std::u16string_view owner, std::u16string_view member, errorS e, int times = 1);
/// Default error of failNext: {1, "catalogue", "injected failure in '<member>'"}.
errorS injected(std::u16string_view member);

/// Makes a running object or class absent (taken back from the engine at once) or present
/// again.
void absent(std::u16string_view name);
void present(std::u16string_view name);

/// The names of the catalogue's running objects, in registration order.
std::vector<std::u16string> runningNames();
/// A running object of the catalogue (whether registered or not), or null.
scriptObjectC* runningObject(std::u16string_view name);
/// A new options provider store ("cadoptionsprovider#n") of that section key, as the
/// catalogue's scripts make them: options set by Set<Kind>Option and AddBooleanOption (names in
/// the order first set), GetOptionNames, a dictionary as every option's metadata.
variantC makeOptionsProvider(std::u16string_view sectionKey);

// Options.
void setOption(std::u16string_view application, std::u16string_view section,
               std::u16string_view key, variantC value);
void removeOption(std::u16string_view application, std::u16string_view section,
                  std::u16string_view key);
/// Loads the application's options from path; "" or "file:line: message".
[[nodiscard]] std::string loadOptions(std::u16string_view application,
                                      const std::filesystem::path& path);
/// The journal lines of GetGlobalOption calls.
std::vector<std::string> optionReads();

// Menus and texts.
/// Loads the menu definition anew from path; "" or "menu.kv3:line: message".
[[nodiscard]] std::string loadMenu(const std::filesystem::path& path);
/// Sets a property of the entry of key (no effect for an unknown key).
void setEntryProperty(int32_t key, std::u16string_view name, variantC value);
/// What ExecuteMenu of key runs (it may call back into the plug-in).
void onExecuteMenu(int32_t key, handlerT handler);
/// The keys ExecuteMenu ran and the (key, environment) pairs TestMenu was asked, in order.
std::vector<int32_t> executed();
std::vector<std::pair<int32_t, std::u16string>> tested();

// Hooks of "iface.xchgservice" ExecuteCallback, by the exact code text.
/// What a hook handler is given: the code, the meta object's node, and the dictionary's
/// "metaobj", "sysobj" and "context" values.
struct hookCallS {
    std::u16string code;
    uint64_t node = 0;
    variantC metaobj;
    variantC sysobj;
    variantC context;
};
/// A hook's handler: its answer, or a failure by throwing callFailureS.
using hookHandlerT = std::function<variantC(const hookCallS&)>;
void onHook(std::u16string code, hookHandlerT handler);
void failHook(std::u16string code, errorS error);
/// One hook run: its code, the labels of metaobj and sysobj, and whether the context was
/// active during the call.
struct hookRunS {
    std::u16string code;
    std::u16string metaobj;
    std::u16string sysobj;
    bool contextActive = false;
};
std::vector<hookRunS> hooksRun();
/// The node a catalogue meta object views (0 for anything else).
uint64_t metaNode(const variantC& metaObject);
/// A tree of the shared tree service parsed from the neutral text (0 when it does not parse);
/// the caller releases it with releaseTree.
uint64_t treeFromText(const std::u16string& text);
/// The node's tree in the one-line neutral text.
std::u16string treeText(uint64_t node);
void releaseTree(uint64_t node);

// Contexts.
std::vector<contextInfoS> contexts();
/// Forgets the records of the contexts that are back at depth 0 and had no Deactivate refused
/// (those assertBalanced has nothing to say about), so that a host running a long batch keeps
/// only the records of contexts still active or unbalanced. A context still in use gets a new
/// record when it is next activated.
void forgetFinishedContexts();
/// "" when every context is back at depth 0 and no Deactivate was refused, and the place
/// manager is not locked and refused no Unlock; else what is not.
std::string assertBalanced();

// Calls through the core library, as the plug-in makes them.
struct lookupS {
    uint32_t status = 1; // the engine's answer
    variantC object;     // the object (as mzIDispatch) when status is 0
};
/// The running object name from the engine's running-object table.
lookupS getObject(std::string_view name);
/// A new object of className through the engine's class factories.
lookupS createObject(std::string_view className);

struct callResultS {
    uint32_t status = 1; // what invokeByName answered
    variantC result;
    std::optional<errorS> error; // the error object's record, when one was given
};
/// Calls member of object (an object value holding an mzIDispatch) by name with copies of
/// args, through the core library's handles.
callResultS invoke(const variantC& object, std::u16string_view member, uint32_t flags,
                   const std::vector<variantC>& args = {});
/// invoke with flags 1 / 2 / 4.
callResultS call(const variantC& object, std::u16string_view member,
                 const std::vector<variantC>& args = {});
callResultS get(const variantC& object, std::u16string_view member,
                const std::vector<variantC>& args = {});
callResultS put(const variantC& object, std::u16string_view member, const variantC& value);

/// How many catalogue objects are alive.
int liveCount();

} // namespace testctl
} // namespace kivocat
