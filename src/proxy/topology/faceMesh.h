// The facet mesh of an NX face for scripts: the facets of the face read from the facet model NX
// keeps for its solid, or from one made for the call and undone again, written as a new
// "MESHPART" tree and handed to the catalogue as one of its meta objects.
#pragma once

#include "runtime/com/mzIDispatchC.h"

#include "NXOpen/Body.h"

namespace KivoCadProxies::UGNX {

/// The catalogue meta object (made with flag 1: the catalogue keeps the tree) over a new
/// "MESHPART" tree of the face's facets: one patch per facet, every corner its own point and
/// normal, in NX's order and the part's coordinates (an occurrence's face gives its prototype's
/// facets). The solid's last facet model is read; without one the solid is faceted under an
/// undo mark and the model undone afterwards, also when the reading fails. Empty when the
/// catalogue makes no meta object (the tree is then released). The calling thread (NX's).
mzIDispatchC buildFaceMesh(NXOpen::Face* face);

} // namespace KivoCadProxies::UGNX
