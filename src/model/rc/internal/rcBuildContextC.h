// rcBuildContextC, the state of one build of runtime class instances: the chain of definitions
// and array properties being built, and the names already reported as left out; with the
// builders that pass it down the recursion.
#pragma once

#include "model/rc/internal/rcNestingChainC.h"
#include "model/rc/mRCClassDefinitionPropertiesC.h"

#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include <vector>

class mRCClassDefinitionC;
class mRCClassInstanceC;
class mRCClassInstancePropertyListBaseC;

/// Lives for one top-level build call on one thread.
class rcBuildContextC {
public:
    rcNestingChainC& chain() { return m_chain; }
    /// Logs that the class (or array property) of the name was left out, for the refusal's
    /// reason; each name once per build.
    void reportLeftOut(const mzComStringC& name, rcNestingChainC::refusalE refusal, bool isArray);

private:
    rcNestingChainC m_chain;
    std::vector<mzComStringC> m_reported;
};

namespace rcBuild {

/// The building algorithms of mRCClassInstanceC and mRCClassInstancePropertyListBaseC, with the
/// context of the build they belong to (see their public forms for what they do).
void buildInstance(mRCClassInstanceC& instance, mRCClassDefinitionC& definition,
                   const metaObjectC& container, rcBuildContextC& context);
void buildProperties(mRCClassInstancePropertyListBaseC& list,
                     const mRCClassDefinitionPropertyListT& definitions,
                     const metaObjectC& container, rcBuildContextC& context);
bool createInstance(const metaObjectC& container, const mzComStringC& className,
                    mRCClassInstanceC& out, rcBuildContextC& context);

} // namespace rcBuild
