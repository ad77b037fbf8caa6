// The modelling side of parts: the collections of BasePart and Part, part modelling preferences,
// mass measurement and the session's update manager.
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Expression.h"
#include "NXOpen/FacetedBody.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Layer/LayerManager.h"
#include "NXOpen/MeasureManager.h"
#include "NXOpen/NXColor.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Section.h"
#include "NXOpen/Session.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/Unit.h"
#include "NXOpen/Update.h"
#include "NXOpen/ViewCollection.h"
#include "NXOpen/WCS.h"
#include "assembly/constraintSolver.h"
#include "geom/featureEngine.h"
#include "geom/topologyQueries.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

#include <algorithm>
#include <array>
#include <string>

using namespace nxstandin;

namespace NXOpen {

// Holds the collections a part needs for modelling as one block, so that BasePart can keep a
// single pointer and build them together. Each is given the tag of the same part.
struct BasePart::modelingC {
    explicit modelingC(tag_t part)
        : features(part), points(part), directions(part), axes(part), planes(part), xforms(part),
          csys(part), curves(part), sketches(part), sections(part), rules(part), collectors(part),
          preferences(part), wcs(part), colors(part), layers(part) {}

    Features::FeatureCollection features;
    PointCollection points;
    DirectionCollection directions;
    AxisCollection axes;
    PlaneCollection planes;
    XformCollection xforms;
    CoordinateSystemCollection csys;
    CurveCollection curves;
    SketchCollection sketches;
    SectionCollection sections;
    NXOpen::ScRuleFactory rules;
    ScCollectorCollection collectors;
    Preferences::PartPreferences preferences;
    NXOpen::WCS wcs;
    ColorManager colors;
    Layer::LayerManager layers;
};

// Expressions and units are made with the part, while the modelling collections wait for their
// first use.
BasePart::BasePart(tag_t tag)
    : NXObject(tag), m_expressions(std::make_unique<ExpressionCollection>(tag)),
      m_units(std::make_unique<NXOpen::UnitCollection>(tag)) {}

// Defined here and not in the header because destroying m_modeling needs the complete modelingC,
// which only this file has.
BasePart::~BasePart() = default;

// The collections are made on first use: most parts of a session never model.
#define NX_PART_COLLECTION(Type, method, member)                                                   \
    Type* BasePart::method() {                                                                     \
        if (!m_modeling) {                                                                         \
            m_modeling = std::make_unique<modelingC>(Tag());                                       \
        }                                                                                          \
        return &m_modeling->member;                                                                \
    }

// The first call of any of these sixteen methods builds the whole block, and later calls only
// return the address of a member. The part keeps ownership, so the pointers are good as long as
// the part object is and must not be deleted.
NX_PART_COLLECTION(Features::FeatureCollection, Features, features)
NX_PART_COLLECTION(PointCollection, Points, points)
NX_PART_COLLECTION(DirectionCollection, Directions, directions)
NX_PART_COLLECTION(AxisCollection, Axes, axes)
NX_PART_COLLECTION(PlaneCollection, Planes, planes)
NX_PART_COLLECTION(XformCollection, Xforms, xforms)
NX_PART_COLLECTION(CoordinateSystemCollection, CoordinateSystems, csys)
NX_PART_COLLECTION(CurveCollection, Curves, curves)
NX_PART_COLLECTION(SketchCollection, Sketches, sketches)
NX_PART_COLLECTION(SectionCollection, Sections, sections)
NX_PART_COLLECTION(NXOpen::ScRuleFactory, ScRuleFactory, rules)
NX_PART_COLLECTION(ScCollectorCollection, ScCollectors, collectors)
NX_PART_COLLECTION(Preferences::PartPreferences, Preferences, preferences)
NX_PART_COLLECTION(NXOpen::WCS, WCS, wcs)
NX_PART_COLLECTION(ColorManager, Colors, colors)
NX_PART_COLLECTION(Layer::LayerManager, Layers, layers)
#undef NX_PART_COLLECTION

Features::BaseFeatureCollection* BasePart::BaseFeatures() {
    // The same object as Features returns, seen through its base type, so this too builds the
    // block on first use.
    return Features();
}

// Bodies and the measure manager are made in the constructor, so their getters can return the
// pointer without a check.
Part::Part(tag_t tag)
    : BasePart(tag), m_bodies(std::make_unique<BodyCollection>(tag)),
      m_measure(std::make_unique<NXOpen::MeasureManager>(tag)) {}

Part::~Part() = default;

BodyCollection* Part::Bodies() {
    return m_bodies.get();
}

NXOpen::MeasureManager* Part::MeasureManager() {
    return m_measure.get();
}

namespace Preferences {} // namespace Preferences

Preferences::SessionPreferences* Session::Preferences() {
    // One object shared by all callers, made on the first call. Callers must not delete it.
    static NXOpen::Preferences::SessionPreferences preferences;
    return &preferences;
}

namespace Preferences {

bool SessionSketch::CreateInferredConstraints() const {
    // The sketch preferences are kept in the session, not in this object or a part, so a change
    // made through one SessionSketch is seen through every other.
    return openCall("SessionSketch::CreateInferredConstraints", [](sessionC& session) {
        return session.sketchPreferences.inferredConstraints;
    });
}

void SessionSketch::SetCreateInferredConstraints(bool create) {
    openCall("SessionSketch::SetCreateInferredConstraints",
             [&](sessionC& session) { session.sketchPreferences.inferredConstraints = create; });
}

bool SessionSketch::ContinuousAutoDimensioning() const {
    return openCall("SessionSketch::ContinuousAutoDimensioning", [](sessionC& session) {
        return session.sketchPreferences.continuousAutoDimensioning;
    });
}

void SessionSketch::SetContinuousAutoDimensioning(bool on) {
    openCall("SessionSketch::SetContinuousAutoDimensioning",
             [&](sessionC& session) { session.sketchPreferences.continuousAutoDimensioning = on; });
}

int SessionSketch::DimensionLabel() const {
    return openCall("SessionSketch::DimensionLabel",
                    [](sessionC& session) { return session.sketchPreferences.dimensionLabel; });
}

void SessionSketch::SetDimensionLabel(int label) {
    openCall("SessionSketch::SetDimensionLabel",
             [&](sessionC& session) { session.sketchPreferences.dimensionLabel = label; });
}

bool PartModeling::OptimizeCurve() const {
    // The setting is read from the part by tag on each call, so the preferences object holds no
    // copy that could go stale.
    return openCall("PartModeling::OptimizeCurve",
                    [&](sessionC& session) { return session.part(m_part).optimizeCurve; });
}

void PartModeling::SetOptimizeCurve(bool optimize) {
    openCall("PartModeling::SetOptimizeCurve",
             [&](sessionC& session) { session.part(m_part).optimizeCurve = optimize; });
}

double PartModeling::DistanceToleranceData() const {
    return openCall("PartModeling::DistanceToleranceData", [&](sessionC& session) {
        // The tolerance belongs to the part's state, whereas the curve setting above sits on the
        // part entry itself.
        return session.part(m_part).state->distanceTolerance;
    });
}

void PartModeling::SetDistanceToleranceData(double tolerance) {
    openCall("PartModeling::SetDistanceToleranceData", [&](sessionC& session) {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values; tolerance <= 0.0 would let NaN through.
        if (!(tolerance > 0.0)) {
            fail(NX_ERR_INVALID_ARGUMENT, "tolerance " + std::to_string(tolerance));
        }
        // Reached only with a valid tolerance, so a refused value never asks for the part to be
        // edited.
        session.editPart(m_part).distanceTolerance = tolerance;
    });
}

} // namespace Preferences

namespace {

// A unit a mass measure answers in: what it measures and how many millimetres (squared, cubed)
// or kilograms one of it is.
struct measureUnitC {
    // The order matters: answerUnits uses the values as indexes into an array of three, with Area
    // 0, Volume 1 and Mass 2, and NewMassProperties reads that array by the same numbers. Length
    // is 3, outside the array, so it must stay last and must not be used as an index.
    enum class quantityE { Area, Volume, Mass, Length };
    const char* name;
    quantityE quantity;
    double base;
};

// clang-format off
const measureUnitC kMeasureUnits[] = {
    {"SquareMilliMeter", measureUnitC::quantityE::Area,   1.0},
    {"SquareCentiMeter", measureUnitC::quantityE::Area,   100.0},
    {"SquareMeter",      measureUnitC::quantityE::Area,   1e6},
    {"SquareInch",       measureUnitC::quantityE::Area,   25.4 * 25.4},
    {"CubicMilliMeter",  measureUnitC::quantityE::Volume, 1.0},
    {"CubicCentiMeter",  measureUnitC::quantityE::Volume, 1000.0},
    {"CubicMeter",       measureUnitC::quantityE::Volume, 1e9},
    {"CubicInch",        measureUnitC::quantityE::Volume, 25.4 * 25.4 * 25.4},
    {"KiloGram",         measureUnitC::quantityE::Mass,   1.0},
    {"Gram",             measureUnitC::quantityE::Mass,   0.001},
    {"PoundMass",        measureUnitC::quantityE::Mass,   0.45359237},
    {"MilliMeter",       measureUnitC::quantityE::Length, 1.0},
    {"CentiMeter",       measureUnitC::quantityE::Length, 10.0},
    {"Meter",            measureUnitC::quantityE::Length, 1000.0},
    {"Inch",             measureUnitC::quantityE::Length, 25.4},
    {"Foot",             measureUnitC::quantityE::Length, 304.8},
};
// clang-format on

const measureUnitC& measureUnit(const std::string& name) {
    for (const measureUnitC& unit : kMeasureUnits) {
        // The names must match exactly, including case.
        if (name == unit.name) {
            return unit;
        }
    }
    // No return follows, so this function relies on fail not coming back.
    fail(NX_ERR_UNKNOWN_UNIT, "a mass measure does not answer in " + name);
}

// Area, volume and mass units of the answer: the part's own (mm^2, mm^3, kg in a metric part,
// in^2, in^3, lbm in an inch part) unless the caller names others.
std::array<double, 3> answerUnits(const sessionC& session, tag_t part,
                                  const std::vector<Unit*>& units) {
    const bool inch = session.part(part).state->units == UF_PART_ENGLISH;
    // An inch part starts with 645.16 mm^2, 16387.064 mm^3 and 0.45359237 kg per unit. A metric
    // part starts with ones, as its answer units are the base units themselves.
    std::array<double, 3> base =
        inch ? std::array<double, 3>{25.4 * 25.4, 25.4 * 25.4 * 25.4, 0.45359237}
             : std::array<double, 3>{1.0, 1.0, 1.0};
    // The order of the given units does not matter, as each finds its own slot by quantity; of two
    // for the same quantity the later one wins. Null entries are skipped. An inch part given only
    // Gram ends with 645.16, 16387.064 and 0.001, so area and volume stay in inches.
    for (const Unit* unit : units) {
        if (!unit) {
            continue;
        }
        const measureUnitC& given = measureUnit(unit->TypeName().str());
        // Length units are accepted, but the answer has no length for them to change. Without this
        // check their index would write past the end of the array.
        if (given.quantity != measureUnitC::quantityE::Length) {
            base[static_cast<size_t>(given.quantity)] = given.base;
        }
    }
    return base;
}

} // namespace

MeasureBodies* MeasureManager::NewMassProperties(const std::vector<Unit*>& units, double accuracy,
                                                 const std::vector<Body*>& bodies) {
    (void)accuracy; // the integration is exact for the analytic faces of a model
    return openCall("MeasureManager::NewMassProperties", [&](sessionC& session) {
        session.part(m_part); // the manager of a closed part measures nothing
        std::array<double, 3> in = answerUnits(session, m_part, units);
        std::vector<measuredBodyC> shapes;
        for (const Body* body : bodies) {
            bodyRefC ref = bodyRef(session, tagOf(body, "body"));
            // Each shape carries its own density and its own scale to millimetres, so bodies from
            // metric and inch parts can be measured together.
            shapes.push_back(
                {ref.body->shape, ref.body->density, millimetresPerUnit(session, ref.tag)});
        }
        massPropertiesC props = massPropertiesOf(shapes);
        // The properties are in millimetres and kilograms, so dividing by the size of a unit
        // converts them: 32774.128 mm^3 in an inch part is 32774.128 / 16387.064 = 2 in^3, and 0.5
        // kg in grams is 0.5 / 0.001 = 500. The constructor takes volume before area, so the
        // indexes run 1, 0, 2.
        return new MeasureBodies(props.volume / in[1], props.area / in[0], props.mass / in[2]);
    });
}

Update* Session::UpdateManager() {
    // All sessions get the same update manager. It can be shared because DoUpdate takes the marks
    // and parts from the session it is given.
    static Update update;
    return &update;
}

int Update::DoUpdate(int mark) {
    return openCall("Update::DoUpdate", [&](sessionC& session) {
        // The mark is searched for by id, but the iterator is kept, because partsChangedSinceMark
        // starts from the mark's place in the list.
        auto it = std::find_if(session.marks.begin(), session.marks.end(),
                               [&](const undoMarkC& m) { return m.id == mark; });
        // An unknown mark fails instead of returning 0, which a caller would read as an update
        // without failures.
        if (it == session.marks.end()) {
            fail(NX_ERR_UNKNOWN_UNDO_MARK, "mark " + std::to_string(mark));
        }
        int failures = 0;
        // For each part changed since the mark, updatePart runs before the constraints, so these
        // are solved on the updated part. A failure does not stop the loop. updatePart adds its
        // own count, the constraints of a part at most one: two parts with counts 2 and 0, where
        // only the second part's constraints fail, give 2 + 0 + 0 + 1 = 3.
        for (tag_t part : session.partsChangedSinceMark(it)) {
            failures += updatePart(session, part);
            failures += updateConstraints(session, part) ? 0 : 1;
        }
        return failures;
    });
}

} // namespace NXOpen
