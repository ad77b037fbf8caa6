// A class module of the test plug-in, made by a static object of the test plug-in, so that a
// test sees where the start walk of the loaded module calls class modules.

#include "runtime/com/mzComClassModule.h"
#include "runtime/com/mzLogChannel.h"

namespace {

// Registers no factory: only its place in the walks matters, which it traces.
class testClassModuleC final : public mzComClassModule {
public:
    void registerClasses() override {}
    uint32_t serverInit() override {
        MZ_LOG_TRACE("test class module start");
        return mzComClassModule::serverInit();
    }
    uint32_t serverDone() override {
        MZ_LOG_TRACE("test class module stop");
        return mzComClassModule::serverDone();
    }
};

const testClassModuleC g_testClassModule;

} // namespace
