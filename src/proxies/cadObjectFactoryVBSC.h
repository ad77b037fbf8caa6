// cadObjectFactoryVBSC: the catalogue's object factory "iface.cadobjectfactory", which builds
// the catalogue's base objects by builder name. Only Build is here; the factory's other
// methods and its script interface are not built yet.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

namespace KivoCadProxies {

/// Binds the running object once, when made (empty when none runs). One caller at a time.
class cadObjectFactoryVBSC {
public:
    cadObjectFactoryVBSC();

    /// The object the catalogue built under builderName; empty when its answer holds no
    /// object. A failed call throws by the failure rule of script calls.
    mzIDispatchC Build(const mzComStringC& builderName) const;

private:
    mzIDispatchC m_script;
};

} // namespace KivoCadProxies
