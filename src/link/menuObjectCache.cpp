// The cache of the catalogue's menu object.

#include "link/menuObjectCache.h"

namespace KivoCadComm {

mzComApiPtrT<mzIDispatchC>& menuObjectCache() {
    static mzComApiPtrT<mzIDispatchC> holder;
    return holder;
}

} // namespace KivoCadComm
