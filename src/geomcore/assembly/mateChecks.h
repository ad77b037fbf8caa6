// What keeps a mate from being made before NX is asked: a value that does not read as one
// finite number, more than two references or both on one member, a distance that puts the
// moving member outside NX's modelling cube, limits that hold no value. The MATES command tells
// each at the mate's line and leaves the mate out; a mate without a value is told as made at 0.
#pragma once

#include "model/m3d/m3dMateC.h"

#include "runtime/com/mzComStringC.h"

/// Why the mate cannot be made, "" when nothing read here keeps it: its VALUE, FREEVAL, MINVAL
/// or MAXVAL (when present) not one finite number ("its VALUE(nan) does not read as a finite
/// number"), a MEMBER of more than two references, its two references selecting one member,
/// (TRANSZ) its second connection point landing outside NX's modelling cube of +-500000 mm at
/// its distance or, with a FREEVAL, at its MINVAL or MAXVAL, or a MINVAL above its MAXVAL (the
/// first of these that holds).
/// millimetresPerUnit is the assembly's unit.
mzComStringC mateReadingFault(m3dMateC& mate, double millimetresPerUnit);

/// What a mate of a known kind without VALUE (and without FREEVAL) is made at, for the user to
/// be told: "The mate TRANSZ has no VALUE: it is made at 0"; "" for a mate that gives its value.
mzComStringC mateDefaultValueNote(const m3dMateC& mate);
