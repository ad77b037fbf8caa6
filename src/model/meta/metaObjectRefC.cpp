// metaObjectRefC (see metaObjectRefC.h): the target as identity and as position, the
// conversions of the after-load and before-save passes with each thread's position index, and
// the record's registration in the custom-storage family.

#include "model/meta/metaObjectRefC.h"

#include "model/meta/metaNodePositionIndexC.h"
#include "model/meta/metaObjectInterfaceHelperC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/base/mzThreadLocalStorageMgrT.h"

namespace {

VORMNX_MODEL_CLASS_ROW(kRegisteredAsRecord, metaObjectRefC, metaObjectCustomStorageC,
                       metaObjectCustomStorageC);

constexpr int32_t kSearchDepth = 1000;
constexpr uint32_t kIdentityBytes = 8;
constexpr uint32_t kPositionBytes = 4;

// The root for which this thread's position index was last set up (null: none).
struct indexRootS {
    metaTreePtrT m_root = 0;
};

using indexRootSlotT = mzThreadLocalStorageMgrT<indexRootS>;
using positionIndexSlotT = mzThreadLocalStorageMgrT<metaNodePositionIndexC>;

// This thread's index, set up for the tree of root: kept as it is while the root is the one it
// was set up for, numbered afresh otherwise. The tree is listed here, before the record's
// payload is read: reading a missing payload adds its nodes, and the positions must count the
// nodes of the file (or of the tree to be saved), not those.
metaNodePositionIndexC& preparedIndex(metaTreePtrT root) {
    indexRootS& cell = indexRootSlotT::instance()->local();
    metaNodePositionIndexC& index = positionIndexSlotT::instance()->local();
    if (cell.m_root != root) {
        index.setRoot(root);
        cell.m_root = root;
    }
    (void)index.count();
    return index;
}

void forgetIndexRoot() {
    indexRootSlotT::instance()->local().m_root = 0;
}

// The value as little-endian bytes, and back (count bytes at most).
void storeLittleEndian(uint64_t value, uint8_t* bytes, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint64_t readLittleEndian(const uint8_t* bytes, uint32_t count) {
    uint64_t value = 0;
    for (uint32_t i = 0; i < count; ++i) {
        value |= uint64_t(bytes[i]) << (8 * i);
    }
    return value;
}

void writeIdentity(mRefTargetPtrC payload, uint64_t identity) {
    uint8_t bytes[kIdentityBytes];
    storeLittleEndian(identity, bytes, kIdentityBytes);
    (void)payload.setData(bytes, kIdentityBytes, 0);
}

} // namespace

mRefTargetPtrC metaObjectRefC::targetPayload() {
    if (hasNode() == 0) {
        return mRefTargetPtrC();
    }
    return mRefTargetPtrC(childByName("REFTRGPTR"), 0);
}

bool metaObjectRefC::storedIdentity(uint64_t* identity) {
    uint8_t bytes[kIdentityBytes] = {};
    if (targetPayload().getData(bytes, kIdentityBytes) != int32_t(kIdentityBytes)) {
        *identity = 0;
        return false;
    }
    *identity = readLittleEndian(bytes, kIdentityBytes);
    return true;
}

metaTreePtrT metaObjectRefC::getTarget() {
    return getTarget(-kSearchDepth, kSearchDepth);
}

metaTreePtrT metaObjectRefC::getTarget(int32_t lowerLimit, int32_t upperLimit) {
    uint64_t identity = 0;
    if (!storedIdentity(&identity) || identity == 0) {
        return 0;
    }
    return metaNodePositionIndexC::findByIdentity(getNodeHandle(), lowerLimit, upperLimit,
                                                  identity);
}

metaTreePtrT metaObjectRefC::findTarget() const {
    uint8_t bytes[kIdentityBytes] = {};
    const mRefTargetPtrC payload(childNamedAt(mzComStringC("REFTRGPTR", -1)), 0);
    if (payload.peekData(bytes, kIdentityBytes) != int32_t(kIdentityBytes)) {
        return 0;
    }
    const uint64_t identity = readLittleEndian(bytes, kIdentityBytes);
    if (identity == 0) {
        return 0;
    }
    return metaNodePositionIndexC::findByIdentity(getNodeHandle(), -kSearchDepth, kSearchDepth,
                                                  identity);
}

void metaObjectRefC::setTarget(metaTreePtrT target) {
    if (hasNode() == 0) {
        return;
    }
    writeIdentity(targetPayload(), target != 0 ? metaApi::getIdentity(target) : 0);
}

int32_t metaObjectRefC::getStoredPosition() {
    uint8_t bytes[kPositionBytes] = {};
    const int32_t count = targetPayload().getData(bytes, kPositionBytes);
    if (count <= 0) {
        return 0;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(readLittleEndian(bytes, kPositionBytes)));
}

void metaObjectRefC::setStoredPosition(int32_t position) {
    if (hasNode() == 0) {
        return;
    }
    uint8_t bytes[kPositionBytes];
    storeLittleEndian(static_cast<uint32_t>(position), bytes, kPositionBytes);
    (void)targetPayload().setData(bytes, kPositionBytes, 0);
}

int32_t metaObjectRefC::onLoadBegin(metaTreePtrT /*root*/) {
    forgetIndexRoot();
    return 1;
}

int32_t metaObjectRefC::onSaveBegin(metaTreePtrT /*root*/) {
    forgetIndexRoot();
    // The positions count the nodes of the tree in memory, while the saved copy holds each
    // record with a payload of exactly "CODE", "SIZE" and "DATA": a record whose payload is
    // missing or malformed would otherwise shift every position after it in the file.
    uint64_t identity = 0;
    if (hasNode() != 0 && !storedIdentity(&identity)) {
        writeIdentity(targetPayload(), 0);
    }
    return 1;
}

int32_t metaObjectRefC::onLoad(metaTreePtrT root) {
    metaNodePositionIndexC& index = preparedIndex(root);
    if (hasNode() == 0) {
        return 1;
    }
    const metaTreePtrT target = index.nodeAt(getStoredPosition());
    writeIdentity(targetPayload(), target != 0 ? metaApi::getIdentity(target) : 0);
    return 1;
}

metaTreePtrT metaObjectRefC::onSaveCopy(metaTreePtrT root) {
    metaNodePositionIndexC& index = preparedIndex(root);
    if (hasNode() == 0) {
        return 0;
    }
    uint64_t identity = 0;
    metaTreePtrT target = 0;
    if (storedIdentity(&identity) && identity != 0) {
        target = metaNodePositionIndexC::findByIdentity(getNodeHandle(), identity, 0);
    }
    const int32_t position = target != 0 ? index.positionOf(target) : 0;
    const metaTreePtrT copy = metaApi::cloneTreeAlt(getNodeHandle());
    if (copy == 0) {
        return 0;
    }
    metaObjectRefC(copy, 0).setStoredPosition(position);
    return copy;
}
