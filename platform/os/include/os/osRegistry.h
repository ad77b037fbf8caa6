// The registry stand-in: an in-memory table of keys and values that the product reads the way
// it reads the Windows registry. It is empty unless a test seeds it through the test controls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class osRegistryRootE { CurrentUser, LocalMachine };

enum class osRegistryTypeE { String, ExpandString, Binary };

// A value as the registry hands it out: its type and its data as UTF-16 units (a string's
// terminating zero units included, as they were stored).
struct osRegistryValueS {
    osRegistryTypeE m_type;
    std::u16string m_data;
};

// Reads a value. Key paths use "\" and, like value names, match without regard to the case of
// ASCII letters; the empty value name is the key's default value. Nothing when the key or the
// value does not exist. Values of any length are read whole. Any thread may call.
std::optional<osRegistryValueS> osRegQueryValue(osRegistryRootE root, std::u16string_view key,
                                                std::u16string_view valueName);

// Test controls: seed or remove a value, and a scope that starts from an empty registry and
// puts the previous content back when it ends.
void osRegSetValue(osRegistryRootE root, std::u16string_view key, std::u16string_view valueName,
                   osRegistryValueS value);
void osRegDeleteValue(osRegistryRootE root, std::u16string_view key, std::u16string_view valueName);

class osRegistryScopeC {
public:
    osRegistryScopeC();
    ~osRegistryScopeC();
    osRegistryScopeC(const osRegistryScopeC&) = delete;
    osRegistryScopeC& operator=(const osRegistryScopeC&) = delete;

private:
    struct savedS;
    savedS* m_saved;
};
