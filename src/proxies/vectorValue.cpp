// The stream entries of the vector value type and the conversions between points and script
// values.

#include "proxies/vectorValue.h"

#include "proxies/internal/customValues.h"

namespace KivoCadProxies {

// Puts out x, y, z in the order readVectorValue takes them back; changing one side alone would
// swap components.
bool writeVectorValue(const vectorC3d<double>& value, mzDataStreamHandle stream) {
    for (const double* component : {&value.x, &value.y, &value.z}) {
        (void)mzComDataStreamC::writeDouble(stream, component);
    }
    // Single write results are dropped; the stream's state after the third component decides the
    // answer.
    return mzComDataStreamC::isGood(stream);
}

// Fills value in place without rollback, so after false it may hold new and old components mixed.
bool readVectorValue(vectorC3d<double>* value, mzDataStreamHandle stream) {
    for (double* component : {&value->x, &value->y, &value->z}) {
        (void)mzComDataStreamC::readDouble(stream, component);
    }
    return mzComDataStreamC::isGood(stream);
}

bool writeVectorValue(const vectorC3d<double>& value, mzComDataStreamC& stream) {
    return writeVectorValue(value, stream.handle());
}

bool readVectorValue(vectorC3d<double>* value, mzComDataStreamC& stream) {
    return readVectorValue(value, stream.handle());
}

// The untyped pointer must address a vectorC3d<double>, here and in write, since the cast checks
// nothing.
bool vectorValueStreamS::read(void* value, mzDataStreamHandle stream) {
    return readVectorValue(static_cast<vectorC3d<double>*>(value), stream);
}

bool vectorValueStreamS::write(const void* value, mzDataStreamHandle stream) {
    return writeVectorValue(*static_cast<const vectorC3d<double>*>(value), stream);
}

uint32_t vectorTypeId() {
    return vectorValueTypeT::typeId();
}

mzComVariantC vectorToVariant(const vectorC3d<double>& value) {
    return presentedValue(vectorToCustomVariant(value));
}

// Tags the value with the type id that readVectorFromVariant asks for, so both must keep using
// vectorTypeId.
mzComVariantC vectorToCustomVariant(const vectorC3d<double>& value) {
    return mzComVariantC::fromCustom(vectorTypeId(), &value);
}

uint32_t readVectorFromVariant(const mzComVariantC& variant, vectorC3d<double>& out) {
    return readCustomValue(variant, vectorTypeId(), &out);
}

// A variant without a point and one holding the origin give equal results; callers needing the
// difference use readVectorFromVariant's status.
vectorC3d<double> variantToVector(const mzComVariantC& variant) {
    vectorC3d<double> value;
    (void)readVectorFromVariant(variant, value); // a value that holds no point stays (0, 0, 0)
    return value;
}

} // namespace KivoCadProxies
