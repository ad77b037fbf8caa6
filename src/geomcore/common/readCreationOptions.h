// The creation options of a neutral document as the builders reach them.
#pragma once

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/metaObjectC.h"

/// A view (not owning) of the document's "CREAOPTS" child; a document without one gets an empty
/// one appended first, so a document read once always has its options. An empty view for a
/// façade without a node.
mDocumentCreationOptionsC readCreationOptions(metaObjectC& document);
