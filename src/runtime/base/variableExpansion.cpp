// Collecting, resolving and expanding variable references, and the six variable sources.

#include "runtime/base/variableExpansion.h"

#include "runtime/base/internal/textConversion.h"
#include "runtime/base/mzSysTables.h"
#include "runtime/base/runtimeNote.h"
#include "runtime/base/textSearch.h"

#include "os/osEnvironment.h"

#include <algorithm>
#include <map>

namespace {

// Bounds of one resolution: nesting of variables inside values, passes over one value, and the
// length an expanded value may reach (that of an environment variable), so that a few lines
// that each double the one before cannot grow without end.
constexpr size_t kDeepestNesting = 32;
constexpr int kMostPasses = 32;
constexpr size_t kLongestValue = 32767;
constexpr int32_t kErrorLevel = 40000;

bool isNameCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

size_t nameRunEnd(std::u16string_view text, size_t from) {
    while (from < text.size() && isNameCharacter(text[from])) {
        ++from;
    }
    return from;
}

// The outcome of resolving one name. A cycle names the depth (index in the list of names being
// resolved) of the variable it leads back to: every variable from there on lies on the cycle
// and cannot be resolved, while a variable outside it keeps its reference to the cycle as
// unresolved text. A value grown past kLongestValue leaves the whole resolution unresolved.
struct resolutionS {
    enum kindE { Resolved, Unresolved, Cyclic, TooLong } m_kind;
    size_t m_cycleStart = 0;
};

// One resolution: the names being resolved, outermost first, and the values of the names it has
// already resolved (a value does not depend on where its name is met again, and without them
// lines that each name the one before twice would take time doubling with every line).
struct resolutionContextS {
    std::vector<std::u16string> m_inProgress;
    std::map<std::u16string, std::u16string> m_resolved;
};

resolutionS resolve(const std::vector<variableSourceT>& sources, const std::u16string& name,
                    resolutionContextS& context, std::u16string* value);

// One pass over a value: every reference replaced by what it resolves to; an unresolved one
// stays. Cyclic when one of them leads back into a variable being resolved.
resolutionS expandValueOnce(const std::vector<variableSourceT>& sources, const std::u16string& name,
                            resolutionContextS& context, std::u16string* value) {
    for (const variableReferenceS& reference : collectReferences(*value)) {
        if (reference.m_name == name) {
            replaceTextInPlace(value, reference.m_text, u"", 0, 1, true);
            continue;
        }
        std::u16string inner;
        const resolutionS result = resolve(sources, reference.m_name, context, &inner);
        if (result.m_kind == resolutionS::Cyclic || result.m_kind == resolutionS::TooLong) {
            return result;
        }
        if (result.m_kind == resolutionS::Resolved) {
            if (value->size() + inner.size() > kLongestValue + reference.m_text.size()) {
                return {resolutionS::TooLong};
            }
            replaceTextInPlace(value, reference.m_text, inner, 0, 1, true);
        }
    }
    return {resolutionS::Resolved};
}

resolutionS resolve(const std::vector<variableSourceT>& sources, const std::u16string& name,
                    resolutionContextS& context, std::u16string* value) {
    value->clear();
    const auto known = context.m_resolved.find(name);
    if (known != context.m_resolved.end()) {
        *value = known->second;
        return {resolutionS::Resolved};
    }
    std::vector<std::u16string>& inProgress = context.m_inProgress;
    const auto open = std::find(inProgress.begin(), inProgress.end(), name);
    if (open != inProgress.end()) {
        return {resolutionS::Cyclic, static_cast<size_t>(open - inProgress.begin())};
    }
    if (inProgress.size() >= kDeepestNesting) {
        return {resolutionS::Unresolved}; // too deep to follow: the reference stays
    }
    bool found = std::any_of(sources.begin(), sources.end(),
                             [&](variableSourceT source) { return source(name, value); });
    if (!found) {
        value->clear();
        return {resolutionS::Unresolved};
    }
    const size_t depth = inProgress.size();
    inProgress.push_back(name);
    resolutionS result{resolutionS::Resolved};
    for (int pass = 0; pass < kMostPasses && !collectReferences(*value).empty(); ++pass) {
        std::u16string before = *value;
        result = expandValueOnce(sources, name, context, value);
        if (result.m_kind != resolutionS::Resolved || *value == before) {
            break;
        }
    }
    inProgress.pop_back();
    if (result.m_kind == resolutionS::TooLong) {
        value->clear();
        return result;
    }
    if (result.m_kind != resolutionS::Cyclic) {
        context.m_resolved.emplace(name, *value);
        return result;
    }
    value->clear();
    // The cycle closes here: this variable cannot be resolved, but whoever refers to it can.
    return result.m_cycleStart == depth ? resolutionS{resolutionS::Unresolved} : result;
}

// The process environment, ignoring letter case as Windows does.
bool processEnvironmentValue(const std::u16string& name, std::u16string* value) {
    std::optional<std::string> found =
        osGetEnvironmentVariableIgnoringCase(baseText::toPlatform(name).c_str());
    if (!found) {
        return false;
    }
    *value = baseText::fromPlatform(*found);
    return true;
}

bool specialFolderValue(const std::u16string& name, std::u16string* value) {
    struct folderS {
        const char16_t* m_name;
        osSpecialFolderE m_folder;
    };
    static const folderS kFolders[] = {
        {u"SystemRoot", osSpecialFolderE::SystemRoot},
        {u"SystemTemp", osSpecialFolderE::SystemTemp},
        {u"UserAppData", osSpecialFolderE::UserAppData},
    };
    for (const folderS& folder : kFolders) {
        if (compareText(name, folder.m_name, true) == 0) {
            *value = baseText::fromPlatform(osSpecialFolder(folder.m_folder));
            break;
        }
    }
    if (value->empty() && compareText(name, u"UserAppData", true) == 0) {
        readRegistryText(osRegistryRootE::CurrentUser,
                         u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                         u"AppData", value);
    }
    return !value->empty();
}

bool overrideSource(const std::u16string& name, std::u16string* value) {
    return mzSysTables::instance()->overrideTable().get(name, value);
}

bool startEnvSource(const std::u16string& name, std::u16string* value) {
    mzSysTables* store = mzSysTables::instance();
    loadStartEnvironment(store);
    return store->startEnvTable().get(name, value);
}

bool systemSource(const std::u16string& name, std::u16string* value) {
    if (processEnvironmentValue(name, value) && !value->empty()) {
        return true;
    }
    value->clear();
    if (readRegistryText(osRegistryRootE::CurrentUser, u"Environment", name, value) &&
        !value->empty()) {
        return true;
    }
    value->clear();
    if (readRegistryText(osRegistryRootE::LocalMachine,
                         u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment", name,
                         value) &&
        !value->empty()) {
        return true;
    }
    value->clear();
    return specialFolderValue(name, value);
}

bool registrySource(osRegistryRootE root, const std::u16string& name, std::u16string* value) {
    for (const char16_t* key :
         {u"Software\\QUENTAR\\PATH\\", u"Software\\Wow6432Node\\QUENTAR\\PATH\\"}) {
        if (readRegistryText(root, key + name, u"", value) && !value->empty()) {
            return true;
        }
        value->clear();
    }
    return false;
}

bool userRegistrySource(const std::u16string& name, std::u16string* value) {
    return registrySource(osRegistryRootE::CurrentUser, name, value);
}

bool machineRegistrySource(const std::u16string& name, std::u16string* value) {
    return registrySource(osRegistryRootE::LocalMachine, name, value);
}

bool predefinedSource(const std::u16string& name, std::u16string* value) {
    return mzSysTables::instance()->predefinedTable().get(name, value);
}

} // namespace

std::vector<variableReferenceS> collectReferences(std::u16string_view text) {
    std::vector<variableReferenceS> references;
    size_t position = 0;
    for (;;) {
        size_t dollar = text.find(u'$', position);
        size_t percent = text.find(u'%', position);
        if (dollar == std::u16string_view::npos && percent == std::u16string_view::npos) {
            break;
        }
        if (percent < dollar) {
            size_t closing = text.find(u'%', percent + 1);
            if (closing == std::u16string_view::npos) {
                position = percent + 1;
                continue;
            }
            references.push_back({std::u16string(text.substr(percent, closing - percent + 1)),
                                  std::u16string(text.substr(percent + 1, closing - percent - 1))});
            position = closing + 1;
            continue;
        }
        if (dollar + 1 == text.size()) {
            break;
        }
        char16_t next = text[dollar + 1];
        if (next == u'(' || next == u'{') {
            size_t end = nameRunEnd(text, dollar + 2);
            if (end == text.size()) {
                break;
            }
            if (text[end] == (next == u'(' ? u')' : u'}')) {
                references.push_back({std::u16string(text.substr(dollar, end - dollar + 1)),
                                      std::u16string(text.substr(dollar + 2, end - dollar - 2))});
                position = end + 1;
            } else {
                position = end;
            }
            continue;
        }
        size_t end = nameRunEnd(text, dollar + 1);
        references.push_back({std::u16string(text.substr(dollar, end - dollar)),
                              std::u16string(text.substr(dollar + 1, end - dollar - 1))});
        position = end;
    }
    return references;
}

std::vector<variableSourceT> variableSources(int32_t selection) {
    struct sourceS {
        int32_t m_bit;
        variableSourceT m_source;
    };
    // clang-format off
    static const sourceS kSources[] = {
        {kVariableSourceOverride,        &overrideSource},
        {kVariableSourceStartEnv,        &startEnvSource},
        {kVariableSourceSystem,          &systemSource},
        {kVariableSourceUserRegistry,    &userRegistrySource},
        {kVariableSourceMachineRegistry, &machineRegistrySource},
        {kVariableSourcePredefined,      &predefinedSource},
    };
    // clang-format on
    std::vector<variableSourceT> sources;
    for (const sourceS& source : kSources) {
        if ((selection & source.m_bit) != 0) {
            sources.push_back(source.m_source);
        }
    }
    return sources;
}

bool resolveVariable(const std::vector<variableSourceT>& sources, const std::u16string& name,
                     std::u16string* value) {
    resolutionContextS context;
    const resolutionS result = resolve(sources, name, context, value);
    if (result.m_kind == resolutionS::TooLong) {
        runtimeNote(kErrorLevel, u"variable expansion: " + name +
                                     u" left unresolved, its value would pass 32767 units");
    }
    return result.m_kind == resolutionS::Resolved;
}

std::u16string expandReferences(std::u16string_view text, int32_t selection) {
    std::u16string result(text);
    std::vector<variableReferenceS> references = collectReferences(text);
    if (references.empty()) {
        return result;
    }
    std::vector<variableSourceT> sources = variableSources(selection);
    for (const variableReferenceS& reference : references) {
        std::u16string value;
        if (resolveVariable(sources, reference.m_name, &value)) {
            replaceTextInPlace(&result, reference.m_text, value, 0, 1, true);
        }
    }
    return result;
}

std::u16string expandSystemVariables(std::u16string_view text, int32_t selection) {
    mzCriticalSectionGuardC guard(environmentLock());
    return expandReferences(text, selection);
}

bool readRegistryText(osRegistryRootE root, std::u16string_view key, std::u16string_view valueName,
                      std::u16string* text) {
    std::optional<osRegistryValueS> value = osRegQueryValue(root, key, valueName);
    if (!value) {
        return false;
    }
    std::u16string data = std::move(value->m_data);
    if (value->m_type == osRegistryTypeE::String ||
        value->m_type == osRegistryTypeE::ExpandString) {
        while (!data.empty() && data.back() == u'\0') {
            data.pop_back();
        }
    }
    *text = std::move(data);
    return true;
}
