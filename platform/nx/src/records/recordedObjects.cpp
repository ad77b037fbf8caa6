// Objects of the data-only recording models.
#include "records/recordedObjects.h"

#include "session/nxErrorC.h"

#include <cstdio>

namespace nxstandin {

tag_t addRecordedObject(sessionC& session, tag_t part, int type, const std::string& model,
                        const std::string& name, recordedValuesT values) {
    auto data = std::make_shared<recordedDataC>();
    data->model = model;
    data->values = std::move(values);
    objectRecordC record;
    record.type = type;
    record.name = name;
    record.payload = std::move(data);
    return session.addObject(part, std::move(record));
}

bool isRecorded(const sessionC& session, tag_t tag, const std::string& model) {
    if (session.status(tag) != UF_OBJ_ALIVE || session.isPartTag(tag)) {
        return false;
    }
    const tagEntryC* entry = session.tagEntry(tag);
    if (!entry || entry->kind != tagEntryC::kindE::PartObject) {
        return false;
    }
    const auto* data = session.object(tag).as<recordedDataC>();
    return data && data->model == model;
}

const recordedDataC& recordedOf(const sessionC& session, tag_t tag, const std::string& model) {
    const auto* data = session.object(tag).as<recordedDataC>();
    if (!data || data->model != model) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag) + " is not a " + model);
    }
    return *data;
}

std::vector<tag_t> recordedObjects(const sessionC& session, tag_t part, const std::string& model) {
    std::vector<tag_t> found;
    for (tag_t at = NULL_TAG;;) {
        at = session.nextObject(part, at, [&](const objectRecordC& record) {
            const auto* data = record.as<recordedDataC>();
            return data && data->model == model;
        });
        if (at == NULL_TAG) {
            return found;
        }
        found.push_back(at);
    }
}

tag_t findRecorded(const sessionC& session, tag_t part, const std::string& model,
                   const std::string& name) {
    for (tag_t at : recordedObjects(session, part, model)) {
        if (session.object(at).name == name) {
            return at;
        }
    }
    return NULL_TAG;
}

void appendRecorded(sessionC& session, tag_t tag, const recordedValuesT& values) {
    const auto* old = session.object(tag).as<recordedDataC>();
    if (!old) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "tag " + std::to_string(tag) + " holds no records");
    }
    auto data = std::make_shared<recordedDataC>(*old);
    data->values.insert(data->values.end(), values.begin(), values.end());
    session.editObject(tag).payload = std::move(data);
}

std::string lastValue(const recordedDataC& data, const std::string& key) {
    for (auto it = data.values.rbegin(); it != data.values.rend(); ++it) {
        if (it->first == key) {
            return it->second;
        }
    }
    return {};
}

std::string recordedReal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

} // namespace nxstandin
