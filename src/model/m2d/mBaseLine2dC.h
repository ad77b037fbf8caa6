// mBaseLine2dC, the straight line ("LINE"), whose start and end are its first two POINT children.
#pragma once

#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// A straight line; its shape part and its point list view one node. "POINT" 0 (among the POINT
/// children) is the start, "POINT" 1 the end; reading or writing either first appends empty POINT
/// children until it exists, so a line read once has two. Other children are left alone. Owns
/// bit and copy rule as metaObjectC; default-constructed it views no node and owns none, as the
/// registry makes its prototypes.
class mBaseLine2dC : public mBaseShape2dC, public metaObjListPoint2dContainerC {
public:
    mBaseLine2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseLine2dC(metaTreePtrT node, int32_t owns)
        : mBaseShape2dC(node, owns), metaObjListPoint2dContainerC(node, owns) {}
    /// A new free "LINE" node, owned when owns is set.
    explicit mBaseLine2dC(int32_t owns);
    /// The copy rule, with an owns override (-1 keeps what the copy produced).
    mBaseLine2dC(const mBaseLine2dC& source, int32_t ownsOverride = -1)
        : metaObjectVirtualDataBaseC(source, ownsOverride), mBaseShape2dC(source, ownsOverride),
          metaObjListPoint2dContainerC(static_cast<const mBaseShape2dC&>(source), ownsOverride) {}
    mBaseLine2dC& operator=(const mBaseLine2dC& source);
    ~mBaseLine2dC() override = default;

    static mzComStringC getClassName() { return mzComStringC("LINE"); }

    /// The distance from start to end.
    double getLength() override;
    /// Per coordinate the smaller and the larger of start and end; 1.
    int32_t getBoundingBox(vec2d* min, vec2d* max) override;
    /// Start and end times the matrix; 1.
    int32_t transform(const mat3x3d& matrix) override;
    /// Start, end; 2.
    int32_t appendPoints(mPointList2dT& points, double step) override;
    /// Every number of "POINT" 0, then of "POINT" 1, times the factor; 1.
    int32_t scale(double factor) override;
    /// Start and end; 1.
    int32_t getStartEnd(vec2d* start, vec2d* end) override;
    /// Writes start into "POINT" 0 and end into "POINT" 1, two numbers each; 1.
    int32_t setStartEnd(const vec2d& start, const vec2d& end) override;
    /// Swaps start and end; 1.
    int32_t reverse() override;

    /// Views (not owning) of "POINT" 0 and "POINT" 1.
    mObjPoint2dC getStartPointFacade();
    mObjPoint2dC getEndPointFacade();
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseLine2dC> = "LINE";
