// ugPartC, the NX part object of one build: the neutral part document together with the NX part
// being built, the NX tags made for each neutral feature and sketch, the objects to delete when
// the features are built and the flags that steer the features that follow; and the part
// expressions that feature parameters are linked to.
#pragma once

#include "buildercommon/featureLookupC.h"

#include "model/features/m3dFeatGenC.h"
#include "model/features/m3dSketchC.h"
#include "model/m3d/m3dPartC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

/// The element of the tag lists: the tags recorded for one neutral feature or sketch.
using tagEntryS = featureLookupC;

/// One cosmetic thread cylinder that buildThreads draws: its radius, its length along the axis
/// and its placement (row-vector form; the axis is the frame's z axis from its origin).
struct ugThreadRecordS {
    double radius = 0.0;
    double length = 0.0;
    double placement[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

/// One object per part being built, made by the PART command (or a family or negative-part
/// builder) over the part's document node and handed to every command below it; it lives until
/// that command returns. Copies are independent: every list is copied element by element (tags
/// by value, entries with views of the same nodes), so tags recorded later in one do not show in
/// the other. The NX objects behind the tags belong to NX. One thread (the build's).
class ugPartC : public m3dPartC {
public:
    /// Binds to the document's node by the copy rule (-1 keeps the source's owns bit) and sets
    /// the members to their start values.
    ugPartC(const metaObjectVirtualDataBaseC& document, int32_t owns);
    ugPartC(const ugPartC& other);
    ugPartC& operator=(const ugPartC& other);
    ~ugPartC() override;

    // ---- tag bookkeeping (ugPartC.cpp) ------------------------------------------------------
    /// Appends the tag to the entry of the feature's node (node identity, not name), or appends
    /// a new entry of this one tag viewing that node.
    /// Records the solid body under the foreign feature that brought it.
    void addForeignSolid(const unsigned int& body, const m3dFeatGenC& feature);
    void addFeatureTag(const unsigned int& tag, const m3dFeatGenC& feature);
    /// The same over the sketch entries.
    void addSketchTag(const unsigned int& tag, const m3dSketchC& sketch);
    /// Empties out's tags; copies the tags of the first recorded feature whose NAME equals the
    /// name exactly (case-sensitive; a feature without NAME has the empty name) and binds out's
    /// view to its node: 1. 0 when none matches (out then has no tags).
    int32_t findFeatureTags(const mzComStringC& name, tagEntryS& out) const;
    /// The same over the sketch entries.
    int32_t findSketchTags(const mzComStringC& name, tagEntryS& out) const;
    /// Appends the tag to paramsToRemove.
    void addParamToRemove(int tag);

    // ---- threads (ugPartC_threads.cpp) ------------------------------------------------------
    /// A native symbolic thread per thread annotation of the built feature (found by the
    /// feature's NAME among the recorded features; its first tag is the NX feature): the start
    /// edge nearest the feature-diameter points (else the thread-diameter points), from its end
    /// when the start gives none. Each thread is recorded under the feature; each annotation
    /// that gives none is a level-25 creation warning. Answers the tag of the last
    /// annotation's thread only, 0 when that one failed even though earlier threads exist
    /// (callers rely on it). The text is not read. Runs inside the caller's "thread" layer
    /// scope.
    unsigned int createNativeThread(const mzComStringC& text, const m3dFeatGenC& feature);
    /// Draws every thread record as a yellow B-surface cylinder in the solid font, line width
    /// 2; a failed call is reported and the next step follows.
    void buildThreads();

    // ---- levels of detail (ugPartC_detailLevels.cpp) ----------------------------------------
    /// One reference set per level HI, MED and LO of the document's PARTLOD (names compared
    /// with case; a level whose specification is empty is skipped), each holding a frozen copy
    /// of the part's first body as it is with the level's excluded features suppressed (pattern
    /// instances by their unsuppressed instances). The features suppressed before the call are
    /// suppressed again after each level, and a level's own suppression is undone on every way
    /// out. Nothing for a part without body.
    void createDetailLevels(const mzComStringC& hi, const mzComStringC& med,
                            const mzComStringC& lo);
    /// The reference set of one level from the body as it is now. The level setting is
    /// "name:layer" (a text without ":" is both). With the creation option
    /// createLODWithExtractedBodies 0 the copy is a faceted body "QTR_LOD_" + the first 376
    /// characters of the level setting, otherwise an extracted body whose feature is named
    /// after the set. The copy goes into the set of that name (made when missing), on the layer
    /// (made active) when it is not 0, with the colour partColorIndex, blanked and taken out
    /// of every other set. A dead body gets a level-25 warning and no set. Traced as
    /// "createDetailedRefSet".
    void createDetailedRefSet(const unsigned int& body, const mzComStringC& levelSetting);

    // ---- material and volume (ugPartC_material.cpp) -----------------------------------------
    /// Loads the material ("name" from NX's library, "name@file.dat" legacy, "name@file" MatML;
    /// a library must be an existing file, which is only read) into ugActivePart and assigns it
    /// to all its bodies, falling back to NX's C library by name. Under Teamcenter, with
    /// UseImmMaterialMapping 1, a library and a name "number:revision[:rest]", the material
    /// gets MDS_MATERIAL_NO, _REV, _NAME, _LEVEL and MDS_VERSION. 1 when a material was found
    /// and its assignment attempted, else 0. Traced as "setMaterial:" + matName.
    int32_t setMaterial(const mzComStringC& matName);
    /// Gives every solid body of ugActivePart the density (NX's default for the units when it
    /// is below 1e-12) and answers their total volume in the part's units.
    double calculateVolume(UF_MODL_density_units_t units, double density);

    /// Tags of the datum planes, axes, sketches or sketch curves to delete once the features
    /// are built.
    pageMemC<unsigned int> paramsToRemove;
    /// 1: sketch loops are made with start and end exchanged.
    int32_t reverseLoops = 0;
    /// The NX part being built (0 until the PART command has created or opened it).
    unsigned int ugActivePart = 0;
    /// The body extrudes and revolves combine with; 0: the part's first body.
    unsigned int targetBody = 0;
    /// The NX objects of the sketch built last.
    pageMemC<unsigned int> ugSketchItems;
    /// One entry per neutral feature that produced NX objects, in first-recorded order.
    pageMemC<tagEntryS> featureTags;
    /// One entry per neutral sketch that produced NX objects, in first-recorded order.
    pageMemC<tagEntryS> sketchTags;
    /// One entry per foreign feature that brought solid bodies into the part: the bodies, so
    /// that what is told of such a solid names the feature of the model it came from.
    pageMemC<tagEntryS> foreignSolids;
    /// Running count of the part's sketches.
    int32_t globalSketchCount = 0;
    /// 1 until the first body-building feature (BASE, CUT or SWEEP) has been built, then 0.
    int32_t firstBody = 1;
    /// The part's template name as the PART command stores it.
    mzComStringC templateName;
    /// The NX colour index the PART command's colouring step answered for the part's colour.
    int32_t partColorIndex = 0;
    /// The cosmetic threads buildThreads draws; no build step adds to it.
    pageMemC<ugThreadRecordS> threadRecords;
};

/// Sets the density (the work part's units) on every body of NX's work part: 1. 0, and nothing
/// changes, for a density of 1e-8 or less (or no work part).
int32_t setWorkPartDensity(double density);

/// Appends every tag of source to target, in order.
void appendTags(const pageMemC<unsigned int>& source, pageMemC<unsigned int>& target);

// ---- part expressions (ugPartC_expressions.cpp) -------------------------------------------------

/// The name of the NX part expression the parameter node is to reference, or "". Only a
/// parameter whose PARTEXPRREF has the EXPR of one plain variable (its single dependency, equal
/// to EXPR with case) is linked. An expression the work part has already is kept as it is (its
/// name answered when the part of part.ugActivePart finds it, else a level-50 warning and "");
/// otherwise one is created as "name=<value %.14g>" when the creation options' extended
/// attributes declare that name with TYPE exactly "DM". NX's own names ("p" + digits, see the
/// implementation) get a level-50 warning and "". NX errors of the creation pass to the caller.
/// Traced as "addPartExpression(part, node)".
mzComStringC addPartExpression(ugPartC part, metaTreePtrT node);
