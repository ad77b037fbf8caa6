// The default class factory: creates a module's classes by class identity, either from a
// registered creator function or by handing out an object registered for the class.
#pragma once

#include "runtime/com/mzComBaseC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComText.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIClassFactory.h"

#include <cstdint>
#include <memory>

class mzComDefaultClassFactoryPrivate;

/// A creator: makes a new object for factory (aggregated into outer when not null) into out;
/// returns 0 when created, otherwise its own code, which the factory passes on.
using mzComCreatorFunctionT = uint32_t (*)(mzComBaseC* factory, mzIUnknown* outer, mzComCellS& out);

/// A class factory with two registries keyed by class identity (names compared ignoring
/// case): existing objects and creator functions. A registered object wins over a creator.
/// Reference counted like every mzComBaseC; its registries are guarded by its own lock, and
/// creators are called outside it, so a creator may call back into the factory. Any thread.
class mzComDefaultClassFactory : public mzComBaseC, public mzIClassFactory {
public:
    mzComDefaultClassFactory();
    ~mzComDefaultClassFactory() override;

    /// Empties out; answers "mzIClassFactory" with the factory part, else as mzComBaseC does.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;
    uint32_t AddRef() override { return mzComBaseC::AddRef(); }
    uint32_t Release() override { return mzComBaseC::Release(); }

    /// A registered object for className: its mzIUnknown into out (out emptied for a
    /// registered null), 0. Else a creator's result. Else 1 with out untouched.
    uint32_t createInstance(mzIUnknown* outer, const mzIIDS& className, mzComCellS& out) override;
    /// Reports each class with a creator, in class order, with the path of the module that
    /// holds its creator; returns 0. The change counter is not used.
    uint32_t enumerateClasses(mzIClassRegistrar* registrar, int32_t* changeCounter) override;

    /// Adds a creator unless className already has one (the first stays).
    void registerCreator(const mzIIDS& className, mzComCreatorFunctionT creator);
    /// Adds an object (held with one reference) unless className already has one.
    void registerObject(const mzIIDS& className, const mzComPtrT<mzIUnknown>& object);

private:
    std::unique_ptr<mzComDefaultClassFactoryPrivate> m_private;
};

/// The file path of the module that contains codeAddress; empty when it lies in no module.
mzComTextC modulePathOf(const void* codeAddress);
