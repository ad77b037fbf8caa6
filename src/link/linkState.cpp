// The catalogue link's process-wide values.

#include "link/linkState.h"

namespace KivoCadComm {

mzComApiPtrT<mzIDispatchC>& linkApplicationObject() {
    static mzComApiPtrT<mzIDispatchC> holder;
    return holder;
}

std::string& linkApplicationName() {
    static std::string name;
    return name;
}

mzComStringC currentApplicationName() {
    const std::string& name = linkApplicationName();
    return mzComStringC(name.c_str(), static_cast<int32_t>(name.size()));
}

mzIDispatchC getApplicationDispatch() {
    return linkApplicationObject();
}

} // namespace KivoCadComm
