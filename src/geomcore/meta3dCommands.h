// The fifteen commands of a 3D build, one per model keyword, and their registration with the
// reader in the order the driver hands them over.
//
// Built: PART (in part/), ITEMS, PLANE, SKETCH, BASE, CUT, SWEEP, FEATPATTERN, BLEND, FOEFEAT,
// DRILLING and HISTORY (in features/), ANNOTATIONSETS (in annotations/), ASSEMBLY and MATES (in
// assembly/).
#pragma once

#include "model/meta/geometryValues.h"
#include "model/meta/metaComC.h"
#include "model/meta/metaReaderC.h"
#include "model/meta/pageMemC.h"

#include "uf_defs.h"

#include <cstdint>

class featPatternGeomCircleC;
class featPatternGeomLinearC;
class m3dConnectionsC;
class m3dFeatPatternC;
class mDocumentCreationOptionSettingsC;
class mUGPartC;

// Every command: bound to its keyword, without members of its own; made on the heap and handed
// to the reader, which owns and deletes it. execute reports failure only by throwing and reaches
// the creation state through the reader (ugReader3dC::ctrl). The build's thread only.

/// "ASSEMBLY": builds every member document through the reader, then one NX assembly part
/// (assembly/meta3dComAsmC.cpp) with the members as components, its mates as constraints, saved
/// in the pool; an existing part file is only opened. Leaves the part's name in
/// out.lastPartFileName and its tag in the document (PT).
class meta3dComAsmC : public metaComC {
public:
    meta3dComAsmC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "PART": builds one NX part (part/meta3dComPartC.cpp), saves it in the pool and leaves its
/// name in out.lastPartFileName and its tag in the document (PT).
class meta3dComPartC : public metaComC {
public:
    meta3dComPartC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;

    /// Per connection point of the container, in the work part: the coordinate system
    /// NAME_CSYS on the "csys" layer, and on the "connect" layer the datum axis NAME_RA along
    /// its Z direction and the datum planes NAME_RP (normal X) and NAME_AP (normal Z), NAME
    /// made by makeConnPointName. A datum NX refuses is a level-25 warning; the others are
    /// still made. Traced as "createConnectionPoints(connPoints,creationSettings)".
    static void createConnectionPoints(m3dConnectionsC& connPoints,
                                       mDocumentCreationOptionSettingsC& creationSettings);
    /// Routing ports from the connection points, in the work part on the "ports" layer, inside
    /// the invisible undo mark "Create Port" (deleted on every exit). When the part's "qtr"
    /// classification has a "QTRPIPECONNECTOR_ROUND" entry whose QTR_3DID is "PNT," + a point's
    /// NAME for any point, only such points are taken, else all. A taken point whose own options
    /// set AnchorConnPoint or PipingConnPoint to 1 gets a fitting port (PortType "FittingPort"
    /// in any case) or a multi-port at its origin, along −Z (along Z with the entry's
    /// QTR_PIPE_CONNECTOR_AXIS_ALIGNMENT "1"), turned away from the centre of the taken points;
    /// flow from PortFlowDirection (either 0, in 1, out 2, other 3) or the entry's connector
    /// function E, A, B; names from PortName/FeatureName or QTR_PIPE_CONNECTOR_NAME; the
    /// "PIPINGCHARACTERISTICS" attributes as characteristics typed by their CUSTOM text (a
    /// number that does not parse is 0 with a level-50 warning); the point's attributes on the
    /// port's feature. The anchor points' axes give the routing anchors (partRoutingAnchors.h).
    /// Answers NX's update result for the mark. NX's refusals throw (the mark is still
    /// deleted). Traced as "createFittingPortsFromConnectionPoints(connPoints,
    /// creationSettingsOwner, part)".
    static int32_t
    createFittingPortsFromConnectionPoints(m3dConnectionsC& connPoints,
                                           mDocumentCreationOptionSettingsC& creationSettingsOwner,
                                           mUGPartC part);
    /// The colour (RGB as NX's colour model takes it; red -1: none) and translucency (a
    /// fraction; below 0: none) on every face of every body of the part, through one display
    /// modification. The colour is the closest table entry; without useDefaultColors an entry
    /// is defined for the exact colour and named after the closest one + "used" (the closest
    /// free entry itself is redefined when it is the nearest: objects using it change too).
    /// Answers the colour index applied; -1 when none was, and at once, changing nothing, for
    /// a part with a "BREP" feature. Traced as "setPartColorAndTranslucency(partTag, color,
    /// translucency, useDefaultColors)".
    static int32_t setPartColorAndTranslucency(uint32_t& partTag, const vectorC3d<double>& color,
                                               double translucency, bool useDefaultColors);
};

/// "ITEMS".
class meta3dComPartItemsC : public metaComC {
public:
    meta3dComPartItemsC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "PLANE".
class meta3dComPlaneC : public metaComC {
public:
    meta3dComPlaneC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "SKETCH".
class meta3dComSketchC : public metaComC {
public:
    meta3dComSketchC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "BASE".
class meta3dComFeatBaseC : public metaComC {
public:
    meta3dComFeatBaseC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "CUT".
class meta3dComFeatCutC : public metaComC {
public:
    meta3dComFeatCutC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "SWEEP": a ruled feature between the two sketches of SWEEPSKLIST (built on demand; the second
/// mirrored in its own plane when it faces away from the first), united with or subtracted
/// (SOLIDOP) from the part's first body when the part has one. Any other number of names builds
/// nothing; a section sketch not found is a level-0 warning and no sweep; NX's refusal is a
/// level-0 warning and errorC. reverseLoops is 0 when it ends.
class meta3dComFeatSweepC : public metaComC {
public:
    meta3dComFeatSweepC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "FEATPATTERN" (features/meta3dComFeatPatC.cpp): the NX features recorded for FPBASEFEAT's
/// NAME patterned as one NX pattern of the layout its sketch points form (linear grid, circle,
/// else general point-to-point), with missing grid places deleted or suppressed, the base
/// feature's further tags (threads) reordered after it, named after NAME and recorded under the
/// pattern. When no NX pattern is made, the pattern is resolved into copies of the base feature
/// in the item list (which the item walk builds) after a level-50 warning. A base feature that
/// is not recorded ends the build: errorC "Base Feature not found: " + name, display on.
class meta3dComFeatPatC : public metaComC {
public:
    meta3dComFeatPatC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;

    // The creators (features/meta3dComFeatPatC_linear.cpp, _circular.cpp, _general.cpp). Each
    // takes the NX list of the base feature's tags (first tag first, left to the caller), the
    // pattern sketch's placement and answers the tag of the NX pattern, or 0 when NX refused or
    // reported errors (the linear and circular creators then undo all they did).

    /// A rectangular pattern feature, or for a base feature of boolean 0 or 4 a linear instance
    /// set (the work part's WCS put back as it was), whose missing grid places are appended to
    /// suppressedInstances as y + yCount·x. Traced as "createLinearPattern".
    static unsigned int createLinearPattern(uf_list_p_t& featList,
                                            const matrixC4x4<double>& patternMatrix,
                                            featPatternGeomLinearC& detector,
                                            pageMemC<int32_t>& suppressedInstances);
    /// A circular pattern feature, or for a base feature of boolean 0 a circular instance set
    /// whose missing steps are appended to suppressedInstances. Traced as
    /// "createCircularPattern".
    static unsigned int createCircularPattern(uf_list_p_t& featList,
                                              const matrixC4x4<double>& patternMatrix,
                                              featPatternGeomCircleC& detector,
                                              pageMemC<int32_t>& suppressedInstances);
    /// A general pattern feature from FPBASEFEAT's POINT3D to every sketch point, following the
    /// faces under the points when the sketch has a rotation centre; no undo mark. NX's refusal
    /// of the commit is a level-50 warning "Failed to create feature pattern '…' for feature
    /// '…': " + NX's message. suppressedInstances is left as it is. Traced as
    /// "createGeneralPattern".
    static unsigned int createGeneralPattern(uf_list_p_t& featList,
                                             const matrixC4x4<double>& patternMatrix,
                                             m3dFeatPatternC pattern,
                                             pageMemC<int32_t>& suppressedInstances);
};

/// "MATES": the mates of the assembly as positioning constraints of NX's work part, solved
/// (assembly/meta3dComMatesC.cpp).
class meta3dComMatesC : public metaComC {
public:
    meta3dComMatesC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "ANNOTATIONSETS": the part's annotation sets in order (build data: the part being built).
/// Face sets: per annotation whose payload asks for a colour ("SYS_FaceAttributeColor", double
/// properties r, g, b) or, with CreateAnnotations 1, a text note ("SYS_FaceAttributeText", string
/// property text), the face at its POINT3D (ray along VEC3D, else a search of every face after
/// a level-75 warning) gets the closest NX colour and/or a coordinate note on the "dimensions"
/// layer; no face (or a POINT3D that is not three numbers) is a level-75 warning and the next
/// annotation follows. Custom-dimension sets, with CreateDimensions 1, become PMI dimensions on
/// the "dimensions" layer (annotations/buildannotations.h). Other sets are passed over. The
/// builders' errors end the command.
class meta3dComAnnotationSetsC : public metaComC {
public:
    meta3dComAnnotationSetsC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "FOEFEAT": the feature's file written into a folder of its own under the temporary folder
/// (FILENAME must be a plain file name), opened as a part and its solid bodies copied into the
/// displayed part (copyBodyFeatures); the source part is closed and the folder removed on every
/// way out. A "STP" file needs NX's STEP214UG_DIR folder. Under Teamcenter the file goes through
/// importPart (target: the folder joined with a name no component of the work part bears); the
/// part a STEP import makes is opened and copied the same way, IGES and STL land in the work
/// part, and a file NX does not import (a native part among them) ends the build with errorC.
class meta3dComFeatForeignC : public metaComC {
public:
    meta3dComFeatForeignC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
    /// Pastes every feature of each solid body of the source part, in one paste per body, into
    /// the target part made the display part for the copy; a copy whose body lies in a
    /// component is moved into the component's system (its origin and orientation). A failed
    /// NX call is reported and that body's later steps are left out. The display part and work
    /// occurrence are put back, also when an exception passes.
    static void copyBodyFeatures(uint32_t sourcePart, uint32_t targetPart);
};

/// "DRILLING": the drilling as an NX hole (createDrilling) recorded under it once (a tapped
/// hole, which the hole package records with its thread, is not added again); when the hole
/// package answers that the drilling is to be its simple feature (status 2), its alternate
/// features replace it in the item list and the walk builds them after it; any other failure
/// throws errorC "Unable to create drilling '<NAME>' in part '<part NAME>'." (no location, the
/// display left as it is).
class meta3dComFeatDrillingC : public metaComC {
public:
    meta3dComFeatDrillingC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "HISTORY": every child through the reader, once each in sibling order (children inserted
/// during the walk included), SKETCH and PLANE too; a keyword without command is skipped, and a
/// child's exception ends the walk.
class meta3dComFeatDrillingHistoryC : public metaComC {
public:
    meta3dComFeatDrillingHistoryC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "BLEND": one edge blend (BLENDROUND) or, without a round, one two-offset chamfer
/// (BLENDCHAMFER) over the edges of BLENDSEL's face sets, named after NAME and recorded. A
/// BLENDFACES point on no face (or not three numbers) or an unknown selection is a level-50
/// warning and no blend; a BLENDFACESINTER face not found, or NX refusing the feature, is a
/// level-0 warning and errorC.
class meta3dComFeatBlendC : public metaComC {
public:
    meta3dComFeatBlendC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// The number of commands a 3D build registers.
inline constexpr uint32_t kBuild3dCommandCount = 15;

/// Makes the fifteen commands and hands them to the reader in this order: ASSEMBLY, PART, ITEMS,
/// PLANE, SKETCH, BASE, CUT, SWEEP, FEATPATTERN, MATES, ANNOTATIONSETS, FOEFEAT, DRILLING,
/// HISTORY, BLEND.
void registerBuild3dCommands(metaReaderC& reader);
