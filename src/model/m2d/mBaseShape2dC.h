// mBaseShape2dC, the base of every planar curve: the family base through which the nine shape
// operations of a shape node reach the class registered for its keyword, with the family's
// defaults, and the sampling step rule that every sampled shape follows.
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <atomic>
#include <cstdint>

/// A list of sampled points, in order (pages of 8 points, so appending never moves a point).
using mPointList2dT = pageMemC<vec2d>;

/// A 2D shape node of any kind. Owns bit and copy rule as metaObjectC.
///
/// The nine operations are virtual. On a plain mBaseShape2dC view each one looks up the class
/// registered for the node's keyword in the family "mBaseShape2dC", binds the calling thread's
/// prototype of that class to the node (not owning) for the call and answers what the
/// prototype's version answers; the prototype is bound back to what it viewed before, also when
/// the call throws. Without a class for the keyword (or a node without a name), and on the
/// prototype itself (a class that keeps the base version), the family default applies; each
/// operation's comment gives it. Shapes report no errors: a missing child reads as 0 (and is
/// appended empty, as every read of the model does), a view without node reads (0, 0).
/// One thread at a time uses one view; dispatch from several threads at once is safe (each
/// thread has its own prototypes) and so is a dispatch nested in a dispatched call.
class mBaseShape2dC : public metaObjectC {
public:
    static constexpr const char kFamilyName[] = "mBaseShape2dC";
    /// The registry index of the family (looked up once per process).
    static int32_t familyIndex(const char* familyName) {
        return metaObjectFamilyIndex(s_familyIndex, familyName);
    }

    /// The sampling step that 0 stands for: 5 degrees in radians.
    static constexpr double kDefaultStep = 0.08726646259971647;
    /// The most points one sampling makes: a step below 2π / kMaxSamples is raised to it, and a
    /// sampling over more than a turn stops there.
    static constexpr int32_t kMaxSamples = 1048576;
    static constexpr double kPi = 3.141592653589793;
    static constexpr double kTwoPi = 6.283185307179586;

    /// The angle step a sampling uses for the step asked: kDefaultStep for 0, and also for a
    /// negative or non-finite step (which would never end or sample nothing); a positive step
    /// below 2π / kMaxSamples is raised to it, so no sampling exhausts memory.
    static double samplingStep(double step);

    mBaseShape2dC() = default;
    /// Views (owns 0) or owns the node.
    mBaseShape2dC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// The copy rule, with an owns override (-1 keeps what the copy produced).
    mBaseShape2dC(const mBaseShape2dC& source, int32_t ownsOverride = -1)
        : metaObjectVirtualDataBaseC(source, ownsOverride), metaObjectC(source, ownsOverride) {}
    mBaseShape2dC& operator=(const mBaseShape2dC& source) = default;
    ~mBaseShape2dC() override = default;

    // ---- the nine operations (mBaseShape2dC.cpp), in the family's order --------------------
    /// The curve length. Default 0.0.
    virtual double getLength();
    /// The bounding box, min and max per coordinate; 1 when a box was produced. Default: the
    /// box of the points appendPoints gives with step 0; 0 (outputs unwritten) without points.
    virtual int32_t getBoundingBox(vec2d* min, vec2d* max);
    /// Moves the shape by the matrix (a point maps as the row vector (x, y, 1) times it).
    /// Default: nothing changes, 0.
    virtual int32_t transform(const mat3x3d& matrix);
    /// Empties the list, then samples the shape into it with the angle step in radians (see
    /// samplingStep); answers the number of points. Default: the list is not touched, 0.
    virtual int32_t appendPoints(mPointList2dT& points, double step);
    /// Scales the shape about the origin. Default: nothing changes, 1.
    virtual int32_t scale(double factor);
    /// Writes the shape as lines, arcs and circles into the target container, after its
    /// children; answers how many shape nodes it wrote. Default: the points appendPoints gives
    /// with the step, fitted as an interpolated curve with the tolerance
    /// (mBaseIntCrv2dC::fitLinesAndArcs); fewer than two points write nothing and answer 0.
    virtual int32_t convertToLinesAndArcs(double step, double tolerance, metaObjectC& target);
    /// The start and end point; 1 when both were produced. Default: the first and last point
    /// appendPoints gives with step 0; 0 (outputs unwritten) with fewer than 2 points.
    virtual int32_t getStartEnd(vec2d* start, vec2d* end);
    /// Gives the shape new end points. Default: nothing changes, 0.
    virtual int32_t setStartEnd(const vec2d& start, const vec2d& end);
    /// Runs the shape the other way. Default: nothing changes, 0.
    virtual int32_t reverse();

    /// The first "POINT" child (appended empty when missing) as a 2D point, (0, 0) unless it
    /// holds exactly two numbers: the point of a point shape, the centre of a circle or an
    /// ellipse.
    void getPoint(vec2d* point);

protected:
    /// The box of the points appendPoints gives with step 0 (a virtual call); 0 without points.
    int32_t boxOfSamples(vec2d* min, vec2d* max);
    /// The default of convertToLinesAndArcs: the points appendPoints gives with the step (a
    /// virtual call) copied into a temporary owned "ICRV2D" and fitted into the target.
    int32_t convertSamples(double step, double tolerance, metaObjectC& target);
    /// The samples again with the step halved (a virtual call of appendPoints) until their
    /// polyline stands for the curve within an eighth of the tolerance or gets no finer; the
    /// samples themselves when they already do.
    mPointList2dT finerSamples(double step, double tolerance, const mPointList2dT& samples);
    /// The number of the first child with the key (appended empty when missing); 0 without one.
    double readDouble(const char* key);
    /// Writes the number into the first child with the key (appended when missing).
    void writeDouble(const char* key, double value);

private:
    static inline std::atomic<int32_t> s_familyIndex{-1};
};

/// The calling thread's prototype of the class registered for the keyword in the family
/// "mBaseShape2dC"; null when none is. Valid until the registry's next server stop.
mBaseShape2dC* findShapePrototype(const mzComStringC& keyword);
