// Class factories: the interface through which the remoting engine creates objects of a
// module's classes by class identity, and the registrar to which a factory lists its classes.
#pragma once

#include <cstdint>
#include <string>

#include "kivocore/mzIIDS.h"
#include "kivocore/mzIUnknown.h"

struct mzIClassFactory;

/// The engine's class registrar: a factory reports each class it can create to it.
struct mzIClassRegistrar : mzIUnknown {
    /// One class of factory; modulePath is the file of the module that holds its creator.
    virtual uint32_t registerClass(mzIClassFactory* factory, const mzIIDS* className,
                                   const std::u16string& modulePath) = 0;

protected:
    ~mzIClassRegistrar() = default;
};

/// A factory of objects identified by class identity.
struct mzIClassFactory : mzIUnknown {
    /// Creates an object of className (aggregated into outer when not null) into out;
    /// 0 when created, 1 when the class is unknown, otherwise the creator's own code.
    virtual uint32_t createInstance(mzIUnknown* outer, const mzIIDS& className,
                                    mzComCellS& out) = 0;
    /// Reports every class the factory can create to registrar; returns 0. changeCounter, when
    /// not null, is the engine's counter of registry changes.
    virtual uint32_t enumerateClasses(mzIClassRegistrar* registrar, int32_t* changeCounter) = 0;

protected:
    ~mzIClassFactory() = default;
};
