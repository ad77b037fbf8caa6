// The stream entries of the vector value type.

#include "proxies/vectorValue.h"

namespace KivoCadProxies {

bool writeVectorValue(const vectorC3d<double>& value, mzDataStreamHandle stream) {
    for (const double* component : {&value.x, &value.y, &value.z}) {
        (void)mzComDataStreamC::writeDouble(stream, component);
    }
    return mzComDataStreamC::isGood(stream);
}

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

bool vectorValueStreamS::read(void* value, mzDataStreamHandle stream) {
    return readVectorValue(static_cast<vectorC3d<double>*>(value), stream);
}

bool vectorValueStreamS::write(const void* value, mzDataStreamHandle stream) {
    return writeVectorValue(*static_cast<const vectorC3d<double>*>(value), stream);
}

} // namespace KivoCadProxies
