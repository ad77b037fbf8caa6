// "qtrtools.pathname": a path over the file system. append joins a part ("\" is taken as a
// separator; an absolute part replaces the path), Path and Name answer objects whose default
// member is the folder and the file-name text, native the path in Linux form, unlink deletes
// the file (1 when it was removed, 0 otherwise).

#include "internal/tools.h"

#include <filesystem>
#include <system_error>

namespace kivocat::internal {

namespace {

struct pathS {
    std::filesystem::path m_path;
};

std::filesystem::path linuxForm(std::u16string text) {
    for (char16_t& unit : text) {
        if (unit == u'\\') {
            unit = u'/';
        }
    }
    return std::filesystem::path(toUtf8(text));
}

std::u16string textOf(const std::filesystem::path& path) {
    return fromUtf8(path.generic_string());
}

// An object whose default member answers text (as the part objects of a pathname are).
objectRefC partObject(const std::u16string& kind, std::u16string text) {
    objectRefC part = makeObject(nextLabel(u"qtrtools.pathname." + kind));
    part->value(u"", variantC(std::move(text)));
    return part;
}

} // namespace

objectRefC makePathname() {
    objectRefC p = makeObject(nextLabel(u"qtrtools.pathname"));
    p->method(
        u"append",
        [](callS& c) {
            std::filesystem::path& path = c.self.state<pathS>().m_path;
            const std::filesystem::path part = linuxForm(c.textArg(0));
            path = part.is_absolute() || path.empty() ? part : path / part;
            return variantC(int32_t(1));
        },
        1);
    p->getter(
        u"Path",
        [](callS& c) {
            return variantC(
                partObject(u"Path", textOf(c.self.state<pathS>().m_path.parent_path())));
        },
        0);
    p->getter(
        u"Name",
        [](callS& c) {
            return variantC(partObject(u"Name", textOf(c.self.state<pathS>().m_path.filename())));
        },
        0);
    p->method(
        u"native", [](callS& c) { return variantC(textOf(c.self.state<pathS>().m_path)); }, 0);
    p->getter(
        u"", [](callS& c) { return variantC(textOf(c.self.state<pathS>().m_path)); }, 0);
    p->method(
        u"unlink",
        [](callS& c) {
            std::error_code error;
            const bool removed =
                std::filesystem::is_regular_file(c.self.state<pathS>().m_path, error) &&
                std::filesystem::remove(c.self.state<pathS>().m_path, error);
            return variantC(int32_t(removed ? 1 : 0));
        },
        0);
    return p;
}

} // namespace kivocat::internal
