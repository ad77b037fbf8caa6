// Mapping the object references of recorded objects between session tags and local ids.
#include "records/recordedReferences.h"

#include "records/recordedDataC.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string>

namespace nxstandin {

namespace {

// The file form of a reference: a prefix no recorded text starts with by chance.
const std::string kLocalPrefix = "@local:";

// Reads everything from index from to the end as one decimal uint32_t. The whole rest must be
// digits: "#12" read from 1 gives 12, while "#12a", "#-1" and "#4294967296" (too large for 32
// bits) give nothing.
std::optional<uint32_t> digitsAfter(const std::string& value, size_t from) {
    uint32_t number = 0;
    const char* begin = value.data() + from;
    const char* end = value.data() + value.size();
    auto [at, error] = std::from_chars(begin, end, number);
    if (from >= value.size() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return number;
}

// The recorded payload with each value mapped; nothing when no value changed.
template <class F> std::shared_ptr<recordedDataC> mapped(const recordedDataC& data, const F& map) {
    std::shared_ptr<recordedDataC> changed;
    for (size_t i = 0; i < data.values.size(); ++i) {
        std::optional<std::string> value = map(data.values[i].second);
        if (!value) {
            continue;
        }
        // Copied at the first change only, so data itself stays untouched and a null result means
        // there is nothing to store. The copy holds the same values in the same order, which lets
        // i index both.
        if (!changed) {
            changed = std::make_shared<recordedDataC>(data);
        }
        changed->values[i].second = *value;
    }
    return changed;
}

} // namespace

void recordedReferencesToFile(const sessionC& session, tag_t part, partStateC& written) {
    auto toFile = [&](const std::string& value) -> std::optional<std::string> {
        std::optional<uint32_t> tag =
            value.size() > 1 && value[0] == '#' ? digitsAfter(value, 1) : std::nullopt;
        const tagEntryC* entry = tag && *tag != NULL_TAG ? session.tagEntry(*tag) : nullptr;
        // Text that only looks like a reference, a tag of something that is no part object, and an
        // object of another part all keep their text.
        if (!entry || entry->kind != tagEntryC::kindE::PartObject || entry->part != part) {
            return std::nullopt;
        }
        return kLocalPrefix + std::to_string(entry->localId);
    };
    for (auto& record : written.objects) {
        const auto* data = record->as<recordedDataC>();
        if (!data) {
            continue;
        }
        if (std::shared_ptr<recordedDataC> changed = mapped(*data, toFile)) {
            // The list entry gets a new record with the new payload; the record it pointed to
            // stays unchanged for any other holder.
            auto copy = std::make_shared<objectRecordC>(*record);
            copy->payload = changed;
            record = copy;
        }
    }
}

void recordedReferencesFromFile(sessionC& session, tag_t part) {
    const partStateC& state = *session.part(part).state;
    auto fromFile = [&](const std::string& value) -> std::optional<std::string> {
        if (value.rfind(kLocalPrefix, 0) != 0) {
            return std::nullopt;
        }
        std::optional<uint32_t> id = digitsAfter(value, kLocalPrefix.size());
        const objectRecordC* record = id ? state.find(*id) : nullptr;
        // Digits that do not parse and an id the part lacks both end as NULL_TAG. With object 5
        // under tag 231, "@local:5" becomes "#231".
        return "#" + std::to_string(record ? record->tag : NULL_TAG);
    };
    // Gathered first, so the part is opened for editing only when something changes, and not while
    // its objects are being walked.
    std::vector<std::pair<uint32_t, std::shared_ptr<recordedDataC>>> edits;
    for (const auto& record : state.objects) {
        const auto* data = record->as<recordedDataC>();
        if (data) {
            if (std::shared_ptr<recordedDataC> changed = mapped(*data, fromFile)) {
                edits.emplace_back(record->localId, changed);
            }
        }
    }
    if (edits.empty()) {
        return;
    }
    // Read before editPart, so the value put back at the end is the one from before the edits.
    const bool modified = state.modified;
    partStateC& edit = session.editPart(part);
    for (auto& [id, payload] : edits) {
        edit.edit(id)->payload = std::move(payload);
    }
    edit.modified = modified;
}

} // namespace nxstandin
