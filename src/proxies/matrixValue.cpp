// The stream entries of the matrix value type and the conversions between matrices and script
// values.

#include "proxies/matrixValue.h"

#include "proxies/internal/customValues.h"

namespace KivoCadProxies {

namespace {

constexpr int32_t kElements = 16;

double* elements(matrixC4x4<double>* value) {
    return &value->m[0][0];
}

} // namespace

bool writeMatrixValue(const matrixC4x4<double>& value, mzDataStreamHandle stream) {
    const double* element = &value.m[0][0];
    for (int32_t i = 0; i < kElements; ++i) {
        (void)mzComDataStreamC::writeDouble(stream, element + i);
    }
    return mzComDataStreamC::isGood(stream);
}

bool readMatrixValue(matrixC4x4<double>* value, mzDataStreamHandle stream) {
    // Read into a scratch copy, so that a short stream changes nothing.
    matrixC4x4<double> read;
    for (int32_t i = 0; i < kElements; ++i) {
        (void)mzComDataStreamC::readDouble(stream, elements(&read) + i);
    }
    if (!mzComDataStreamC::isGood(stream)) {
        return false;
    }
    *value = read;
    return true;
}

bool matrixValueStreamS::read(void* value, mzDataStreamHandle stream) {
    return readMatrixValue(static_cast<matrixC4x4<double>*>(value), stream);
}

bool matrixValueStreamS::write(const void* value, mzDataStreamHandle stream) {
    return writeMatrixValue(*static_cast<const matrixC4x4<double>*>(value), stream);
}

mzComVariantC matrixToVariant(const matrixC4x4<double>& value) {
    return presentedValue(mzComVariantC::fromCustom(matrixValueType::typeId(), &value));
}

matrixC4x4<double> variantToMatrix(const mzComVariantC& variant) {
    matrixC4x4<double> value;                                          // all zero
    (void)readCustomValue(variant, matrixValueType::typeId(), &value); // none: stays zero
    return value;
}

} // namespace KivoCadProxies
