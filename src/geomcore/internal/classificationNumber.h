// A number from a classification entry, as the builders read simulation and property values.
#pragma once

#include "model/doc/mDocClassifyIdInfoC.h"

/// The entry's variable of that name read as a number; absent or not a number gives 0.
inline double classificationNumber(mDocClassifyIdInfoC& entry, const char* name) {
    return entry.getVariableValue(mzComStringC(name), mzComStringC("0")).toDouble(nullptr);
}
