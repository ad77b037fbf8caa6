// cadOptionCallbackVBST<I>: an option callback that lives in a script object.
#pragma once

#include "proxies/cadOptionCallbackC.h"
#include "proxies/internal/optionAccessForwardsT.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards every operation by its
/// own name, booleans as the integers 0 or 1, and reads each answer strictly as the operation's
/// kind (failures throw by the failure rule of script calls). Runs on the calling thread.
template <class I> class cadOptionCallbackVBST : public optionAccessForwardsT<I> {
public:
    explicit cadOptionCallbackVBST(const mzIDispatchC& script) : optionAccessForwardsT<I>(script) {}
};

} // namespace KivoCadProxies
