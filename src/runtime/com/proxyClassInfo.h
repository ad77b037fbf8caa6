// Class records of script classes: proxyClassInfo (name, parents, method table, alias,
// creator) and proxyMethodEntry (one row of a method table), the call kinds and flags of rows,
// and the helpers from which a script class builds its record once on first use.
#pragma once

#include "runtime/com/mzIIDS.h"

#include <cstdint>
#include <typeinfo>

class proxyAutoParaListC;
class proxyAutoTypeCastC;
class proxyObjectC;

// ---- call kinds and row flags ---------------------------------------------------------------

/// Call kinds a row serves (any combination); only these bits take part in resolution.
inline constexpr uint32_t kProxyCall = 1; // method call
inline constexpr uint32_t kProxyGet = 2;  // property get
inline constexpr uint32_t kProxyPut = 4;  // property put
inline constexpr uint32_t kProxyCallKinds = 0xF;
/// A marshalled call of the row does not make its caller wait.
inline constexpr uint32_t kProxyNoWait = 0x4000;
/// The row runs on any thread, without marshalling and without the owner lock.
inline constexpr uint32_t kProxyAnyThread = 0x8000;

/// Class flag: all creations through the class factory share one object per alias.
inline constexpr uint32_t kProxySingleInstance = 1;

// ---- the record types -----------------------------------------------------------------------

/// The signature list of a stub: type descriptors ended by null, the result type first, then
/// the parameter types; each descriptor is the run-time type of a pointer to the type.
using proxySignature = const std::type_info* const*;

/// A method stub: with object null it only stores its signature list into *signature
/// (describe mode); otherwise it stores it, reads and converts the arguments it needs from the
/// list, calls the native method on object and then stores the result in the holder's value
/// (a method without result empties it); the holder may come with an earlier value.
/// Throws proxyAutoTypeCastExceptionC when the arguments do not fit; relaxed is false in the
/// first (strict) pass of method resolution and true in the second (converting) one. object is
/// what the declaring record's cast function made of the proxyObjectC.
using proxyStubFn = void (*)(void* object, proxyAutoParaListC& arguments,
                             proxyAutoTypeCastC& result, proxySignature* signature, bool relaxed);

/// The cast of a record: takes the object's proxyObjectC part (as void*) and answers the
/// pointer the record's stubs receive. Every class of this library uses identityCast.
using proxyCastFn = void* (*)(void* object);

/// A creator: a new object of the class, with no reference taken for the caller.
using proxyCreatorFn = proxyObjectC* (*)();

/// One row of a method table: the name scripts call (the empty text: the object's default
/// member), the kinds and flags it serves, its argument count (-1: any number) and its stub.
/// A table ends with a row whose name and stub are null. Several rows may share a name.
struct proxyMethodEntry {
    const char* m_name;
    uint32_t m_kind;
    int32_t m_argumentCount;
    proxyStubFn m_stub;
};

/// The record of one script class, in static storage, constant once built. m_parents is a
/// null-ended array of the direct base classes in declaration order (or null); the relation
/// is acyclic. m_methods is never null (an empty table holds only the end row). The class
/// factory creates classes only through their alias (matched ignoring case).
struct proxyClassInfo {
    const char* m_className;
    proxyCastFn m_cast;
    const proxyClassInfo* const* m_parents;
    const proxyMethodEntry* m_methods;
    const char* m_alias;
    uint32_t m_flags;
    proxyCreatorFn m_creator;
};

/// True for the row that ends a method table.
inline bool isEndRow(const proxyMethodEntry& row) {
    return row.m_stub == nullptr;
}

// ---- building a record ------------------------------------------------------------------------
// A script class X (derived from proxyObjectC or another script class P) gives itself
//     static const proxyClassInfo* staticClassInfo();     // the record, built on first use
//     const proxyClassInfo* classInfo() const override { return staticClassInfo(); }
// and builds its record in its .cpp with a method table of one row per method
// (proxyMethodStubT.h):
//     const proxyClassInfo* X::staticClassInfo() {
//         static const proxyMethodEntry kMethods[] = {
//             proxyMethod<&X::name>("GetName", kProxyCall | kProxyGet),
//             proxyMethodEnd(),
//         };
//         static const proxyClassInfo record =
//             proxyClassRecord("X", proxyParents<P>(), kMethods);
//         return &record;
//     }
// and registers it with one static `proxyAutoRegisterT<X>` (proxyAutoRegisterT.h).

/// The null-ended parent array {P::staticClassInfo()..., null}, built once (thread-safe).
template <class... P> const proxyClassInfo* const* proxyParents() {
    static const proxyClassInfo* const parents[] = {P::staticClassInfo()..., nullptr};
    return parents;
}

/// The record fields in their order, with the identity cast.
proxyClassInfo proxyClassRecord(const char* className, const proxyClassInfo* const* parents,
                                const proxyMethodEntry* methods, const char* alias = nullptr,
                                uint32_t flags = 0, proxyCreatorFn creator = nullptr);

/// The creator of class X: `new X` (no reference taken).
template <class X> proxyObjectC* proxyCreatorOf() {
    return new X;
}

/// The interface identity of class X: a name record of its alias, or of its class name when
/// it has none; made once on first request.
template <class X> const mzIIDS& proxyClassIdentity() {
    static const mzIIDS identity(X::staticClassInfo()->m_alias != nullptr
                                     ? X::staticClassInfo()->m_alias
                                     : X::staticClassInfo()->m_className);
    return identity;
}
