// mBaseIntCrv2dC, the interpolated 2D curve ("ICRV2D"): an ordered list of POINT children, and
// the fit that turns such a point list into lines, arcs and full circles.
#pragma once

#include "model/m2d/mBaseIntCrvC.h"
#include "model/m2d/mBaseShape2dC.h"

#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// An interpolated 2D curve; its shape part and its curve part view one node. Its "POINT"
/// children are the curve's points in order (one not holding exactly two numbers counts as
/// (0, 0)); children with other keywords are ignored. Length, new end points and reversal keep
/// the family defaults. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
///
/// Member groups: mBaseIntCrv2dC.cpp holds construction and the shape operations,
/// mBaseIntCrv2dC_fit.cpp the fit.
class mBaseIntCrv2dC : public mBaseShape2dC, public mBaseIntCrvC {
public:
    mBaseIntCrv2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseIntCrv2dC(metaTreePtrT node, int32_t owns)
        : mBaseShape2dC(node, owns), mBaseIntCrvC(node, owns) {}
    /// The copy rule, with an owns override (-1 keeps what the copy produced).
    mBaseIntCrv2dC(const mBaseIntCrv2dC& source, int32_t ownsOverride = -1)
        : metaObjectVirtualDataBaseC(source, ownsOverride), mBaseShape2dC(source, ownsOverride),
          mBaseIntCrvC(static_cast<const mBaseShape2dC&>(source), ownsOverride) {}
    mBaseIntCrv2dC& operator=(const mBaseIntCrv2dC& source);
    ~mBaseIntCrv2dC() override = default;

    static mzComStringC getClassName() { return mzComStringC("ICRV2D"); }
    /// A view over a new free "ICRV2D" node without children, owning it when owns is set.
    static mBaseIntCrv2dC createIntCrv2d(int32_t owns);

    // ---- shape operations (mBaseIntCrv2dC.cpp) -------------------------------------------
    /// The smallest and largest x and y of the points; 0 (outputs unwritten) without points.
    int32_t getBoundingBox(vec2d* min, vec2d* max) override;
    /// Every point times the matrix (transformPointList2d); 1.
    int32_t transform(const mat3x3d& matrix) override;
    /// Empties the list, then copies the points in order; the step is not used. Answers their
    /// number.
    int32_t appendPoints(mPointList2dT& points, double step) override;
    /// Every number of every point times the factor (scalePointList2d); 1.
    int32_t scale(double factor) override;
    /// fitLinesAndArcs of the curve itself with the tolerance; the step is not used.
    int32_t convertToLinesAndArcs(double step, double tolerance, metaObjectC& target) override;

    /// A view (not owning) of the curve's node as its list of "POINT" children.
    metaObjListPoint2dContainerC getPointList() const;
    /// False with fewer than two "POINT" children; else true when the first and the last agree
    /// within 1e-8 in x and in y. Creates nothing.
    bool isClosed2d() const;

    // ---- the fit (mBaseIntCrv2dC_fit.cpp) --------------------------------------------------
    /// Writes the curve as "LINE" (start, end), "ARC" (start, the point that followed it on the
    /// curve, end) and "CIRCLE" (centre "POINT", radius "RAD") nodes into the output list, in
    /// curve order after whatever the list held: the first as its last child, each further one
    /// directly after the one before. Runs of points that keep within the tolerance of one
    /// circle become an arc, or a circle when the run comes back to its start point (within
    /// 1e-8); points that follow a closed circle go on from its closing point. Consecutive steps
    /// in one direction (their unit directions' dot product above 1 - tolerance / 100) merge into
    /// one line while at least four points remain. Answers how many nodes it wrote: 0 for a view
    /// without node, an output list without node and a curve of fewer than two points. The tree
    /// of the curve is not changed. Linear in the number of points.
    int32_t fitLinesAndArcs(double tolerance, metaObjectC& output);
};

template <> inline constexpr const char* metaObjectClassKeyword<mBaseIntCrv2dC> = "ICRV2D";
