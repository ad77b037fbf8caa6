// The two commands of a 2D build: DRAWING, which builds its figures and groups their groups,
// and FIGURE, which turns one figure into NX drafting curves, notes and hatch lines.
#pragma once

#include "model/meta/metaComC.h"
#include "model/meta/metaReaderC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <vector>

class meta2dComDrawingC : public metaComC {
public:
    meta2dComDrawingC() : metaComC(mzComStringC("DRAWING")) {}
    /// Runs every FIGURE of the drawing's DRAWINGITEMS through the reader, then makes one NX
    /// group of the figures' groups, named after the drawing's NAME (letters and digits, unique
    /// among the work part's groups). Nothing for a drawing without figures.
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

class meta2dComFigureC : public metaComC {
public:
    meta2dComFigureC() : metaComC(mzComStringC("FIGURE")) {}
    /// The figure's items (unknown kinds approximated into lines, arcs and circles), turned by
    /// ROTATION and moved to INSERTPOINT plus the picked position, as NX curves and notes with
    /// the line attributes of the SHAPEATTR items before them; its hatch lines placed the same
    /// way; all of them one NX group named after the figure, handed to the build data.
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// Registers DRAWING, then FIGURE with the reader (which owns them).
void registerBuild2dCommands(metaReaderC& reader);

/// One NX group of the objects, named after the name's letters and digits made unique among the
/// work part's groups (unnamed when none remain); NULL_TAG for no objects or a refused group.
/// Memory NX cannot allocate for the members throws errorC with NX's reason.
tag_t makeNamedGroup(std::vector<tag_t> objects, const mzComStringC& name);
