// Whether a drilling can become one NX hole feature (see m3dFeatDrillingC.h).
#include "model/m3d/m3dAnnotationSetThreadC.h"
#include "model/m3d/m3dFeatDrillingC.h"

namespace {

enum drillingCodeE : int32_t {
    kCountersink = 1,
    kEndCountersink = 2,
    kCounterbore = 4,
    kEndCounterbore = 8,
    kThreads = 16,
    kConic = 32,
};

int32_t presence(bool present, double value, int32_t bit) {
    return present && value > m3dFeatDrillingC::kPresentValue ? bit : 0;
}

} // namespace

bool m3dFeatDrillingC::isTrueDrilling() {
    int32_t code = 0;
    code += presence(hasCountersinkDepth(), hasCountersinkDepth() ? getCountersinkDepth() : 0.0,
                     kCountersink);
    code += presence(hasEndCountersinkDepth(),
                     hasEndCountersinkDepth() ? getEndCountersinkDepth() : 0.0, kEndCountersink);
    code += presence(hasCounterboreDepth(), hasCounterboreDepth() ? getCounterboreDepth() : 0.0,
                     kCounterbore);
    code += presence(hasEndCounterboreDepth(),
                     hasEndCounterboreDepth() ? getEndCounterboreDepth() : 0.0, kEndCounterbore);
    if (getThreadAnnotationSet().count() > 0) {
        code += kThreads;
    }
    code += kConic * getConic();
    const bool bothCounterbores = (code & kCounterbore) != 0 && (code & kEndCounterbore) != 0;
    return code <= kConic && !bothCounterbores;
}
