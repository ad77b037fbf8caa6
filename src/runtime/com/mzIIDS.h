// Identities of the component runtime: the comparison rules that every QueryInterface and every
// registry keyed by identity uses, the text form of a record, unique binary ids, the predefined
// records and the accessor of an interface's identity.
// The record itself (layout and constructors) is the core library's `mzIIDS`.
#pragma once

#include "runtime/com/mzComText.h"

#include "kivocore/mzIIDS.h"
#include "kivocore/mzIUnknown.h"

#include <cstdint>

// ---- comparison (mzIIDS.cpp) -------------------------------------------------------------

/// Equality as QueryInterface uses it; the requested identity goes on the left.
/// Different lengths never match; binary ids match byte for byte. For names the left operand
/// decides: a left name beginning with "mzI" must match exactly, any other left name matches
/// ignoring the case of A-Z. So "MZIUNKNOWN" == "mzIUnknown", but not the reverse.
bool operator==(const mzIIDS& left, const mzIIDS& right);

/// Ordering of registries keyed by identity: shorter length first, binary ids byte-wise,
/// names ignoring the case of A-Z (no mzI exception).
bool operator<(const mzIIDS& left, const mzIIDS& right);

/// Three-way form of operator<: -1, 0 or 1.
int compare(const mzIIDS& left, const mzIIDS& right);

/// True when id is a name equal to name ignoring the case of A-Z.
bool equalsName(const mzIIDS& id, const char* name);

// ---- text form (mzIIDS.cpp) -------------------------------------------------------------

/// Capacity a caller's buffer for toText needs: "llll:" plus 64 hex digits and the NUL.
inline constexpr uint32_t kIIDSTextCapacity = 70;

/// Writes the text form into buffer (at least kIIDSTextCapacity bytes): "0000:" and the name
/// for a name, else the length as four lowercase hex digits, ':' and two hex digits per byte.
void toText(const mzIIDS& id, char* buffer);

/// The text form as text.
mzComTextC toText(const mzIIDS& id);

/// Parses a text form (hex digits in either case) of textLength characters (stopping at a NUL)
/// into id. False, with id unchanged, when the text is not a text form: shorter than five
/// characters, no ':' fifth, a non-hex digit, too few digits, characters after the last byte,
/// or a length above 32.
bool fromText(mzIIDS& id, const char* text, uint32_t textLength);

/// The record of a text form; the empty name when the text is not one.
mzIIDS parseIIDS(const char* text);
mzIIDS parseIIDS(const mzComTextC& text);

// ---- unique ids (mzIIDS.cpp) ------------------------------------------------------------

/// Makes a fresh binary id from prefix (at most 6 characters), the process id, the calling
/// thread's id and a module-wide counter. Returns 0 with the id in out, or 1 (out untouched)
/// when the prefix is longer than 6 characters. Safe from any thread.
[[nodiscard]] uint32_t makeUniqueId(const char* prefix, mzIIDS& out);

// ---- predefined records -------------------------------------------------------------------

/// The runtime's constant identity records, all names.
namespace mzComIIDs {
// clang-format off
inline constexpr mzIIDS mzIUnknown               {"mzIUnknown"};
inline constexpr mzIIDS mzIDispatch              {"mzIDispatch"};
inline constexpr mzIIDS mzIComAppMessageIface    {"mzIComAppMessageIface"};
inline constexpr mzIIDS mzIComAppMessageIfaceExt {"mzIComAppMessageIfaceExt"};
inline constexpr mzIIDS mzIComServiceFramework   {"mzIComServiceFramework"};
inline constexpr mzIIDS mzICharsetFactory        {"mzICharsetFactory"};
inline constexpr mzIIDS MZIIDEMTPY               {"MZIIDEMTPY"};
inline constexpr mzIIDS mzIException             {"mzIException"};
inline constexpr mzIIDS mzIComEngineFactory      {"mzIComEngineFactory"};
inline constexpr mzIIDS mzIClassFactory          {"mzIClassFactory"};
inline constexpr mzIIDS mzIComRemoteApi          {"mzIComRemoteApi"};
inline constexpr mzIIDS mzIComEngine             {"mzIComEngine"};
inline constexpr mzIIDS mzIComEngineROT          {"mzIComEngineROT"};
inline constexpr mzIIDS mzIComEngineROT2         {"mzIComEngineROT2"};
inline constexpr mzIIDS mzIComObjectStub         {"mzIComObjectStub"};
inline constexpr mzIIDS mzISystemMarshaller      {"mzISystemMarshaller"};
inline constexpr mzIIDS mzIExternalConState      {"mzIExternalConState"};
inline constexpr mzIIDS mzIExternalConStateV2    {"mzIExternalConStateV2"};
inline constexpr mzIIDS mzIComSharedMemoryMgr    {"mzIComSharedMemoryMgr"};
inline constexpr mzIIDS mzIComMutexMgr           {"mzIComMutexMgr"};
inline constexpr mzIIDS mzILogService            {"mzILogService"};
inline constexpr mzIIDS mzIByteReceiver          {"mzIByteReceiver"};
inline constexpr mzIIDS mzIWCharReceiver         {"mzIWCharReceiver"};
inline constexpr mzIIDS mzIStringService         {"mzIStringService"};
inline constexpr mzIIDS mzScriptSymbolRefI       {"mzScriptSymbolRefI"};
inline constexpr mzIIDS mzIComNativePointer      {"mzIComNativePointer"};
inline constexpr mzIIDS mzIComExternalConnection {"mzIComExternalConnection"};
inline constexpr mzIIDS mzIThreadAffinity        {"mzIThreadAffinity"};
inline constexpr mzIIDS mzIThreadCreatorInfo     {"mzIThreadCreatorInfo"};
inline constexpr mzIIDS mzISystemMarshallerV5    {"mzISystemMarshallerV5"};
inline constexpr mzIIDS mzScriptSymbolTableI     {"mzScriptSymbolTableI"};
inline constexpr mzIIDS mzScriptModulI           {"mzScriptModulI"};
inline constexpr mzIIDS mzScriptCodeBagI         {"mzScriptCodeBagI"};
inline constexpr mzIIDS mzIWeakRef               {"mzIWeakRef"};
inline constexpr mzIIDS mzIWeakReferable         {"mzIWeakReferable"};
inline constexpr mzIIDS mzIPathService           {"mzIPathService"};
inline constexpr mzIIDS mzIPathService2          {"mzIPathService2"};
inline constexpr mzIIDS mzIComDispatchWrapper    {"mzIComDispatchWrapper"};
inline constexpr mzIIDS prxMetaBaseI             {"prxMetaBaseI"};
inline constexpr mzIIDS mzIResourceRegistry      {"mzIResourceRegistry"};
inline constexpr mzIIDS mzITranslationRegistry   {"mzITranslationRegistry"};
// clang-format on
} // namespace mzComIIDs

// ---- identity of an interface type -----------------------------------------------------------

/// The identity record of interface I. Each interface declares its specialisation with a
/// static member `iid` next to its own declaration (or below, for the core library's
/// interfaces); using an interface without one fails to compile.
template <class I> struct mzIIDSTraitT;

/// The predefined record of interface I (what the counted pointers ask for when they query).
template <class I> constexpr const mzIIDS& mzIIDSOf() {
    return mzIIDSTraitT<I>::iid;
}

// The core library's interfaces known to the runtime.
struct mzIClassFactory;
struct mzIByteReceiver;
struct mzIWCharReceiver;
struct mzIComEngine;
struct mzIComEngineFactory;
struct mzIComEngineROT;
struct mzIComEngineROT2;
struct mzIComRemoteApi;
struct mzIComObjectStub;
struct mzISystemMarshaller;
struct mzIExternalConState;
struct mzIExternalConStateV2;
struct mzIComMutexMgr;
struct mzIComSharedMemoryMgr;
struct mzIComServiceFramework;
struct mzILogService;
struct mzIDispatch;
struct mzScriptSymbolRefI;
struct mzISystemMarshallerV5;
struct mzIComExternalConnection;
struct mzIComNativePointer;
struct mzIThreadAffinity;
struct mzIThreadCreatorInfo;
struct mzIWeakRef;
struct mzIWeakReferable;
struct mzScriptModulI;
struct mzScriptSymbolTableI;
struct mzScriptCodeBagI;

template <> struct mzIIDSTraitT<mzIUnknown> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIUnknown;
};
template <> struct mzIIDSTraitT<mzIClassFactory> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIClassFactory;
};
template <> struct mzIIDSTraitT<mzIByteReceiver> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIByteReceiver;
};
template <> struct mzIIDSTraitT<mzIWCharReceiver> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIWCharReceiver;
};
template <> struct mzIIDSTraitT<mzIComEngine> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComEngine;
};
template <> struct mzIIDSTraitT<mzIComEngineFactory> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComEngineFactory;
};
template <> struct mzIIDSTraitT<mzIComEngineROT> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComEngineROT;
};
template <> struct mzIIDSTraitT<mzIComEngineROT2> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComEngineROT2;
};
template <> struct mzIIDSTraitT<mzIComRemoteApi> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComRemoteApi;
};
template <> struct mzIIDSTraitT<mzIComObjectStub> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComObjectStub;
};
template <> struct mzIIDSTraitT<mzISystemMarshaller> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzISystemMarshaller;
};
template <> struct mzIIDSTraitT<mzIExternalConState> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIExternalConState;
};
template <> struct mzIIDSTraitT<mzIExternalConStateV2> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIExternalConStateV2;
};
template <> struct mzIIDSTraitT<mzIComMutexMgr> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComMutexMgr;
};
template <> struct mzIIDSTraitT<mzIComSharedMemoryMgr> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComSharedMemoryMgr;
};
template <> struct mzIIDSTraitT<mzIComServiceFramework> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComServiceFramework;
};
template <> struct mzIIDSTraitT<mzILogService> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzILogService;
};
template <> struct mzIIDSTraitT<mzIDispatch> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIDispatch;
};
template <> struct mzIIDSTraitT<mzScriptSymbolRefI> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzScriptSymbolRefI;
};
template <> struct mzIIDSTraitT<mzISystemMarshallerV5> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzISystemMarshallerV5;
};
template <> struct mzIIDSTraitT<mzIComExternalConnection> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComExternalConnection;
};
template <> struct mzIIDSTraitT<mzIComNativePointer> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIComNativePointer;
};
template <> struct mzIIDSTraitT<mzIThreadAffinity> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIThreadAffinity;
};
template <> struct mzIIDSTraitT<mzIThreadCreatorInfo> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIThreadCreatorInfo;
};
template <> struct mzIIDSTraitT<mzIWeakRef> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIWeakRef;
};
template <> struct mzIIDSTraitT<mzIWeakReferable> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIWeakReferable;
};
template <> struct mzIIDSTraitT<mzScriptModulI> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzScriptModulI;
};
template <> struct mzIIDSTraitT<mzScriptSymbolTableI> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzScriptSymbolTableI;
};
template <> struct mzIIDSTraitT<mzScriptCodeBagI> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzScriptCodeBagI;
};
