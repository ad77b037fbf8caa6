// A late-bound call of a Windows automation object's member by name, with its arguments and
// the result it leaves.
#pragma once

#include "runtime/com/mzComStringC.h"

#include "os/osComTypes.h"

#include <vector>

namespace KivoCadWin {

/// The arguments of the next call (in the order handed to Invoke) and the result of the last
/// one. One thread.
class invokeHelperC {
public:
    void addArgument(const osVariantS& value) { m_arguments.push_back(value); }
    void clearArguments() { m_arguments.clear(); }
    const osVariantS& result() const { return m_result; }

    /// Calls obj's member fncName with the arguments and fncType as the call kind (for a
    /// property put, kOsDispatchPropertyPut, the arguments carry the one named argument of the
    /// value). The name lookup's failure status as is; kOsDispException when the call raised an
    /// exception (logged as "exception"); otherwise the call's status. The result lands in
    /// result(). kOsPointer for a null obj.
    osHResult invoke(osIDispatch* obj, const mzComStringC& fncName, const int& fncType);

private:
    std::vector<osVariantS> m_arguments;
    osVariantS m_result;
};

} // namespace KivoCadWin
