// metaObjectCRCC (see metaObjectCRCC.h): the covered node, the masked rendering, the CRC-32
// over it, the refresh before saving and the check; and the record's registration in the
// custom-storage family.

#include "model/meta/metaObjectCRCC.h"

#include "model/meta/metaObjStrC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include <array>
#include <string>
#include <vector>

namespace {

VORMNX_MODEL_CLASS_ROW(kRegisteredAsRecord, metaObjectCRCC, metaObjectCustomStorageC,
                       metaObjectCustomStorageC);

// The 256-entry table of the reflected polynomial; its entry 1 is 0x77073096.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < table.size(); ++i) {
        uint32_t value = i;
        for (int32_t bit = 0; bit < 8; ++bit) {
            value = (value & 1) != 0 ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        }
        table[i] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();
static_assert(kCrcTable[1] == 0x77073096u);

} // namespace

uint32_t metaObjectCRCC::crc32(const uint8_t* bytes, uint64_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (uint64_t i = 0; i < count; ++i) {
        crc = kCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return ~crc;
}

metaObjectCRCC::renderingS metaObjectCRCC::computeSubtreeCrc(metaTreePtrT start,
                                                             int32_t singleNode) {
    renderingS rendering;
    rendering.m_singleNode = singleNode;
    // Pre-order: a node, then its children's chain, then (but for a single start node) the
    // siblings after it; the stack holds what is still to come, the nearest on top.
    std::vector<metaTreePtrT> pending;
    if (start != 0) {
        pending.push_back(start);
    }
    while (!pending.empty()) {
        const metaTreePtrT node = pending.back();
        pending.pop_back();
        const metaTreePtrT next = metaApi::getNext(node);
        if (next != 0 && !(node == start && singleNode != 0)) {
            pending.push_back(next);
        }
        if (isCustomStorageRecord(node)) {
            continue;
        }
        if (metaApi::isNumber(node)) {
            rendering.m_text += "VAL";
        } else {
            (void)metaApi::writeTokenText(node, rendering.m_text);
        }
        if (const metaTreePtrT child = metaApi::getFirstChild(node)) {
            pending.push_back(child);
        }
    }
    const std::string bytes = rendering.m_text.toUtf8();
    rendering.m_checksum = crc32(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return rendering;
}

bool metaObjectCRCC::hasReference() const {
    return hasChildNamed(mzComStringC("MOREF")) != 0;
}

metaObjectRefC metaObjectCRCC::referenceRecord() {
    if (hasNode() == 0) {
        return metaObjectRefC();
    }
    return metaObjectRefC(childByName("MOREF"), 0);
}

metaTreePtrT metaObjectCRCC::coveredNode() {
    if (hasNode() == 0) {
        return 0;
    }
    // Read without creating: a check of the record must leave it as it was.
    if (const metaTreePtrT reference = childNamedAt(mzComStringC("MOREF"))) {
        if (const metaTreePtrT target = metaObjectRefC(reference, 0).findTarget()) {
            return target;
        }
    }
    return parent();
}

int32_t metaObjectCRCC::getCrcValue(int32_t* found) {
    return metaObjIntC(childByName("CRCVALUE"), 0).getInt(found);
}

void metaObjectCRCC::setCrcType(int32_t type) {
    metaObjIntC(childByName("CRCTYPE"), 0).setInt(type);
}

void metaObjectCRCC::setCrcValue(int32_t value) {
    metaObjIntC(childByName("CRCVALUE"), 0).setInt(value);
}

int32_t metaObjectCRCC::onSaveBegin(metaTreePtrT /*root*/) {
    const metaTreePtrT covered = coveredNode();
    if (covered == 0) {
        return 0;
    }
    const uint32_t checksum = computeSubtreeCrc(covered, 1).m_checksum;
    setCrcType(0);
    setCrcValue(static_cast<int32_t>(checksum));
    return 1;
}

int32_t metaObjectCRCC::verifyChecksum() {
    const metaTreePtrT covered = coveredNode();
    if (covered == 0) {
        return 0;
    }
    // A check reads without creating: a record without a value fails it and stays as it was.
    const metaTreePtrT stored = childNamedAt(mzComStringC("CRCVALUE"));
    if (stored == 0) {
        return 0;
    }
    int32_t found = 0;
    const int32_t value = metaObjIntC(stored, 0).getInt(&found);
    const uint32_t checksum = computeSubtreeCrc(covered, 1).m_checksum;
    return found != 0 && value == static_cast<int32_t>(checksum) ? 1 : 0;
}
