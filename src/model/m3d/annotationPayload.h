// The class-instance payload of annotations ("FACD"): the text form of one runtime-class instance,
// read back into an instance of its own, and the identifying strings that the payload queries
// compare: a node's "NAME", "CLASSID", "INSTID" and "VALUE".
#pragma once

#include "model/rc/mRCClassInstanceC.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

// Each string reader reads its child (appended empty when missing) as a string: "" when the child
// holds no string or the façade has no node (found, when given, is then 0). Any façade: an
// annotation, a runtime-class property, a classification entry.

mzComStringC getObjectName(metaObjectC& facade, int32_t* found = nullptr);
mzComStringC getClassIdString(metaObjectC& facade, int32_t* found = nullptr);
mzComStringC getInstIdString(metaObjectC& facade, int32_t* found = nullptr);
mzComStringC getValueString(metaObjectC& facade, int32_t* found = nullptr);

/// The payload text read back as a new free tree, answered as the instance at its root, which
/// owns the tree and releases it when it ends. An empty text, a text the tree service cannot parse
/// (for instance one nested deeper than the service's limit) and a text of a bare value (no node
/// with children) give an instance without node; the last two with an error line in the log that
/// names the annotation's line when it has one (and the service's message). The after-load pass of
/// custom-storage records runs over the new tree.
mRCClassInstanceC parseAnnotationPayload(const mzComStringC& text, metaTreePtrT annotation);
