// The body of the BASE and CUT commands, which differ only in the points their role table names:
// an extrusion or revolution of one sketch, combined with the part's body, named, recorded under
// its node with the native threads it describes.
#pragma once

#include "buildercommon/nxText.h"
#include "model/meta/metaReaderC.h"

#include "metatree/IMetaTreeApi.h"

class ugPartC;

/// What sets the two commands apart.
struct bodyFeatureRoleS {
    /// The command's keyword.
    const char* keyword;
    /// false: BASE (a new body first, then unite); true: CUT (always subtract).
    bool removesMaterial;
    /// The trace texts before the feature's NAME.
    const char* extrudeLogText;
    const char* rotateLogText;
    /// The text of a failed revolution, translated with zTR.
    const char* revolveFailureText;
};

inline constexpr bodyFeatureRoleS kBaseFeatureRole{
    "BASE", false, "Base Extrude: ", "Base Rotate: ", zTRLiteral("Rotation fehlgeschlagen")};
inline constexpr bodyFeatureRoleS kCutFeatureRole{
    "CUT", true, "Cut extrude: ", "Cut rotate: ", zTRLiteral("Revolve fehlgeschlagen")};

/// A cut left out (a CUT, or a SWEEP that removes material): the warning of its NAME, then one
/// that says why and, on the line after, where in the model (place); what the node holds is
/// not told again as read by nothing.
void warnCutSkipped(ugPartC& part, metaTreePtrT node, const mzComStringC& name,
                    const mzComStringC& reason, const mzComStringC& place);

/// Builds the feature of the node whose first child the reader handed over, with the part
/// being built as data (see the commands' files for the steps). Throws errorC, with NX's display
/// switched on, when the feature cannot be made; a CUT whose sketch cannot be found, or that has
/// no body to cut, only warns.
void buildBodyFeature(metaReaderC& reader, metaTreePtrT firstChild, void* data,
                      const bodyFeatureRoleS& role);
