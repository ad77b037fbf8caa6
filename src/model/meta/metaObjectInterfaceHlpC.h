// The interface helper of one registered model class: what the model-class registry asks of it
// (the calling thread's prototype façade and the class keyword), the factory that makes it, the
// keyword a registered class gives and the registration rows of the module.
#pragma once

#include "runtime/com/mzComStringC.h"

class metaObjectC;

/// The registry's view of one model class registered in a family (made by the class's factory,
/// owned and deleted by the registry). The prototype answered belongs to the calling thread; the
/// helper creates it on the thread's first request and keeps it until the helper is deleted.
class metaObjectInterfaceHlpC {
public:
    metaObjectInterfaceHlpC() = default;
    metaObjectInterfaceHlpC(const metaObjectInterfaceHlpC&) = delete;
    metaObjectInterfaceHlpC& operator=(const metaObjectInterfaceHlpC&) = delete;
    virtual ~metaObjectInterfaceHlpC() = default;

    /// The calling thread's prototype façade of the class, as the metaObjectC part that the
    /// helper's conversion selects; never another thread's object. Throws what allocating the
    /// prototype throws (the next call tries again).
    virtual metaObjectC* prototype() = 0;
    /// The class keyword (the tag of the nodes the class stands for), as a new text.
    virtual mzComStringC keyword() = 0;
};

/// The factory of one helper class: a new helper that the caller owns.
using metaObjectInterfaceFactoryT = metaObjectInterfaceHlpC* (*)();

/// The keyword of a registered model class (8-bit text): the tag of the nodes it stands for.
/// Given once, in the class's header right after the class, by specialising it:
///
///     template <> inline constexpr const char* metaObjectClassKeyword<m3dAsmC> = "ASSEMBLY";
///
/// A class without a keyword cannot be registered (its helper does not compile).
template <class Derived> inline constexpr const char* metaObjectClassKeyword = nullptr;

/// One registration row of the module: the factory of a helper class and the family it is
/// registered in. Rows are constant data, placed beside their class by VORMNX_MODEL_CLASS_ROW,
/// whose pointers the linker gathers into one section of the module (an array without gaps,
/// each entry 8 bytes); nothing runs for them at load.
/// The process registry takes in every row of its module when it is built (ordered by family
/// name, then keyword), so each row is registered before any lookup can run.
struct metaObjectClassRowS {
    const char* m_family;
    const char* m_keyword;
    metaObjectInterfaceFactoryT m_factory;
};

/// The pointers to the rows of the module in which this is called, in the order the linker
/// placed them.
const metaObjectClassRowS* const* metaObjectClassRowsBegin();
const metaObjectClassRowS* const* metaObjectClassRowsEnd();
