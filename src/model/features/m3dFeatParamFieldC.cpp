// m3dFeatParamFieldC: the three values of a body feature's PARAM read and written as a unit (see
// m3dFeatParamFieldC.h).

#include "model/features/m3dFeatParamFieldC.h"

#include "model/m2d/mValueHelpers.h"

namespace {

// Every write goes through the whole record: a setter reads the triple, replaces its own entries
// and stores all three, so a malformed node is read as zeros and leaves as three numbers.
constexpr int32_t kReversed = 1;
constexpr int32_t kSymmetricEntry = 2;

} // namespace

std::array<double, 3> m3dFeatParamFieldC::getTriple() const {
    const pageMemC<double> values = getDoubleList(*this);
    if (childCount() != 3 || values.count() != 3) {
        return {0.0, 0.0, 0.0};
    }
    return {values.at(0), values.at(1), values.at(2)};
}

// The symmetric flag is tested first, so [30, 1, 1] gives 2, not 1.
int32_t m3dFeatParamFieldC::getAxisIndex() const {
    const std::array<double, 3> values = getTriple();
    if (values[kSymmetricEntry] == 1.0) {
        return 2;
    }
    return values[kReversed] == 1.0 ? 1 : 0;
}

void m3dFeatParamFieldC::setValue(double extent) {
    std::array<double, 3> values = getTriple();
    values[0] = extent;
    setTriple(values);
}

// Both flags are rewritten, so [30, 1, 0] with mode 2 becomes [30, 0, 1].
void m3dFeatParamFieldC::setAxisIndex(int32_t mode) {
    std::array<double, 3> values = getTriple();
    values[kReversed] = mode == 1 ? 1.0 : 0.0;
    values[kSymmetricEntry] = mode == 2 ? 1.0 : 0.0;
    setTriple(values);
}

void m3dFeatParamFieldC::setTriple(const std::array<double, 3>& values) {
    setDoubleList(*this, values.data(), 3);
}
