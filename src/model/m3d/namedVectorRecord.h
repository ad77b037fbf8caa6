// namedVectorRecord, a plain record of the assembly model: a text together with a three-double
// vector (a name and the point or direction it goes with), with getters that answer copies.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

/// A text and a vector, held by value. A plain value: copied and assigned member by member; no
/// identity, any thread. Built empty: an empty text and (0, 0, 0).
struct namedVectorRecord {
    mzComStringC name;
    vectorC3d<double> vector;

    /// A copy of the text.
    mzComStringC getName() const { return name; }
    /// A copy of the vector.
    vectorC3d<double> getVector() const { return vector; }
};
