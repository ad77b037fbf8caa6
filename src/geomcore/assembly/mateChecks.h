// What keeps a mate from being made before NX is asked: a value that does not read as one
// finite number, both references on one member, or a distance that puts the moving member
// outside NX's modelling cube. The MATES command tells each at the mate's line and leaves the
// mate out.
#pragma once

#include "model/m3d/m3dMateC.h"

#include "runtime/com/mzComStringC.h"

/// Why the mate cannot be made, "" when nothing read here keeps it: its VALUE, FREEVAL, MINVAL
/// or MAXVAL (when present) not one finite number ("its VALUE(nan) does not read as a finite
/// number"), its two references selecting one member, or (TRANSZ) its second connection point
/// landing outside NX's modelling cube of +-500000 mm at its distance or, with a FREEVAL, at its
/// MINVAL or MAXVAL. millimetresPerUnit is the assembly's unit.
mzComStringC mateReadingFault(m3dMateC& mate, double millimetresPerUnit);
