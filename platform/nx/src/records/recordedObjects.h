// Objects of the data-only recording models (drawing sheets, PMI, routing, mechatronics,
// product-interface entries): a record of a type with a recorded payload of a model, made,
// found and changed through these helpers.
#pragma once

#include "records/recordedDataC.h"
#include "session/sessionC.h"

#include <string>
#include <utility>
#include <vector>

namespace nxstandin {

using recordedValuesT = std::vector<std::pair<std::string, std::string>>;

/* A new object of the part: type, name and a recorded payload of model with values. */
tag_t addRecordedObject(sessionC& session, tag_t part, int type, const std::string& model,
                        const std::string& name, recordedValuesT values);
/* The payload of a live object of that model; another object throws
   NX_ERR_WRONG_OBJECT_TYPE. */
const recordedDataC& recordedOf(const sessionC& session, tag_t tag, const std::string& model);
/* True when tag is a live object of that model. */
bool isRecorded(const sessionC& session, tag_t tag, const std::string& model);
/* The part's objects of that model, in creation order. */
std::vector<tag_t> recordedObjects(const sessionC& session, tag_t part, const std::string& model);
/* The first object of the model named name, NULL_TAG for none. */
tag_t findRecorded(const sessionC& session, tag_t part, const std::string& model,
                   const std::string& name);
/* Appends values to the object's payload (a new payload: payloads are shared with undo). */
void appendRecorded(sessionC& session, tag_t tag, const recordedValuesT& values);
/* The last value of key, "" when none. */
std::string lastValue(const recordedDataC& data, const std::string& key);
/* A real as text that reads back to the same number. */
std::string recordedReal(double value);

} // namespace nxstandin
