// The creation options of a neutral document as the builders reach them, and the target folder
// written into those of every document of a model.
#pragma once

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaObjectC.h"

/// A view (not owning) of the document's "CREAOPTS" child; a document without one gets an empty
/// one appended first, so a document read once always has its options. An empty view for a
/// façade without a node.
mDocumentCreationOptionsC readCreationOptions(metaObjectC& document);

/// Sets the creation setting "PoolPath" of the document and of every document below it
/// (creating the options, the setting and its value when missing) to target.
void setPoolPath(m3dDocumentC& document, const mzComStringC& target);
