// A class module of the test plug-in, made by a static object of the test plug-in, so that a
// test sees where the start walk of the loaded module calls class modules.

#include "runtime/com/mzComClassModule.h"

namespace {

// Registers no factory: only its place in the walks matters.
class testClassModuleC final : public mzComClassModule {
public:
    void registerClasses() override {}
};

const testClassModuleC g_testClassModule;

} // namespace
