// "iface.contextservice": contexts that keep their variables and count their activations; a
// Deactivate at depth 0 is refused, so the depth never goes below 0, and counted as unbalanced.

#include "internal/services.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace kivocat::internal {

namespace {

// Where each context's record stands in contextRecords(), so that a long session (a batch makes
// contexts for every file) finds a record without walking all of them. The records may be cleared
// behind it (a new registration): an entry is trusted only while its record still has its label.
std::unordered_map<std::u16string, size_t>& recordIndex() {
    static auto* const instance = new std::unordered_map<std::u16string, size_t>;
    return *instance;
}

contextInfoS& addRecord(const std::u16string& label) {
    std::vector<contextInfoS>& records = contextRecords();
    records.push_back({label, 0, {}, 0});
    recordIndex()[label] = records.size() - 1;
    return records.back();
}

// A context's record, made when the context is (records are only added here and cleared whole).
contextInfoS& recordOf(const std::u16string& label) {
    std::vector<contextInfoS>& records = contextRecords();
    const auto known = recordIndex().find(label);
    if (known != recordIndex().end() && known->second < records.size() &&
        records[known->second].label == label) {
        return records[known->second];
    }
    return addRecord(label);
}

objectRefC makeContext() {
    objectRefC context = makeObject(nextLabel(u"context"));
    const std::u16string label = context->label();
    (void)addRecord(label);
    context->value(u"ActiveDepth", int32_t(0));
    context->method(
        u"AddVariable",
        [label](callS& c) {
            const std::u16string name = c.textArg(0);
            c.self.stored(u"var:" + name) = c.args[1];
            recordOf(label).variables.push_back(name);
            return variantC();
        },
        2);
    context->method(
        u"activate",
        [label](callS& c) {
            ++c.self.stored(u"ActiveDepth").i4();
            ++recordOf(label).depth;
            return variantC();
        },
        0);
    context->method(
        u"Deactivate",
        [label](callS& c) -> variantC {
            contextInfoS& record = recordOf(label);
            if (record.depth == 0) {
                ++record.unbalanced;
                c.fail(u"unbalanced Deactivate of '" + label + u"' (not active)");
            }
            --c.self.stored(u"ActiveDepth").i4();
            --record.depth;
            return variantC();
        },
        0);
    return context;
}

} // namespace

std::vector<contextInfoS>& contextRecords() {
    static std::vector<contextInfoS>* const instance = new std::vector<contextInfoS>;
    return *instance;
}

void forgetFinishedContexts() {
    std::vector<contextInfoS>& records = contextRecords();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const contextInfoS& record) {
                                     return record.depth == 0 && record.unbalanced == 0;
                                 }),
                  records.end());
    // A context still alive whose record went gets a new one when it is next used.
    recordIndex().clear();
    for (size_t i = 0; i < records.size(); ++i) {
        recordIndex()[records[i].label] = i;
    }
}

objectRefC makeContextService() {
    objectRefC service = makeObject(u"iface.contextservice");
    service->method(
        u"CreateContext", [](callS&) { return variantC(makeContext()); }, 0);
    return service;
}

} // namespace kivocat::internal
