// The reader of a 2D build and its build data: the picked position every figure is placed
// relative to, and the NX group made of each figure for the drawing's group.
#pragma once

#include "model/meta/metaReaderC.h"
#include "model/meta/pageMemC.h"

#include "uf_defs.h"

#include <cstdint>

/// The build data of one 2D build, on the driver's stack for the reader run.
struct localData2dC {
    double originX = 0.0;
    double originY = 0.0;
    /// The NX group of each figure, in the order the figures were built.
    pageMemC<tag_t> groups;
};

/// Owns its commands (deleted with the reader); unlike the 3D reader it does not ping the
/// catalogue. A command receives it as its metaReaderC and reaches the build data through ctrl.
class ugReader2dC : public metaReaderC {
public:
    ugReader2dC() = default;
    ~ugReader2dC() override = default;

    localData2dC* ctrl = nullptr;
};

/// The reader running a command, as the 2D reader (the 2D commands run only under it).
ugReader2dC& reader2d(metaReaderC& reader);
