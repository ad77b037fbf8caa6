// The note of a figure's TEXT item, made with the drafting preferences its item asks for and
// those preferences put back afterwards, also when NX throws.
#pragma once

#include "model/meta/metaObjectC.h"

#include "uf_defs.h"

/// The note of the TEXT item at its (already placed) anchor; NULL_TAG when NX refused it (the
/// checked call reports that). A negative HEIGHT, or drafting preferences NX cannot read (which
/// are then left untouched), throw errorC naming the text.
tag_t createFigureNote(metaObjectC& text);
