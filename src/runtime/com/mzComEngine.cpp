// Remoting engine access. The engine is bound through the core library; until that binding
// exists in this module, every operation answers as it does when the core library offers no
// engine: 1, with nothing registered.
#include "runtime/com/mzComEngine.h"

uint32_t registerClassFactory(mzIUnknown* /*factory*/, int32_t* /*cookie*/) {
    return 1;
}

uint32_t revokeClassFactory(int32_t /*cookie*/) {
    return 1;
}

uint32_t marshallerRegisterFirst(const mzIIDS* /*key*/, const mzIIDS* /*value*/, void* /*module*/) {
    return 1;
}

uint32_t marshallerRegisterSecond(const mzIIDS* /*key*/, const mzIIDS* /*value*/,
                                  void* /*module*/) {
    return 1;
}
