// metaObjectRefC, the object reference record "MOREF": a pointer from one node of a tree to
// another that survives saving and loading, with mRefTargetPtrC, the payload that carries it.
// Registered as a custom-storage record.
#pragma once

#include "model/meta/metaObjBinDataC.h"
#include "model/meta/metaObjectCustomStorageC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

#include <cstdint>

/// The payload of a reference record, its child "REFTRGPTR" (code 0): in memory the target's
/// 8-byte node identity, in a file the target's 4-byte position (both little-endian; 0 for
/// none). Owns bit and copy rule as metaObjectC.
class mRefTargetPtrC : public metaObjBinDataC {
public:
    mRefTargetPtrC() = default;
    mRefTargetPtrC(metaTreePtrT node, int32_t owns) : metaObjBinDataC(node, owns) {}
};

/// A reference record façade (owns bit and copy rule as metaObjectC). Default-constructed it
/// views no node; the registry's prototypes are made that way. The after-load pass turns the
/// stored positions of a loaded tree into identities (onLoad); the before-save pass writes a
/// copy of each record holding its target's position instead (onSaveCopy) and never changes
/// the identity in memory. Positions count the nodes of the tree being saved or loaded in
/// document order from 1 (metaNodePositionIndexC); each thread keeps its own index and the
/// root it was made for. No operation reports an error: a target that cannot be found is
/// null (position 0, identity 0). One thread at a time uses one façade.
class metaObjectRefC : public metaObjectCustomStorageC {
public:
    metaObjectRefC() = default;
    metaObjectRefC(metaTreePtrT node, int32_t owns) : metaObjectCustomStorageC(node, owns) {}
    ~metaObjectRefC() override = default;

    /// The node whose identity the payload holds, looked for from the record outward up to
    /// 1000 levels each way; null when the payload is no 8-byte identity or no node has it.
    /// Creates an empty "REFTRGPTR" when there is none.
    metaTreePtrT getTarget();
    /// The same with the caller's depth limits (the lower one taken as -|lowerLimit|).
    metaTreePtrT getTarget(int32_t lowerLimit, int32_t upperLimit);
    /// The target as getTarget finds it, read without creating anything: null when there is no
    /// "REFTRGPTR" or it holds no 8-byte identity; the record stays as it was.
    metaTreePtrT findTarget() const;
    /// Stores the node's identity (0 for null) as the 8-byte payload.
    void setTarget(metaTreePtrT target);
    /// The payload read as a little-endian integer of up to 4 bytes (the file form); 0 when it
    /// is empty, unreadable or longer.
    int32_t getStoredPosition();
    /// Stores the position as the 4-byte payload.
    void setStoredPosition(int32_t position);
    /// A façade (not owning) over the "REFTRGPTR" child, appended empty when missing; an empty
    /// façade for an empty record façade.
    mRefTargetPtrC targetPayload();

    // ---- the record operations (see metaObjectCustomStorageC) -----------------------------
    /// Turns the stored position into the identity of the node at that position of the loaded
    /// tree (0 when there is none). 1.
    int32_t onLoad(metaTreePtrT root) override;
    /// A copy of the record (with its children) whose payload holds the position of the
    /// target in the tree being saved (0 when the target is not in it); the record itself is
    /// unchanged. 0 for an empty façade.
    metaTreePtrT onSaveCopy(metaTreePtrT root) override;
    /// Forgets this thread's index, so that the pass numbers its tree afresh; and rewrites a
    /// payload that is missing or no 8-byte identity as identity 0, so that the tree saved has
    /// exactly the nodes the positions count. 1.
    int32_t onSaveBegin(metaTreePtrT root) override;
    /// Forgets this thread's index. 1.
    int32_t onLoadBegin(metaTreePtrT root) override;

private:
    // The identity the payload holds; false when it is no 8-byte payload.
    bool storedIdentity(uint64_t* identity);
};

template <> inline constexpr const char* metaObjectClassKeyword<metaObjectRefC> = "MOREF";
