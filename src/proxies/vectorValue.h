// The custom value type of vectorC3d<double>, in which points and directions travel in
// variants: its stream entries (three doubles, first to third component), its type record, the
// conversions between native points and script values, and the stub readers and writers of
// point parameters and results.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComBinaryC.h"
#include "runtime/com/mzComCustomTypeT.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/proxyMethodStubT.h"

#include <cstdint>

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

/// The type's id, registering its record on first use (once, also when threads race); 0 while
/// the variant service cannot register it.
uint32_t vectorTypeId();
/// The script form of a point or direction: a variant holding the object by which the variant
/// service presents the value, reached through its call-by-name interface. A variant holding no
/// object when the service presents none; never throws.
mzComVariantC vectorToVariant(const vectorC3d<double>& value);
/// A variant holding the bare custom value (no presenting object).
mzComVariantC vectorToCustomVariant(const vectorC3d<double>& value);
/// Reads the point out of a script value: an object is first replaced by its default value
/// (again while that is an object), then the custom value is copied into out. The variant
/// service's status, 0 when read; out is untouched otherwise.
uint32_t readVectorFromVariant(const mzComVariantC& variant, vectorC3d<double>& out);
/// The same, leniently: (0, 0, 0) for a value that holds no point; never an error.
vectorC3d<double> variantToVector(const mzComVariantC& variant);

} // namespace KivoCadProxies

/// A point or direction parameter: variantToVector of the argument, never refused (a value that
/// is no point gives (0, 0, 0)); its signature names a variant.
template <> struct proxyArgT<vec3d> {
    using signatureType = mzComVariantC;
    static vec3d read(proxyAutoParaListC& list, int32_t i, bool /*relaxed*/) {
        return KivoCadProxies::variantToVector(list.at(i).m_value);
    }
};

/// A point or direction result: vectorToVariant of it.
template <> struct proxyResultT<vec3d> {
    using signatureType = mzComVariantC;
    static void store(proxyAutoTypeCastC& holder, const vec3d& value) {
        holder.m_value = KivoCadProxies::vectorToVariant(value);
    }
};
