// "iface.cadexportmanager": per CAD instance (the first argument of every member, told apart by
// object identity) a store of the export history, the export mode, the callback handlers, the
// CAD export handlers (which feed the command that looks up an export handler) and the
// registered instance.

#include "internal/exportManager.h"

#include "internal/catalogueState.h"
#include "internal/coreBridge.h"

namespace kivocat::internal {

namespace {

std::u16string text(const variantC& value) {
    std::u16string out;
    (void)value.toText(&out);
    return out;
}

bool fits(const std::u16string& row, std::u16string_view asked) {
    return row.empty() || row == u"*" || sameName(row, asked);
}

bool rowFits(const exportHandlerRowS& row, std::u16string_view format,
             std::u16string_view subFormat, std::u16string_view mode,
             std::u16string_view environment) {
    return fits(row.format, format) && fits(row.subFormat, subFormat) && fits(row.mode, mode) &&
           fits(row.environment, environment);
}

std::pair<std::u16string, objectRefC>* historyEntry(cadInstanceS& record,
                                                    const std::u16string& name) {
    for (auto& entry : record.history) {
        if (sameName(entry.first, name)) {
            return &entry;
        }
    }
    return nullptr;
}

// The file of a meta object that tells one (its "GetFileName"), "" for any other.
std::u16string metaFileName(const variantC& metaObject) {
    variantC answer;
    std::optional<errorS> error;
    if (metaObject.kind() != kindE::Obj || metaObject.object() == nullptr ||
        invokeObject(metaObject.object(), u"GetFileName", kDispatchMethod | kDispatchQuietMissing,
                     {}, &answer, &error) != 0) {
        return {};
    }
    return text(answer);
}

void addHistoryMembers(scriptObjectC& m) {
    m.method(
        u"GetCountHistoryEntries",
        [](callS& c) { return variantC(int32_t(cadInstance(c.args[0]).history.size())); }, 1);
    m.method(
        u"HasHistoryEntry",
        [](callS& c) {
            return variantC::ofBool(historyEntry(cadInstance(c.args[0]), c.textArg(1)) != nullptr);
        },
        2);
    m.method(
        u"GetHistoryEntries",
        [](callS& c) {
            std::vector<variantC> entries;
            for (const auto& entry : cadInstance(c.args[0]).history) {
                entries.emplace_back(entry.second);
            }
            return variantC(std::move(entries));
        },
        1);
    m.method(
        u"GetHistoryEntry",
        [](callS& c) {
            auto* entry = historyEntry(cadInstance(c.args[0]), c.textArg(1));
            return entry != nullptr ? variantC(entry->second) : variantC();
        },
        2);
    m.method(
        u"AddHistoryEntry",
        [](callS& c) {
            (void)addHistoryEntry(cadInstance(c.args[0]), c.textArg(1), c.textArg(2), c.args[3],
                                  c.args[4]);
            return answeredOne();
        },
        5);
    m.method(
        u"RemoveHistoryEntry",
        [](callS& c) {
            auto& history = cadInstance(c.args[0]).history;
            for (auto it = history.begin(); it != history.end(); ++it) {
                if (sameName(it->first, c.textArg(1))) {
                    history.erase(it);
                    return answeredOne();
                }
            }
            return variantC(int32_t(0));
        },
        2);
}

void addHandlerMembers(scriptObjectC& m) {
    m.method(
        u"AddCallbackHandler",
        [](callS& c) {
            cadInstance(c.args[0]).callbackHandlers.emplace_back(c.args.begin() + 1, c.args.end());
            return answeredOne();
        },
        6);
    m.method(
        u"RemoveCallbackHandler",
        [](callS& c) {
            auto& handlers = cadInstance(c.args[0]).callbackHandlers;
            for (auto it = handlers.begin(); it != handlers.end(); ++it) {
                if (sameName(text((*it)[0]), c.textArg(1)) &&
                    sameName(text((*it)[1]), c.textArg(2))) {
                    handlers.erase(it);
                    return answeredOne();
                }
            }
            return variantC(int32_t(0));
        },
        3);
    m.method(
        u"AddCadExportHandler",
        [](callS& c) {
            cadInstance(c.args[0]).exportHandlers.push_back(
                {c.textArg(1), c.textArg(2), c.textArg(3), c.textArg(4), c.textArg(5), c.args[6]});
            return answeredOne();
        },
        7);
    m.method(
        u"RemoveCadExportHandler",
        [](callS& c) {
            auto& rows = cadInstance(c.args[0]).exportHandlers;
            for (auto it = rows.begin(); it != rows.end(); ++it) {
                if (sameName(it->format, c.textArg(1)) && sameName(it->subFormat, c.textArg(2)) &&
                    sameName(it->mode, c.textArg(3)) && sameName(it->environment, c.textArg(4))) {
                    rows.erase(it);
                    return answeredOne();
                }
            }
            return variantC(int32_t(0));
        },
        5);
}

} // namespace

std::deque<cadInstanceS>& cadInstances() {
    static std::deque<cadInstanceS>* const instance = new std::deque<cadInstanceS>;
    return *instance;
}

cadInstanceS& cadInstance(const variantC& instance) {
    const mzIUnknown* identity = instance.kind() == kindE::Obj ? instance.object() : nullptr;
    for (cadInstanceS& record : cadInstances()) {
        if (record.identity == identity) {
            return record;
        }
    }
    cadInstances().push_back({});
    cadInstances().back().identity = identity;
    cadInstances().back().instance = instance;
    return cadInstances().back();
}

void clearExportManager() {
    std::deque<cadInstanceS> gone;
    gone.swap(cadInstances());
}

std::u16string exportHandlerCommand(const mzIUnknown* instance, std::u16string_view format,
                                    std::u16string_view subFormat, std::u16string_view mode,
                                    std::u16string_view environment) {
    std::lock_guard guard(lock());
    for (const cadInstanceS& record : cadInstances()) {
        if (instance != nullptr && record.identity != instance) {
            continue;
        }
        for (const exportHandlerRowS& row : record.exportHandlers) {
            if (rowFits(row, format, subFormat, mode, environment)) {
                return row.commandName;
            }
        }
    }
    const exportHandlerRowS standard{u"META3DV2", u"positive", u"", u"", u"LoadKV3", {}};
    return rowFits(standard, format, subFormat, mode, environment) ? standard.commandName
                                                                   : std::u16string();
}

objectRefC addHistoryEntry(cadInstanceS& record, const std::u16string& name,
                           const std::u16string& displayName, const variantC& metaObject,
                           const variantC& options) {
    objectRefC entry = makeObject(nextLabel(u"exporthistory[" + name + u"]"));
    const std::pair<const char16_t*, variantC> texts[] = {
        {u"GetName", variantC(name)},
        {u"GetDisplayName", variantC(displayName)},
        {u"GetMetaFileName", variantC(metaFileName(metaObject))},
        {u"GetFormat", variantC(u"META3DV2")},
        {u"GetSubFormat", variantC(u"positive")},
        {u"GetOptions", options}};
    for (const auto& [member, value] : texts) {
        // Copied by name: a lambda cannot capture a structured binding in every compiler here.
        entry->method(
            member, [answer = value](callS&) { return answer; }, 0);
    }
    if (auto* existing = historyEntry(record, name)) {
        existing->second = entry;
    } else {
        record.history.emplace_back(name, entry);
    }
    return entry;
}

objectRefC makeExportManager() {
    objectRefC m = makeObject(u"iface.cadexportmanager");
    addHistoryMembers(*m.get());
    m->method(
        u"GetExportMode", [](callS& c) { return variantC(text(cadInstance(c.args[0]).mode)); }, 1);
    m->method(
        u"SetExportMode",
        [](callS& c) {
            cadInstance(c.args[0]).mode = c.args[1];
            return answeredOne();
        },
        2);
    addHandlerMembers(*m.get());
    m->method(
        u"RegisterCadInstance",
        [](callS& c) {
            cadInstanceS& record = cadInstance(c.args[0]);
            record.registered = c.args[1];
            record.isRegistered = true;
            return answeredOne();
        },
        2);
    m->method(
        u"UnregisterCadInstance",
        [](callS& c) {
            cadInstanceS& record = cadInstance(c.args[0]);
            const bool was = record.isRegistered;
            record.registered = variantC();
            record.isRegistered = false;
            return variantC(int32_t(was ? 1 : 0));
        },
        1);
    return m;
}

} // namespace kivocat::internal
