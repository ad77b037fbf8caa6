// mDocumentC, the document part shared by the 2D, 3D and mesh documents (the document's name,
// attributes, preferences and creation options live under its node).
#pragma once

#include "model/doc/mGeomRepresentationsC.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

/// The document part of a 2D, 3D or mesh document; it views the same node as the document's other
/// parts. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none.
class mDocumentC : public metaObjectC {
public:
    mDocumentC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentC(const metaObjectC& other, int32_t ownsOverride) : metaObjectC(other, ownsOverride) {}
    ~mDocumentC() override = default;

    // ---- standard children (mDocumentC.cpp) ----------------------------------------------

    /// A view (not owning) of the "GEOMREPS" child, the document's geometry representations,
    /// appended empty as the last child when missing; nothing is created on an empty façade.
    mGeomRepresentationsC getGeomRepresentations();
    /// Whether "GEOMREPS" exists; nothing is created.
    bool hasGeomRepresentations() const;

    // ---- the name (mDocumentC_names.cpp) --------------------------------------------------

    /// The "NAME" text (the child appended empty when missing). When it is empty, or the limit
    /// is not -1 and the name has more than limit UTF-16 units, a generated name
    /// (replacementName with the limit) instead. Every caller passes -1: then only a document
    /// without name gets a generated one.
    mzComStringC getName(int32_t limit);
    /// The "SHORTNAME" text (the child appended empty when missing); *found (when given) is 1
    /// when it held a string, else 0.
    mzComStringC getShortName(int32_t* found = nullptr);
};

// ---- generated names (mDocumentC_names.cpp) ------------------------------------------------
// The limit of the generators is the given one when it is 0 or more, else 16. None of them
// fails: a missing tool or a failed call takes the next form.

/// The document's short name shortened (shortenName over the document's node) when it has one;
/// else the catalogue tool's identifier of the document's text (md5IdOfNode); else a counter
/// name as makeUniqueName makes it.
mzComStringC replacementName(mDocumentC& document, int32_t limit);
/// A name shorter than the limit comes back unchanged. A longer one keeps only the characters
/// the string service classes as letters or digits (its own classes; the local fallback
/// service accepts none), in order; when 10 or more and fewer than limit survive, that is the
/// name. Else the catalogue tool's identifier of the node's text (with a node), else "QTR_" and
/// the CRC-32 of the whole name's UTF-8 bytes in ten digits: 14 characters, also when the
/// limit is smaller.
mzComStringC shortenName(metaTreePtrT node, const mzComStringC& name, int32_t limit);
/// shortenName without node.
mzComStringC shortenPlainName(const mzComStringC& name, int32_t limit);
/// The identifier that the catalogue's tool "qtrtools.helpfu" computes ("MD5Calculate") of the
/// node's text as it would be saved (rendered from a save-ready copy, write options 1 and 0),
/// with the alphabet "abcdefghijklmnopqrstuvwxyz0123456789" and the length. The empty text for
/// a node without text (no tool is created then), when the tool cannot be made, its call fails
/// or it answers nothing. A new tool per call, on the caller's thread.
mzComStringC md5IdOfNode(metaTreePtrT node, int32_t length);
/// "QTR_" + the next value of nameCounter + "_" + the low 32 bits of the clock (seconds since
/// 1970), both in decimal. Any thread; every call gets its own counter value.
mzComStringC makeUniqueName();
/// The CRC-32 of the bytes (the checksum records' own: reflected polynomial 0xEDB88320, preset
/// and final complement); 0 for none.
uint32_t computeCrc32(const uint8_t* bytes, uint64_t count);

/// The process-wide counter of the counter names: 0 at load, incremented before each counter
/// name, never reset.
extern std::atomic<uint32_t> nameCounter;

/// The clock of the counter names: seconds since 1970-01-01 UTC.
using nameClockFn = int64_t (*)();
/// Replaces the clock (null: the C library's time again); answers the previous one (null when
/// it was the C library's). For tests, which restore it.
nameClockFn setNameClock(nameClockFn clock);
