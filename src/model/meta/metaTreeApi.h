// Access to the meta tree service: the two getters that bind the service library KivoMetaApi
// on first use, and one thin wrapper per tree operation that hides the out-parameter and the
// case of a service that could not be bound.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"

#include "metatree/IMetaTreeApi.h"

#include <atomic>
#include <cstdint>

/// Binds the service when it is not bound yet: asks the binder for "getIMetaTreeApi" of the
/// library "KivoMetaApi" and calls it with the service cell. When the library or the symbol is
/// missing, the binder shows the fatal start-up message "Error Load Service:getIMetaTreeApi"
/// (once per process) and the answer is null; the next call tries again. Once bound, the
/// service stays for the life of the process. Any thread may call; concurrent first calls
/// bind once (under the binder's lock).
IMetaTreeApi* loadMetaTreeApi();

/// The cached copy of the service pointer, filled by loadMetaTreeApi.
extern std::atomic<IMetaTreeApi*> g_metaTreeApiCache;

/// The service: one load and test of the cached copy, loadMetaTreeApi when it is null. Null
/// when the service cannot be bound; every caller must be ready for that.
inline IMetaTreeApi* getMetaTreeApi() {
    IMetaTreeApi* api = g_metaTreeApiCache.load(std::memory_order_acquire);
    return api != nullptr ? api : loadMetaTreeApi();
}

/// The calling thread's last error of a load, parse, save or rendering of the tree service:
/// 1-based line and column in the text (0 when the error has no place in it), and the message
/// (empty: no error). A plain value.
struct metaTreeLastErrorC {
    uint32_t line = 0;
    uint32_t column = 0;
    mzComStringC message;
};

/// One wrapper per operation of the tree service (see metatree/IMetaTreeApi.h for what each
/// does). Each answers 0, false or the empty text when the service is not bound or the
/// operation fails; setters and linking operations answer whether the service did the change.
/// Made nodes are free nodes owned by the caller. Threads: as the tree service allows.
namespace metaApi {

int32_t getStamp();

// Text in and out.
metaTreePtrT loadFile(const mzComStringC& path);
metaTreePtrT parseText(const mzComStringC& text);
int32_t saveFile(metaTreePtrT node, const mzComStringC& path, uint32_t mode, int32_t flag);
mzComStringC writeText(metaTreePtrT node, uint32_t mode, int32_t flag);
/// Appends the rendering to text.
bool renderText(metaTreePtrT node, mzComStringC& text, uint32_t mode, int32_t flag);
/// Appends the node's own token text to text.
bool writeTokenText(metaTreePtrT node, mzComStringC& text);
metaTreeLastErrorC lastError();

// Making and releasing nodes.
metaTreePtrT copyNode(metaTreePtrT node);
metaTreePtrT newNameToken(const mzComStringC& tag);
metaTreePtrT newIntToken(int32_t value);
metaTreePtrT newDoubleToken(double value);
metaTreePtrT newStringToken(const mzComStringC& text);
metaTreePtrT newVariantToken();
metaTreePtrT newNamedNode(const mzComStringC& tag);
metaTreePtrT cloneTree(metaTreePtrT node);
metaTreePtrT cloneTreeAlt(metaTreePtrT node);
void releaseNode(metaTreePtrT node);

// Kinds and values.
bool isNameNode(metaTreePtrT node);
bool isString(metaTreePtrT node);
bool isNumber(metaTreePtrT node);
bool isVariant(metaTreePtrT node);
mzComStringC getTag(metaTreePtrT node);
mzComStringC getString(metaTreePtrT node);
double getDouble(metaTreePtrT node);
uint32_t getLocation(metaTreePtrT node);
uint64_t getIdentity(metaTreePtrT node);
int32_t getNumber(metaTreePtrT node);
bool setTag(metaTreePtrT node, const mzComStringC& tag);
bool setInt(metaTreePtrT node, int32_t value);
bool setDouble(metaTreePtrT node, double value);
bool setString(metaTreePtrT node, const mzComStringC& text);
bool copyContent(metaTreePtrT target, metaTreePtrT source);
/// The value of a variant token as a new variant; the empty variant for another node.
mzComVariantC getVariant(metaTreePtrT node);
/// Replaces a variant token's value; the service's code (1 without service or for another
/// node). A tree holds no arrays, objects or custom values: such a value is stored as the empty
/// variant, with a warning in the log.
uint32_t setVariant(metaTreePtrT node, const mzComVariantC& value);

// Comparing and searching.
int32_t compareTrees(metaTreePtrT first, metaTreePtrT second, uint32_t mode);
int32_t compareNodes(metaTreePtrT first, metaTreePtrT second, uint32_t caseMode);
metaTreePtrT findMatching(metaTreePtrT start, metaTreePtrT pattern, uint32_t mode);

// Navigation.
metaTreePtrT getParent(metaTreePtrT node);
metaTreePtrT getNext(metaTreePtrT node);
metaTreePtrT getPrevious(metaTreePtrT node);
metaTreePtrT getFirstChild(metaTreePtrT node);
metaTreePtrT getFirstOfChain(metaTreePtrT node);
int32_t countChain(metaTreePtrT node);
metaTreePtrT getSiblingAt(metaTreePtrT node, uint32_t index);

// Linking and unlinking.
metaTreePtrT insertCopy(metaTreePtrT target, metaTreePtrT source, uint32_t flag);
metaTreePtrT detach(metaTreePtrT node);
bool removeChildren(metaTreePtrT node);
bool prependChild(metaTreePtrT node, metaTreePtrT parent);
bool appendSibling(metaTreePtrT node, metaTreePtrT after);
bool insertAfter(metaTreePtrT node, metaTreePtrT after);
bool insertBefore(metaTreePtrT node, metaTreePtrT before);
bool appendChildren(metaTreePtrT first, metaTreePtrT parent);
metaTreePtrT createNamedChild(metaTreePtrT parent, const mzComStringC& tag, int32_t position);

} // namespace metaApi
