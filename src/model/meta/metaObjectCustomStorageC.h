// Custom-storage records: nodes whose file form differs from their form in memory, converted
// by the after-load pass when a tree is loaded and by the before-save pass, which writes a
// converted copy, when a tree is saved or rendered. The record classes register their tags in
// the family "metaObjectCustomStorageC".
#pragma once

#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include <atomic>
#include <cstdint>

/// The base of the record classes and the holder of the passes' walks. Each of its six
/// operations receives the root of the tree being processed and works on the record its façade
/// views; the base versions dispatch by the node's tag in the family (0, or null for
/// onSaveCopy, when the tag has no class or the class does not override the operation).
/// A record is in file form from parsing until its onLoad ran, in memory form afterwards.
/// The passes run on the calling thread with that thread's prototypes; one tree must not be
/// changed by another thread meanwhile.
class metaObjectCustomStorageC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "metaObjectCustomStorageC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    metaObjectCustomStorageC() = default;
    metaObjectCustomStorageC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    ~metaObjectCustomStorageC() override = default;

    // ---- the record operations, in slot order ----------------------------------------------
    /// After-load pass, second walk: the record's conversion to memory form.
    virtual int32_t onLoad(metaTreePtrT root);
    /// Before-save pass, copy walk: the node that stands for this record (with its children)
    /// in the copy to be saved, a free node the pass then owns; 0 for an ordinary copy.
    virtual metaTreePtrT onSaveCopy(metaTreePtrT root);
    /// Before-save pass, first walk, on the tree being saved.
    virtual int32_t onSaveBegin(metaTreePtrT root);
    /// Before-save pass, last walk, on the copy.
    virtual int32_t onSaveEnd(metaTreePtrT root);
    /// After-load pass, first walk.
    virtual int32_t onLoadBegin(metaTreePtrT root);
    /// After-load pass, last walk.
    virtual int32_t onLoadEnd(metaTreePtrT root);

    // ---- the passes -------------------------------------------------------------------------
    /// 1 when the start node or a node below it, or (noSiblings 0) a node of the chain that
    /// follows it or below those, is a record of a registered class; else 0.
    static int32_t hasCustomStorage(metaTreePtrT start, int32_t noSiblings);
    /// When the root's chain (only the root with noSiblings set) holds records: the walks of
    /// onLoadBegin, onLoad and onLoadEnd over it, with the root as context. Reports nothing.
    static void afterLoadPass(metaTreePtrT root, int32_t noSiblings);
    /// When the chain holds records: the walk of onSaveBegin over it, then a copy of it in
    /// which each record stands as its onSaveCopy made it, then the walk of onSaveEnd over the
    /// copy; answers the copy, a free chain the caller saves and then releases. 0 (no copy,
    /// no walk) when there is no record: the caller saves the tree itself. The tree is changed
    /// only by what onSaveBegin does. When a node cannot be copied or a replacement cannot be
    /// linked into the copy, the pass fails: it logs what could not be written, answers 0 and
    /// sets *failed (when given), and no copy is left.
    static metaTreePtrT beforeSavePass(metaTreePtrT root, int32_t noSiblings,
                                       bool* failed = nullptr);

    // ---- the walks (the holder is the façade they run on) ----------------------------------
    using recordOperationT = int32_t (metaObjectCustomStorageC::*)(metaTreePtrT root);
    /// Calls the operation on every record of the chain from start (only start with noSiblings
    /// set) and below, children before their parent, siblings in order, each on the calling
    /// thread's prototype of its class bound to the record (unless that prototype is this
    /// holder); answers the sum of the results.
    int32_t recordWalk(recordOperationT operation, metaTreePtrT root, metaTreePtrT start,
                       int32_t noSiblings);
    /// The copy of the chain from start (only start with noSiblings set): each node copied
    /// alone with its children's chain copied below it, except that a record whose onSaveCopy
    /// answers a node is represented by exactly that node, without its own children. Answers
    /// the first node of the copied chain, 0 when nothing was copied. A node that cannot be
    /// copied or linked fails the walk: it is logged, *failed set and 0 answered, no copy left.
    metaTreePtrT copyWalk(metaTreePtrT root, metaTreePtrT start, int32_t noSiblings,
                          bool* failed = nullptr);

    /// True when the node is a name node whose tag has a record class in the family.
    static bool isCustomStorageRecord(metaTreePtrT node);
    /// The prototype of the record class of the node's tag, held for one use; an empty lease
    /// for a node that is no name node or whose tag is not registered.
    static metaObjectPrototypeLeaseC customStorageOf(metaTreePtrT node);

private:
    // The record's replacement in the copy, or 0 for an ordinary copy.
    metaTreePtrT replacementOf(metaTreePtrT node, metaTreePtrT root);

    static inline std::atomic<int32_t> s_familyIndex{-1};
};
