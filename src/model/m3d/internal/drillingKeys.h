// The keys of a drilling's node and the small readers and writers over them that the drilling's
// accessors and its geometry operations share.
#pragma once

#include "model/m3d/m3dFeatDrillingC.h"

#include "model/meta/metaObjStrC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

namespace drillingKeys {

inline constexpr char kDepth[] = "DEPTH";
inline constexpr char kDiameter[] = "DIAMETER";
inline constexpr char kCounterboreDepth[] = "COUNTERBOREDEPTH";
inline constexpr char kCounterboreDiameter[] = "COUNTERBOREDIAMETER";
inline constexpr char kCountersinkDepth[] = "COUNTERSINKDEPTH";
inline constexpr char kCountersinkAngle[] = "COUNTERSINKANGLE";
inline constexpr char kEndCounterboreDepth[] = "ENDCOUNTERBOREDEPTH";
inline constexpr char kEndCounterboreDiameter[] = "ENDCOUNTERBOREDIAMETER";
inline constexpr char kEndCountersinkDepth[] = "ENDCOUNTERSINKDEPTH";
inline constexpr char kEndCountersinkAngle[] = "ENDCOUNTERSINKANGLE";
inline constexpr char kInverted[] = "INVERTED";
inline constexpr char kSinkAngle[] = "SINKANGLE";
inline constexpr char kConic[] = "CONIC";
inline constexpr char kConeAngle[] = "CONEANGLE";

/// The optional lengths, in the order scale and transform multiply those that exist.
inline constexpr const char* kOptionalLengths[] = {
    kCounterboreDepth,    kCounterboreDiameter, kCountersinkDepth,
    kEndCountersinkDepth, kEndCounterboreDepth, kEndCounterboreDiameter,
};

/// The start and end values that a reversal exchanges, pair by pair in this order.
struct swappedPairS {
    const char* m_start;
    const char* m_end;
};
inline constexpr swappedPairS kReversedPairs[] = {
    {kCounterboreDepth, kEndCounterboreDepth},
    {kCounterboreDiameter, kEndCounterboreDiameter},
    {kCountersinkDepth, kEndCountersinkDepth},
    {kCountersinkAngle, kEndCountersinkAngle},
};

/// The number under the key (appended when missing); 0 when it holds none or on an empty façade.
inline double readDouble(m3dFeatDrillingC& self, const char* key) {
    if (!self.hasNode()) {
        return 0.0;
    }
    int32_t found = 0;
    const double value = metaObjDoubleC(self.childByName(key), 0).getDouble(&found);
    return found != 0 ? value : 0.0;
}

inline void writeDouble(m3dFeatDrillingC& self, const char* key, double value) {
    if (self.hasNode()) {
        metaObjDoubleC(self.childByName(key), 0).setDouble(value);
    }
}

inline int32_t readInt(m3dFeatDrillingC& self, const char* key) {
    if (!self.hasNode()) {
        return 0;
    }
    int32_t found = 0;
    const int32_t value = metaObjIntC(self.childByName(key), 0).getInt(&found);
    return found != 0 ? value : 0;
}

inline void writeInt(m3dFeatDrillingC& self, const char* key, int32_t value) {
    if (self.hasNode()) {
        metaObjIntC(self.childByName(key), 0).setInt(value);
    }
}

/// Whether the key's child exists; creates nothing.
inline bool hasKey(const m3dFeatDrillingC& self, const char* key) {
    return self.hasChildNamed(mzComStringC(key, -1)) != 0;
}

/// The point child of the class's keyword as that point class (a view; empty on an empty façade).
template <class Point> Point pointFacade(m3dFeatDrillingC& self) {
    return Point(self.hasNode() ? self.childByKey(Point::keyword()) : 0, 0);
}

} // namespace drillingKeys
