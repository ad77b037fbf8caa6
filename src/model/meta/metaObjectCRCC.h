// metaObjectCRCC, the checksum record "MOCRC": a checksum of the subtree it covers, refreshed
// before every save. Registered as a custom-storage record.
#pragma once

#include "model/meta/metaObjectCustomStorageC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/metaObjectRefC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A checksum record façade (owns bit and copy rule as metaObjectC). Default-constructed it
/// views no node; the registry's prototypes are made that way. The record holds "CRCTYPE" (0:
/// the CRC-32 below), "CRCVALUE" (the checksum's bits as a signed 32-bit integer) and
/// optionally a reference record "MOREF" naming the covered node; without one, or when its
/// target is gone, the record's parent is covered. The checksum is the CRC-32 (ISO-HDLC) of the
/// UTF-8 bytes of the covered node's rendering: the tokens of its subtree in document order,
/// each number written as "VAL" and every custom-storage record left out with its subtree; so
/// numbers may change, tags, names and texts may not. One thread at a time uses one façade.
class metaObjectCRCC : public metaObjectCustomStorageC {
public:
    /// One computation: the rendered text, its checksum and whether only the start node's
    /// subtree was rendered (1) or also its following siblings with theirs (0).
    struct renderingS {
        mzComStringC m_text;
        uint32_t m_checksum = 0;
        int32_t m_singleNode = 1;
    };

    metaObjectCRCC() = default;
    metaObjectCRCC(metaTreePtrT node, int32_t owns) : metaObjectCustomStorageC(node, owns) {}
    ~metaObjectCRCC() override = default;

    /// Stores "CRCTYPE" 0 and the covered node's checksum in "CRCVALUE"; 1 when stored, 0 when
    /// the façade is empty or no node is covered (a record at the root without a target).
    int32_t onSaveBegin(metaTreePtrT root) override;
    /// 1 when "CRCVALUE" equals a fresh checksum of the covered node; 0 otherwise, also for an
    /// empty façade or when no node is covered.
    int32_t verifyChecksum();
    /// The covered node: the target of the "MOREF" child, else the parent; 0 for none.
    metaTreePtrT coveredNode();

    bool hasReference() const;
    /// A façade (not owning) over the "MOREF" child, appended empty when missing.
    metaObjectRefC referenceRecord();

    /// The "CRCVALUE" property (found 1 when it holds a number), and the two properties.
    int32_t getCrcValue(int32_t* found = nullptr);
    void setCrcType(int32_t type);
    void setCrcValue(int32_t value);

    /// Renders the start node's subtree (and with singleNode 0 its following siblings with
    /// theirs) and computes the checksum. Iterative: deep trees cost heap, not call stack.
    static renderingS computeSubtreeCrc(metaTreePtrT start, int32_t singleNode);
    /// The CRC-32 (ISO-HDLC: reflected polynomial 0xEDB88320, preset and final complement)
    /// of the bytes; 0 for none.
    static uint32_t crc32(const uint8_t* bytes, uint64_t count);
};

template <> inline constexpr const char* metaObjectClassKeyword<metaObjectCRCC> = "MOCRC";
