// cadOptionCallbackVBST<I>: an option callback that lives in a script object.
#pragma once

#include "proxies/cadOptionCallbackC.h"
#include "proxies/internal/optionAccessForwardsT.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction; forwards every operation by its
/// own name, booleans as the integers 0 or 1, and reads each answer strictly as the operation's
/// kind, a flag as a boolean or an integer (failures throw by the failure rule of script calls).
/// Runs on the calling thread.
template <class I>
class cadOptionCallbackVBST : public optionAccessForwardsT<I, flagAnswerE::BooleanOrInteger> {
public:
    explicit cadOptionCallbackVBST(const mzIDispatchC& script)
        : optionAccessForwardsT<I, flagAnswerE::BooleanOrInteger>(script) {}
};

} // namespace KivoCadProxies
