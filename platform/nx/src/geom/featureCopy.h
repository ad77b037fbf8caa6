// Features copied into another part and bodies moved between coordinate systems: a copy is a
// "BREP" feature holding the solid its source makes now, without parents; a move changes the
// solid a BREP feature keeps (imported, pasted, extracted and parameter-free bodies).
#pragma once

#include "session/sessionC.h"

#include <array>
#include <string>
#include <vector>

namespace nxstandin {

// An object a feature is built from, and its name.
struct featureReferenceC {
    tag_t parent = NULL_TAG;
    std::string name;
};

/* The parent features of the features, each once and in feature-list order, those among the
   features themselves left out; each named by its feature name ("Sketch(1)"). */
std::vector<featureReferenceC> referencesOfFeatures(const sessionC& session,
                                                    const std::vector<tag_t>& features);

/* Copies each feature into the part as a "BREP" feature of the solid it makes now (on the
   part's work layer), converted from its own part's unit to the target's so that it keeps its
   size; answers the new features in order. Features given together with every
   other feature of the body they made or changed are copied as that body as it is now, one
   "BREP" feature that each of them answers, with the body's name, colour and face colours. Any
   other feature that makes no body of its own (a
   hole, a blend, a datum) throws NX_ERR_FEATURE_PARAMETER before anything is copied. */
std::vector<tag_t> copyFeaturesInto(sessionC& session, const std::vector<tag_t>& features,
                                    tag_t part);

/* Moves the solids of BREP features from one coordinate system to another: a point at
   coordinates p in the first ends at coordinates p in the second. csys holds the origin and
   rows X, Y, Z of the first, then of the second; axes that are not orthonormal throw
   NX_ERR_MATRIX_NOT_ORTHONORMAL, a feature that keeps no BREP solid NX_ERR_FEATURE_PARAMETER
   (nothing is moved then). The parts are rebuilt. */
void moveBrepFeatures(sessionC& session, const std::vector<tag_t>& features,
                      const std::array<double, 24>& csys);

} // namespace nxstandin
