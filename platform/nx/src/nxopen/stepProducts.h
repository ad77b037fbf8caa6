// The products of a part's STEP export as NX writes them: the part with its solids on the
// layers of the export's mask, and for each component not suppressed the product of its part
// with the solids its reference set shows, placed under its assembly with its name; a part
// shown alike by several components is one product. Everything in the exported part's unit.
#pragma once

#include "geom/stepDocument.h"
#include "session/sessionC.h"

#include <set>
#include <vector>

namespace nxstandin {

struct stepExportKindsC {
    bool solids = true;
    bool surfaces = false;
};

/* The products of the part's STEP file, products[0] the part itself; no solid at all gives an
   empty list. */
std::vector<stepProductC> stepProductsOf(const sessionC& session, tag_t part,
                                         const std::set<int>& layers,
                                         const stepExportKindsC& kinds);

} // namespace nxstandin
