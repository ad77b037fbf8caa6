// featureLookupC, the NX tags recorded for one neutral feature or sketch together with a view of
// that node: the element of the NX part object's tag lists and the result of its lookups by name,
// shared by the NX utility library and the builders.
#pragma once

#include "model/features/m3dFeatGenC.h"
#include "model/meta/pageMemC.h"

/// A value record: copies hold their own tag list and view the same node (the view never owns
/// it). Constructed empty: no tags, a view without node. One thread at a time.
struct featureLookupC {
    /// The NX tags recorded for the node, in recording order; a tag recorded twice is held twice.
    pageMemC<unsigned int> tags;
    /// The neutral feature or sketch the tags belong to; a record is identified by this node.
    m3dFeatGenC feature;
};
