// The NX sketch of a neutral sketch: the curves of its loops, then, on a datum plane or planar
// face, a sketch in place that holds them, rolled back to an undo mark when NX refuses it.
#include "vormlib/uggeomtools.h"

#include "vormlib/internal/geomToolsSupport.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/matrixC4x4.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/CoordinateSystem.h"
#include "NXOpen/Curve.h"
#include "NXOpen/Datum.h"
#include "NXOpen/Sketch.h"
#include "NXOpen/SmartObject.h"
#include "NXOpen/TaggedObject.h"
#include "uf_undo.h"

namespace {

// The neutral sketch's loops become NX curves first, and their tags collect in a list shared with
// the caller. Given a surface, a reference axis, an origin point and a frame are then made under
// an undo mark and handed to NX's sketch-in-place builder. If a sketch comes back, it is named and
// filled from the tag list; if not, the undo removes the helpers and spares the curves. Nested
// layer scopes let the axis and the frame have layers of their own, while the sketch itself is
// committed on the enclosing one.
constexpr int32_t kLongNameLength = 384;
// At most this many characters stay, so with "_" and a counter of 12 the name has 379 + 1 + 2 =
// 382, still below the 384 that triggers the cut.
constexpr int32_t kKeptNameLength = 379;
constexpr double kXformScale = 0.625;

vec3d plus(const vec3d& a, const vec3d& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

// The sketch's NAME as an identifier; a long one is cut and numbered by the counter. Unique
// among the work part's sketches.
mzComStringC sketchName(m3dSketchC& sketch, int32_t& globalSketchCount) {
    mzComStringC text;
    (void)static_cast<m3dSketchBaseC&>(sketch).getName(text);
    mzComStringC name = makeNXIdentifier(text);
    if (name.length() >= kLongNameLength) {
        name = makeShortNXIdentifier(name).left(kKeptNameLength) + "_" +
               mzComStringC::number(globalSketchCount);
        // Advances only when a name was cut, so the next long name gets another suffix even if
        // both begin alike.
        ++globalSketchCount;
    }
    return createUniqueName(name, UF_sketch_type);
}

// The sketch's frame: on the plane or face through the placement's origin with X along the
// reference axis, else the placement's own frame.
NXOpen::CoordinateSystem* sketchFrame(NXOpen::Part* part, NXOpen::ISurface* planarObj,
                                      NXOpen::Direction* xDirection, NXOpen::Point* origin,
                                      const mat4x4d& placement) {
    // A datum plane is tried first, then a face. Another kind of surface leaves the pointer null,
    // and the frame then comes from the matrix alone.
    NXOpen::NXObject* plane = dynamic_cast<NXOpen::DatumPlane*>(planarObj);
    if (plane == nullptr) {
        plane = dynamic_cast<NXOpen::Face*>(planarObj);
    }
    if (plane != nullptr) {
        NXOpen::Xform* xform = part->Xforms()->CreateXformByPlaneXDirPoint(
            plane, xDirection, origin, NXOpen::SmartObject::UpdateOptionWithinModeling, kXformScale,
            false, false);
        return part->CoordinateSystems()->CreateCoordinateSystem(
            xform, NXOpen::SmartObject::UpdateOptionWithinModeling);
    }
    // The matrix keeps its vectors in rows: row 3 is the origin, row 0 the X axis and row 1 the Y
    // axis.
    return part->CoordinateSystems()->CreateCoordinateSystem(toPoint3d(matrixRow(placement, 3)),
                                                             toVector3d(matrixRow(placement, 0)),
                                                             toVector3d(matrixRow(placement, 1)));
}

// The sketch in place; NX Open's refusals pass to the caller, the builder is freed either way.
NXOpen::Sketch* commitSketch(NXOpen::Part* part, NXOpen::ISurface* planarObj,
                             NXOpen::DatumAxis* reference, const mat4x4d& placement,
                             mDocumentCreationOptionSettingsC& creationSettings) {
    // The axis was drawn from the origin to the origin plus row 0, so its forward sense is the
    // placement's X.
    NXOpen::Direction* xDirection = part->Directions()->CreateDirection(
        reference, NXOpen::SenseForward, NXOpen::SmartObject::UpdateOptionWithinModeling);
    NXOpen::SketchInPlaceBuilder* builder = part->Sketches()->CreateSketchInPlaceBuilder2(nullptr);
    // Set up right after the creation, so an exception from a later call still destroys the
    // builder.
    ugReleaseScopeT destroy([&] { builder->Destroy(); });
    builder->SetOriginOptionInfer(0);
    builder->SetPlaneOption(0);
    NXOpen::Point* origin = part->Points()->CreatePoint(toPoint3d(matrixRow(placement, 3)));
    NXOpen::CoordinateSystem* frame = nullptr;
    {
        // This scope ends before Commit, so only the frame is made on the "csys" layer and the
        // sketch goes to the caller's layer.
        const ugSaveLayerC csysLayer(mzComStringC("csys"), creationSettings);
        frame = sketchFrame(part, planarObj, xDirection, origin, placement);
    }
    builder->SetSketchOrigin(origin);
    builder->SetCsystem(frame);
    // A commit result that is no sketch becomes null here, and sketchBody then rolls back just as
    // it does after an exception.
    auto* sketch = dynamic_cast<NXOpen::Sketch*>(builder->Commit());
    destroy.releaseNow();
    if (sketch != nullptr) {
        NXOpen::SketchPreferences* preferences = sketch->Preferences();
        // Switched off before fillSketch adds the curves, so that NX does not put dimensions or
        // constraints of its own on the neutral geometry.
        preferences->SetContinuousAutoDimensioning(false);
        preferences->SetCreateInferredConstraints(false);
        preferences->SetUseSolvingTolerance(true);
    }
    return sketch;
}

void fillSketch(NXOpen::Sketch* sketch, const mzComStringC& name,
                const pageMemC<unsigned int>& ugSketchItems) {
    sketch->SetName(Str2NXStr(name));
    // The additions stand between Activate and Deactivate, as they go to the active sketch;
    // neither call turns the view.
    sketch->Activate(NXOpen::Sketch::ViewReorientFalse);
    for (uint64_t i = 0; i < ugSketchItems.count(); ++i) {
        auto* curve =
            dynamic_cast<NXOpen::Curve*>(NXOpen::NXObjectManager::Get(ugSketchItems.at(i)));
        // Objects that are not curves fail the cast and are passed over without a warning.
        if (curve != nullptr) {
            sketch->AddGeometry(curve, NXOpen::Sketch::InferConstraintsOptionInferNoConstraints);
        }
    }
    sketch->Deactivate(NXOpen::Sketch::ViewReorientFalse, NXOpen::Sketch::UpdateLevelSketchOnly);
}

// Null comes back in three cases: no surface was given, no reference axis was made, or NX made no
// sketch. In each of them the curves and their tags in ugSketchItems remain.
NXOpen::Sketch* sketchBody(const m3dSketchC& metaSketch, NXOpen::ISurface* planarObj,
                           int32_t reverseLoops, mDocumentCreationOptionSettingsC& creationSettings,
                           int32_t& globalSketchCount, pageMemC<unsigned int>& ugSketchItems,
                           NXOpen::DatumAxis** axis, sketchCurveLossesT* losses) {
    m3dSketchC sketch(metaSketch.getNodeHandle(), 0);
    mat4x4d placement = getTransformMatrix(static_cast<m3dSketchBaseC&>(sketch));
    for (metaTreePtrT loop : sketch.getLoops().loopNodes()) {
        ugCreateSketchLoop(m3dLoopC(loop, 0), reverseLoops, creationSettings, placement,
                           ugSketchItems, losses);
    }
    // Without a surface the curves alone are the result, and neither the name counter nor an undo
    // mark is touched.
    if (planarObj == nullptr) {
        return nullptr;
    }
    const ugSaveLayerC sketchLayer(mzComStringC("sketch"), creationSettings);
    const mzComStringC name = sketchName(sketch, globalSketchCount);
    UF_UNDO_mark_id_t mark = 0;
    (void)UF_CALL_CARE(UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &mark));
    // Runs when the function is left, early return included, so the undo further down can still
    // use the mark.
    ugReleaseScopeT deleteMark([&] { (void)UF_CALL_CARE(UF_UNDO_delete_mark(mark, nullptr)); });
    NXOpen::DatumAxis* reference = nullptr;
    {
        const ugSaveLayerC axisLayer(mzComStringC("axis"), creationSettings);
        const vec3d origin = matrixRow(placement, 3);
        // The second point lies one X row away: origin (10, 0, 0) and X (1, 0, 0) give an axis
        // from (10, 0, 0) to (11, 0, 0).
        reference =
            createNXDatumAxis(mzComStringC(""), origin, plus(origin, matrixRow(placement, 0)));
    }
    if (reference == nullptr) {
        return nullptr;
    }
    NXOpen::Part* part = ugWorkPart();
    NXOpen::Sketch* made = nullptr;
    // On an NXException made stays null, so the warning is followed by the same rollback as a
    // commit without a sketch.
    try {
        made = commitSketch(part, planarObj, reference, placement, creationSettings);
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, geometryEngineSource(part),
                            "Failed to create sketch '" + name +
                                "'. Reason: " + nxMessageOf(error));
    }
    if (made != nullptr) {
        // Optional output, written only on success, so the caller never receives an axis that the
        // undo has removed.
        if (axis != nullptr) {
            *axis = reference;
        }
        // The whole list goes in, with any curve tags the caller already had there, since it is
        // not emptied in this function.
        fillSketch(made, name, ugSketchItems);
    } else {
        // The reference axis, point and frame go; the curves were made before the mark.
        (void)UF_CALL_CARE(UF_UNDO_undo_to_mark(mark, nullptr));
    }
    return made;
}

} // namespace

// The losses pointer is only handed on to the loop creation; the trace text leaves it out.
NXOpen::Sketch* nxCreateSketch(const m3dSketchC& metaSketch, NXOpen::ISurface* planarObj,
                               const int32_t& reverseLoops,
                               mDocumentCreationOptionSettingsC& creationSettings,
                               int32_t& globalSketchCount, pageMemC<unsigned int>& ugSketchItems,
                               NXOpen::DatumAxis** axis, sketchCurveLossesT* losses) {
    return UG_PUBLIC_FUNCTION("nxCreateSketch(metaSketch,planarObj,reverseLoops,creationSettings,"
                              "globalSketchCount,ugSketchItems,axis)",
                              sketchBody(metaSketch, planarObj, reverseLoops, creationSettings,
                                         globalSketchCount, ugSketchItems, axis, losses));
}
