// The variants of the service's interface: handles of the core library's variant service, which
// the tree service maps to and from the values its variant tokens hold, through that service of
// the KivoCore library beside it.
#pragma once

#include "core/treeVariantC.h"

#include "metatree/IMetaTreeApi.h"

namespace metatreeApi {

// The value a token takes for a core variant (0 is the empty variant). Numbers, booleans and
// texts keep their value; arrays, objects and custom values have no form in a tree and give the
// empty value. Throws textErrorC when the variant cannot be read.
metatree::treeVariantC readVariant(metaTreeVariantHandle variant);

// Replaces the value of the variant in the cell with the token's value; a 0 cell receives a new
// variant that its holder then owns. A date becomes its double count of days, a currency its
// amount as a double, null the empty variant. Throws textErrorC and leaves the cell as it was
// when the variant cannot be written.
void putVariant(metaTreeVariantHandle* cell, const metatree::treeVariantC& value);

} // namespace metatreeApi
