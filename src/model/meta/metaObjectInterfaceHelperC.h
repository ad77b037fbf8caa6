// The per-class side of the model-class registry: the keyword a registered class gives, the
// helper class of one (class, conversion base) pair with its per-thread prototypes, and the
// registration rows that put a helper's factory in a family when the registry is built.
#pragma once

#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"

#include "runtime/base/mzTlsGlobal.h"
#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <memory>
#include <type_traits>

/// The helper of the concrete class Derived whose prototypes are handed out through Base:
/// Base picks the metaObjectC part meant when Derived holds several (the family's caller
/// converts that part back to the family class). One helper class per (Derived, Base) pair;
/// the registry makes one helper per registration row. Each helper owns a per-thread slot whose
/// values are the threads' prototypes (heap Derived, default-constructed on the thread's first
/// request, deleted with the slot or with the thread). Registered by a row beside the class
/// (VORMNX_MODEL_CLASS_ROW below).
template <class Derived, class Base>
class metaObjectInterfaceHelperC final : public metaObjectInterfaceHlpC {
    static_assert(std::is_base_of_v<Base, Derived>, "the conversion base is a base of the class");
    static_assert(std::is_default_constructible_v<Derived>, "prototypes are made empty");
    static_assert(metaObjectClassKeyword<Derived> != nullptr, "a registered class has a keyword");

public:
    /// Allocates the prototype slot.
    metaObjectInterfaceHelperC() : m_prototypeSlot(tlsSlotAlloc(&deletePrototype)) {}
    /// Releases the slot, which deletes every thread's prototype.
    ~metaObjectInterfaceHelperC() override { tlsSlotRelease(m_prototypeSlot); }

    metaObjectC* prototype() override;
    mzComStringC keyword() override { return mzComStringC(metaObjectClassKeyword<Derived>, -1); }

    /// The factory of this helper class.
    static metaObjectInterfaceHlpC* create() { return new metaObjectInterfaceHelperC(); }

    /// Appends create to the factories of Family (a base of Derived with kFamilyName and
    /// familyIndex) in the process registry at once; true when appended. For registrations made
    /// by hand (tests); the module's own classes register through their rows.
    template <class Family> static bool registerHelper() {
        static_assert(std::is_base_of_v<Family, Derived>, "a class registers in a base's family");
        const int32_t familyIndex = Family::familyIndex(Family::kFamilyName);
        return metaObjectInterfaceHlpGlbC::instance()->registerInterfaceHelper(familyIndex,
                                                                               &create);
    }

private:
    static void deletePrototype(uint64_t value) { delete reinterpret_cast<Derived*>(value); }

    int32_t m_prototypeSlot;
};

template <class Derived, class Base>
metaObjectC* metaObjectInterfaceHelperC<Derived, Base>::prototype() {
    uint64_t cell = *tlsSlotValue(m_prototypeSlot);
    if (cell == 0) {
        auto made = std::make_unique<Derived>();
        // Fetched again: the cell's address is valid only until the thread's next slot access.
        uint64_t* stored = tlsSlotValue(m_prototypeSlot);
        cell = reinterpret_cast<uint64_t>(made.get());
        *stored = cell;
        (void)made.release();
    }
    Derived* prototype = reinterpret_cast<Derived*>(cell);
    return static_cast<metaObjectC*>(static_cast<Base*>(prototype));
}

/// The row of the helper of Derived converting through Base, in the family of Family.
template <class Derived, class Base, class Family>
consteval metaObjectClassRowS metaObjectClassRowOf() {
    static_assert(std::is_base_of_v<Family, Derived>, "a class registers in a base's family");
    return {Family::kFamilyName, metaObjectClassKeyword<Derived>,
            &metaObjectInterfaceHelperC<Derived, Base>::create};
}

/// Defines the registration row `name` of the helper <Derived, Base> in Family's family, at
/// namespace scope in the class's source file:
///
///     VORMNX_MODEL_CLASS_ROW(kAsDocument, m3dAsmC, m3dGeomOpBaseC, m3dDocumentC);
#define VORMNX_MODEL_CLASS_ROW(name, Derived, Base, Family)                                        \
    constinit const metaObjectClassRowS name = metaObjectClassRowOf<Derived, Base, Family>();      \
    [[gnu::used,                                                                                   \
      gnu::section("vormnx_model_class_rows")]] constinit const metaObjectClassRowS* const         \
        name##InSection = &name
