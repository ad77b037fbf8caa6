// The host's server-bound holders, each made once on first use.

#include "host/hostHolders.h"

using holderT = KivoCadComm::mzComApiPtrT<mzIDispatchC>;

holderT& hostMenuInterface() {
    static holderT holder;
    return holder;
}

holderT& seamlessApplication() {
    static holderT holder;
    return holder;
}

holderT& dockedWindow() {
    static holderT holder;
    return holder;
}

void makeHostHolders() {
    (void)hostMenuInterface();
    (void)seamlessApplication();
    (void)dockedWindow();
}
