// Failures that tests inject into named calls ("UF_MODL_ask_exp", "PartCollection::OpenBase"),
// and the optional journal of calls made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nxstandin {

// Owned by the session; guarded by the session mutex.
class faultInjectorC {
public:
    /* The next count calls of callName after skip good ones fail with code. */
    void failNext(std::string callName, int code, int count, int skip);
    /* The code the call must fail with now, 0 to let it run. */
    int take(const char* callName);

    bool failNextAllocation = false;
    /* The next feature-builder commit builds nothing and answers no feature. */
    bool emptyNextCommit = false;
    /* The next FileNew commit makes no part and answers no object. */
    bool emptyNextFileNew = false;
    /* The next PartCollection::OpenBase opens nothing and answers no part (no load status). */
    bool emptyNextOpenBase = false;
    /* The next PartCollection::NewBaseDisplay makes no part and answers no part. */
    bool emptyNextNewBaseDisplay = false;
    /* The adds of ComponentAssembly::AddComponent that still run before one adds nothing and
       answers no component; -1 when none is to fail. */
    int addsBeforeNoComponent = -1;
    /* A message the next feature-builder commit of a feature of the type gives that feature
       (member -1) or the member-th feature it holds. */
    struct commitMessageC {
        std::string featureType;
        std::string text;
        int member = -1;
        bool warning = false;
    };
    std::vector<commitMessageC> nextCommitMessages;
    /* While set, cycling a part's solid bodies also yields the body occurrences its components
       show, after the part's own bodies. */
    bool cycleSolidOccurrences = false;
    /* While not 0, every name lookup by name and type answers this object (a broken lookup). */
    uint32_t nameLookupAnswer = 0;
    /* While not 0, the views of this part have no work view (WorkView answers null). */
    uint32_t partWithoutWorkView = 0;

private:
    struct pendingC {
        std::string callName;
        int code;
        int count;
        int skip;
    };
    std::vector<pendingC> m_pending;
};

} // namespace nxstandin
