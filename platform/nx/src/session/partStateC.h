// The content of one loaded part as a value: the unit of undo snapshots. A mark shares the
// state; the first change after it copies the part (records themselves are shared and copied
// one by one when they change).
#pragma once

#include "session/attributeC.h"
#include "session/objectRecordC.h"
#include "uf_part.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nxstandin {

struct historyEventC {
    std::string event; // "create", "save"
    std::string time;  // ISO 8601 UTC
    std::string user;
    int version = 0;
};

struct layerStateC {
    int workLayer = 1;
    std::array<uint8_t, 257> status{}; // index 1..256; 0 means "active" (the default)

    int statusOf(int layer) const;
};

// Millimetres in one length unit of a part of those units (UF_PART_METRIC or UF_PART_ENGLISH).
inline double millimetresPerUnit(int units) {
    return units == UF_PART_ENGLISH ? 25.4 : 1.0;
}

// One length unit of the first units in the second (25.4 from inch to mm, 1 within one unit).
inline double unitsRatio(int fromUnits, int toUnits) {
    return millimetresPerUnit(fromUnits) / millimetresPerUnit(toUnits);
}

struct partStateC {
    std::string uuid;
    int units = 1; // UF_PART_METRIC or UF_PART_ENGLISH
    std::string description;
    uint32_t nextLocalId = 1;
    bool modified = false;
    double distanceTolerance = 1e-6;
    uint32_t activeBody = 0;           // the body features take when given no target (0: the first)
    std::array<double, 3> wcsOrigin{}; // the work coordinate system
    std::array<double, 9> wcsMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1}; // rows X, Y, Z
    std::string workView = "TFR-TRI"; // the standard view the part opens in
    std::vector<historyEventC> history;
    layerStateC layers;
    std::vector<attributeC> attributes; // the part's own
    // Sorted by local id, which is creation order. Local id 0 is the part itself.
    std::vector<std::shared_ptr<objectRecordC>> objects;

    const objectRecordC* find(uint32_t localId) const;
    /* The record for change: copied first when an undo snapshot shares it. nullptr if none. */
    objectRecordC* edit(uint32_t localId);
    /* Appends a record (its local id must be above every other). */
    void append(std::shared_ptr<objectRecordC> record);
    /* Inserts a record at the place of its local id (which no record has). */
    void insert(std::shared_ptr<objectRecordC> record);
    bool remove(uint32_t localId);
    /* Index of the first record with a local id above localId. */
    size_t upperBound(uint32_t localId) const;
};

} // namespace nxstandin
