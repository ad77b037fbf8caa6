// The class module: a server-state observer that, while the remoting server runs, registers a
// module's class factories and its class registrations with the engine.
#pragma once

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIClassFactory.h"

#include <cstdint>
#include <memory>

class mzComClassModulePrivate;

/// A function that makes one class-factory object (with one reference in the pointer).
using mzComFactoryMakerT = mzComPtrT<mzIClassFactory> (*)();

/// Base of a module's class registrations (observer priority 10000). At server start the
/// concrete module's registerClasses runs first and fills the lists; then every factory is
/// registered with the engine and every pair handed to the engine's marshaller. At server stop
/// the factory registrations are revoked and the lists emptied, so registerClasses fills them
/// again at the next start. Runs on the thread that drives the server-state walks.
/// Destroying the module unlinks it without revoking anything.
class mzComClassModule : public mzComServerStateEventC {
public:
    mzComClassModule();
    ~mzComClassModule() override;
    mzComClassModule(const mzComClassModule&) = delete;
    mzComClassModule& operator=(const mzComClassModule&) = delete;

    /// Registers what registerClasses listed; registrations the engine refuses (or an engine
    /// that is not available) are skipped without a report. Returns 0.
    uint32_t serverInit() override;
    /// Revokes the factory registrations and empties the lists and pair registries. Returns 0.
    uint32_t serverDone() override;

    /// The concrete module's own step, called first by serverInit: adds its factory makers
    /// and pairs.
    virtual void registerClasses() = 0;

    /// Appends a factory maker.
    void addFactoryMaker(mzComFactoryMakerT maker);
    /// Adds a pair to the first (second) registry unless its key is already present.
    void addFirstPair(const mzIIDS& key, const mzIIDS& value);
    void addSecondPair(const mzIIDS& key, const mzIIDS& value);

private:
    std::unique_ptr<mzComClassModulePrivate> m_private;
};
