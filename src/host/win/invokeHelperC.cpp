// The late-bound call by name.

#include "host/win/invokeHelperC.h"

#include "runtime/com/mzLogChannel.h"

namespace KivoCadWin {

// Calls an automation member in two stages: the name is looked up to get its id, then Invoke runs
// that id with the stored arguments. A failed lookup returns early, leaving the previous m_result
// in place. Arguments stay stored after a call, so clearArguments must come before an unrelated
// one.
osHResult invokeHelperC::invoke(osIDispatch* obj, const mzComStringC& fncName, const int& fncType) {
    MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, u"Function Name:" + fncName);
    if (obj == nullptr) {
        return kOsPointer;
    }
    const std::u16string name = fncName.toStdWString();
    const char16_t* names[] = {name.c_str()};
    int32_t member = 0;
    const osHResult lookup =
        obj->GetIDsOfNames(kOsIidNull, names, 1, kOsLocaleSystemDefault, &member);
    if (!osSucceeded(lookup)) {
        return lookup;
    }
    std::vector<osVariantS> arguments = m_arguments;
    int32_t namedPut = kOsDispIdPropertyPut;
    // A property put must mark its new value as a named argument. Named arguments come first in
    // the array, so the value must be the first one added.
    const bool isPut = fncType == kOsDispatchPropertyPut;
    osDispParamsS parameters{arguments.data(), isPut ? &namedPut : nullptr,
                             static_cast<uint32_t>(arguments.size()), isPut ? 1U : 0U};
    osExcepInfoS exception;
    uint32_t argumentError = 0;
    try {
        return obj->Invoke(member, kOsIidNull, kOsLocaleUserDefault, static_cast<uint16_t>(fncType),
                           &parameters, &m_result, &exception, &argumentError);
    } catch (...) {
        // The call did not complete: the lookup's S_OK would report a failed call as done.
        MZ_LOG(mzLogChannelCodetrack, kLogLevelTrace, u"exception");
        return kOsDispException;
    }
}

} // namespace KivoCadWin
