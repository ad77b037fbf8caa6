// The custom value type of vectorC3d<double>, in which points and directions travel in
// variants: its stream entries (three doubles, first to third component) and its type record.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComBinaryC.h"
#include "runtime/com/mzComCustomTypeT.h"

namespace KivoCadProxies {

/// Writes the three components in order; the stream's state after the writes.
bool writeVectorValue(const vectorC3d<double>& value, mzComDataStreamC& stream);
/// Overwrites the components with the next three doubles of the stream; the stream's state
/// after the three reads (false for a stream that ended early or is damaged; the components
/// then hold what the stream service stored). Consecutive reads take three doubles each.
bool readVectorValue(vectorC3d<double>* value, mzComDataStreamC& stream);

/// The same on a stream the variant service owns (the entries of the type record).
bool writeVectorValue(const vectorC3d<double>& value, mzDataStreamHandle stream);
bool readVectorValue(vectorC3d<double>* value, mzDataStreamHandle stream);

/// The stream entries of the type record.
struct vectorValueStreamS {
    static bool read(void* value, mzDataStreamHandle stream);
    static bool write(const void* value, mzDataStreamHandle stream);
};

/// The type (record, registration on first use, variant access) of vectorC3d<double>.
using vectorValueTypeT = mzComCustomTypeT<vectorC3d<double>, vectorValueStreamS>;

} // namespace KivoCadProxies
