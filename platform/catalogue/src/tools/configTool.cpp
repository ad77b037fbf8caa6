// "qtrtools.config": an INI file named by SetConfigName (relative names lie in the catalogue's
// folder), read by LoadConfig and written by SaveConfig, with entries read and added between.

#include "internal/iniFileC.h"
#include "internal/services.h"
#include "internal/tools.h"

#include <fstream>

namespace kivocat::internal {

namespace {

// Lets a script edit an INI file in memory, with the path and the parsed file kept in the tool
// object's state. SetConfigName has to come before LoadConfig and SaveConfig, which fail while the
// path is empty; the entry members work without one. Added entries reach the disk only through
// SaveConfig, and a successful LoadConfig discards those not yet saved.
struct configFileS {
    std::filesystem::path m_path;
    iniFileC m_file;
};

configFileS& file(callS& c) {
    return c.self.state<configFileS>();
}

const std::filesystem::path& named(callS& c) {
    const std::filesystem::path& path = file(c).m_path;
    if (path.empty()) {
        c.fail(u"no configuration file named (SetConfigName)");
    }
    return path;
}

} // namespace

objectRefC makeConfigTool() {
    objectRefC t = makeObject(nextLabel(u"qtrtools.config"));
    t->method(
        u"SetConfigName",
        [](callS& c) {
            std::filesystem::path path(toUtf8(c.textArg(0)));
            // Only the path changes and the entries in memory stay, so loading under one name,
            // setting another and saving writes the entries to the second file.
            file(c).m_path = path.is_absolute() ? path : installation().m_folder / path;
            return variantC();
        },
        1);
    t->method(
        u"LoadConfig",
        [](callS& c) {
            const std::filesystem::path path = named(c);
            std::error_code error;
            if (!std::filesystem::exists(path, error)) {
                // A missing file answers 0 and leaves an empty configuration, so entries from an
                // earlier load do not linger.
                file(c).m_file = iniFileC();
                return variantC(int32_t(0));
            }
            std::string message;
            iniFileC loaded;
            // Parsing goes into a local object, so a failed load leaves the held entries as they
            // were.
            if (!iniFileC::load(path, &loaded, &message, nullptr)) {
                c.fail(fromUtf8(message));
            }
            file(c).m_file = std::move(loaded);
            return variantC(int32_t(1));
        },
        0);
    t->method(
        u"SaveConfig",
        [](callS& c) {
            const std::filesystem::path path = named(c);
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << file(c).m_file.write();
            if (!out) {
                c.fail(u"cannot write " + fromUtf8(path.string()));
            }
            return variantC(int32_t(1));
        },
        0);
    t->method(
        u"EntryExists",
        [](callS& c) {
            return variantC(int32_t(file(c).m_file.find(c.textArg(0), c.textArg(1)) ? 1 : 0));
        },
        2);
    t->method(
        u"GetEntry",
        [](callS& c) {
            const iniEntryS* entry = file(c).m_file.find(c.textArg(0), c.textArg(1));
            std::u16string text;
            // A missing entry and an array entry both read as empty text; EntryExists tells them
            // apart, answering 0 for the first and 1 for the second.
            if (entry != nullptr && !entry->isArray) {
                (void)entry->value.toText(&text);
            }
            return variantC(std::move(text));
        },
        2);
    t->method(
        u"AddEntry",
        [](callS& c) {
            file(c).m_file.set(c.textArg(0), c.textArg(1), variantC(c.textArg(2)));
            return variantC();
        },
        3);
    return t;
}

} // namespace kivocat::internal
