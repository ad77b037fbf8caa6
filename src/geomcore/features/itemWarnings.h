// What the item walk tells the user about an item beyond building it: an item whose keyword
// names no feature is passed over with a warning, and every warning NX gives for the features an
// item made is passed on at the item's place in the model.
#pragma once

#include "model/meta/metaReaderC.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

/// Tells an item of the list that is no feature and is not built on demand (a misspelt "CUTT", a
/// "Cut" in other case) as a node nothing reads (tellUnreadNode), in the walk's order: "'KEYWORD'
/// names no feature; the item is passed over", then its place in the model on the next line.
/// SKETCH and PLANE, which the features build, and nodes that are no keyword, warn nothing.
void warnItemPassedOver(const metaReaderC& reader, metaTreePtrT item);

/// The number of feature records of the part being built (data; 0 for null): taken before an
/// item runs, the records from it on are those the item made.
uint64_t featureRecordCount(void* data);

/// For each NX feature recorded for the item in the part being built (data) from record
/// firstRecord on, one level-25 creation warning per message NX gives for it: "NX warns for
/// feature 'NX NAME': " + the message, then the item's place in the model on the next line.
/// Nothing for an item that recorded nothing or a null data.
void passFeatureWarnings(const metaReaderC& reader, metaTreePtrT item, void* data,
                         uint64_t firstRecord);
