// The custom value type of matrixC4x4<double>, in which placements travel in variants: sixteen
// doubles, element (r, c) at 4r + c (rows 0 to 2 the X, Y and Z axes, row 3 the origin), its
// type record, the conversions between native matrices and script values, and the stub readers
// and writers of matrix parameters and results. Interactive placement uses the same type.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComBinaryC.h"
#include "runtime/com/mzComCustomTypeT.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/proxyMethodStubT.h"

#include <cstdint>

namespace KivoCadProxies {

/// Writes the sixteen elements, 0 to 15; the stream's state after the writes.
bool writeMatrixValue(const matrixC4x4<double>& value, mzDataStreamHandle stream);
/// Reads sixteen elements, 0 to 15; the stream's state after the reads. A stream that ends
/// early answers false and leaves the value as it was.
bool readMatrixValue(matrixC4x4<double>* value, mzDataStreamHandle stream);

/// The stream entries of the type record, and the value it creates without a source: the
/// identity.
struct matrixValueStreamS {
    static bool read(void* value, mzDataStreamHandle stream);
    static bool write(const void* value, mzDataStreamHandle stream);
    static matrixC4x4<double> defaultValue() { return matrixC4x4<double>::identity(); }
};

/// The matrix value type: its record (id 0 until registered, size 128), registered with the
/// variant service on first use, once, also when threads race.
using matrixValueType = mzComCustomTypeT<matrixC4x4<double>, matrixValueStreamS>;

/// The script form of a matrix: a variant holding the object by which the variant service
/// presents it (a variant holding no object when it presents none); never throws.
mzComVariantC matrixToVariant(const matrixC4x4<double>& value);
/// The matrix behind a script value (an object replaced by its default value first); the zero
/// matrix for a value that holds none; never an error.
matrixC4x4<double> variantToMatrix(const mzComVariantC& variant);

} // namespace KivoCadProxies

/// A matrix parameter: variantToMatrix of the argument, never refused; its signature names a
/// variant.
template <> struct proxyArgT<mat4x4d> {
    using signatureType = mzComVariantC;
    static mat4x4d read(proxyAutoParaListC& list, int32_t i, bool /*relaxed*/) {
        return KivoCadProxies::variantToMatrix(list.at(i).m_value);
    }
};

/// A matrix result: matrixToVariant of it.
template <> struct proxyResultT<mat4x4d> {
    using signatureType = mzComVariantC;
    static void store(proxyAutoTypeCastC& holder, const mat4x4d& value) {
        holder.m_value = KivoCadProxies::matrixToVariant(value);
    }
};
