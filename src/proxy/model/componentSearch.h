// The search of a representation's assembly structure for the places where another model
// representation is built in, answering one selection per place; and the seam through which
// the search makes its selections.
#pragma once

#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadScriptingRootC.h"
#include "proxies/cadSelectionC.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// Makes one new, empty selection for the root.
using selectionMakerFn = ProxyPtrT<cadSelectionC> (*)(cadScriptingRootC* root);
/// Puts the maker in place (tests); answers the one before. The default asks the root's
/// selection manager for CreateSelection; without an active root, or with a root that has no
/// selection manager, it throws cadExceptionC "Cannot search components: there is no active
/// scripting root with a selection manager" (a root whose selection manager cannot be had fails
/// with the error it gives).
selectionMakerFn installSelectionMaker(selectionMakerFn maker);

/// The places where wanted (its model's GetName and its GetFamilyTableMemberName, both
/// exactly) is built into the structure of self, starting at self with the path "/", or, with
/// a selection, at the representation of the component the selection holds, the path its
/// component path followed by the component's name. Depth 0 looks at the start's direct
/// components only, each further level one level deeper, a negative depth at the whole
/// structure. Each place is a new selection (context self, the component path of the place,
/// object the component) kept when it is valid, in depth-first order. Representations are
/// looked up without ever creating a family member. A selection that holds no component
/// throws cadExceptionC "Selection does not hold a component"; errors of the calls pass on.
mzComVariantArrayC searchComponents(cadModelRepresentationC& self,
                                    const ProxyPtrT<cadSelectionC>& selection,
                                    const ProxyPtrT<cadModelRepresentationC>& wanted,
                                    int32_t depth);

} // namespace KivoCadProxies::UGNX
