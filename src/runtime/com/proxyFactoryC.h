// The proxy factory: the process-wide registry of the class records of script classes (by
// class name and by alias, with every class's ancestors), creation of classes that have a
// creator, and the class factory through which the remoting engine creates aliased classes.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/proxyClassInfo.h"

#include "runtime/base/mzSingletonT.h"

#include <cstdint>

class proxyFactoryCPrivate;

/// Visits registered class records (proxyFactoryC::forEachClass).
class proxyClassVisitorC {
public:
    virtual ~proxyClassVisitorC() = default;
    virtual void visitClass(const proxyClassInfo* record) = 0;
};

/// The registry of script classes. Built on first use (normally by the first registrar at
/// server start); destroyed by the process clean-up at unload (priority -18000), after which a
/// new use builds a new, empty factory. Its class factory is registered with the remoting
/// engine while the server runs (observer priority 100); at server stop the single instances
/// are dropped and the registration revoked, while the records stay registered.
///
/// Any thread: registrations take the factory's lock exclusively, lookups share it; creators
/// run outside it. Class names compare exactly, aliases ignoring case (lower-cased once per
/// lookup). Nothing is logged; unknown names give null or false.
class proxyFactoryC : public mzSingletonT<proxyFactoryC, -18000> {
public:
    proxyFactoryC(const proxyFactoryC&) = delete;
    proxyFactoryC& operator=(const proxyFactoryC&) = delete;

    /// Registers record and, recursively, its parents; a later record of a class name replaces
    /// an earlier one, a second registration of one record changes nothing. Every record
    /// registered adds 1 to the engine's change counter once the engine has handed it over.
    void registerClass(const proxyClassInfo* record);

    /// The class whose alias is name ignoring case, else the class named exactly name.
    const proxyClassInfo* findClass(const mzComStringC& name) const;
    const proxyClassInfo* findClassByAlias(const mzComStringC& alias) const;
    /// True with the class name in *out when alias is known; false with *out untouched.
    bool classNameOfAlias(const mzComStringC& alias, mzComStringC* out) const;
    bool hasClass(const mzComStringC& name) const;
    /// True when findClass finds a class with a creator.
    bool canCreate(const mzComStringC& name) const;
    /// A new object of the class findClass finds (no reference taken; single instances are not
    /// shared here); null when it is missing or has no creator.
    proxyObjectC* createByName(const mzComStringC& name) const;
    /// True when baseName is a direct or indirect base class of className (a class is not its
    /// own base); both compare exactly.
    bool isDerivedFrom(const mzComStringC& className, const mzComStringC& baseName) const;
    /// Calls the visitor with every registered record in class-name order, without the
    /// factory's lock held.
    void forEachClass(proxyClassVisitorC& visitor) const;

private:
    friend mzSingletonT<proxyFactoryC, -18000>;
    proxyFactoryC();
    ~proxyFactoryC();

    proxyFactoryCPrivate* m_private; // owned through its own reference count
};
