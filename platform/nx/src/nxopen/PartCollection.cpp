// PartCollection: opening, creating, finding and closing parts, display and work part.
#include "NXOpen/PartCollection.h"

#include "NXOpen/LoadOptions.h"
#include "NXOpen/PartLoadStatus.h"
#include "assembly/componentOps.h"
#include "geom/foreignParts.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

namespace {

// Turns the load problems of one open into a status of its own, one entry per problem in the same
// order. An empty list still gives a status object, one with no entries, so a caller that asked
// for a status can read it without a null check. The object comes from new and is handed out as a
// raw pointer.
PartLoadStatus* statusOf(const std::vector<loadProblemC>& problems) {
    std::vector<PartLoadStatus::Entry> entries;
    for (const loadProblemC& problem : problems) {
        entries.push_back({problem.partName, problem.status, problem.description});
    }
    return new PartLoadStatus(std::move(entries));
}

// A part file, or a STEP or IGES file opened as NX opens it: as a new part of its solids.
tag_t open(sessionC& session, const NXString& fileName, PartLoadStatus** loadStatus) {
    std::vector<loadProblemC> problems;
    // Only openPart is given the problem list. A STEP or IGES file that opens therefore reports a
    // status with no entries.
    tag_t part = isForeignPartFile(fileName.str()) ? openForeignPart(session, fileName.str())
                                                   : session.openPart(fileName.str(), problems);
    // A null loadStatus means the caller wants no status, and none is allocated. The pointer is
    // written only after the part has been opened.
    if (loadStatus) {
        *loadStatus = statusOf(problems);
    }
    return part;
}

// Only UnitsInches gives the English code; every other value of the enum falls to metric.
int unitsCode(BasePart::UnitsType units) {
    return units == BasePart::UnitsInches ? UF_PART_ENGLISH : UF_PART_METRIC;
}

} // namespace

Part* PartCollection::Work() {
    // Work and BaseWork read the same session.workPart and differ only in the type of the proxy;
    // Display and BaseDisplay do the same with session.displayPart.
    return openCall("PartCollection::Work",
                    [&](sessionC& session) { return proxyAs<Part>(session, session.workPart); });
}

BasePart* PartCollection::BaseWork() {
    return openCall("PartCollection::BaseWork", [&](sessionC& session) {
        return proxyAs<BasePart>(session, session.workPart);
    });
}

Part* PartCollection::Display() {
    return openCall("PartCollection::Display",
                    [&](sessionC& session) { return proxyAs<Part>(session, session.displayPart); });
}

BasePart* PartCollection::BaseDisplay() {
    return openCall("PartCollection::BaseDisplay", [&](sessionC& session) {
        return proxyAs<BasePart>(session, session.displayPart);
    });
}

BasePart* PartCollection::FindObject(const NXString& name) {
    return openCall("PartCollection::FindObject", [&](sessionC& session) {
        tag_t part = session.findPart(name.str());
        // A name that matches no part ends in a failure carrying that name, so a caller does not
        // have to tell a null result from a found part.
        if (part == NULL_TAG) {
            fail(NX_ERR_PART_NOT_LOADED, name.str());
        }
        return proxyAs<BasePart>(session, part);
    });
}

Part* PartCollection::Open(const NXString& fileName, PartLoadStatus** loadStatus) {
    return openCall("PartCollection::Open", [&](sessionC& session) {
        return proxyAs<Part>(session, open(session, fileName, loadStatus));
    });
}

BasePart* PartCollection::OpenBase(const NXString& fileName, PartLoadStatus** loadStatus) {
    return openCall("PartCollection::OpenBase", [&](sessionC& session) -> BasePart* {
        // The flag works once: it is cleared before returning, so this call gives null without
        // touching the file and the next one opens normally.
        if (session.faults.emptyNextOpenBase) {
            session.faults.emptyNextOpenBase = false;
            // The caller's pointer is set to null here, so it does not keep an old or
            // uninitialised value. A caller has to check it before reading the status.
            if (loadStatus) {
                *loadStatus = nullptr;
            }
            return nullptr;
        }
        return proxyAs<BasePart>(session, open(session, fileName, loadStatus));
    });
}

BasePart* PartCollection::OpenActiveDisplay(const NXString& fileName, int displayOption,
                                            PartLoadStatus** loadStatus) {
    (void)displayOption;
    return openCall("PartCollection::OpenActiveDisplay", [&](sessionC& session) {
        // The part is opened first because setDisplayPart needs its tag; the display part is not
        // touched until the open has returned one.
        tag_t part = open(session, fileName, loadStatus);
        session.setDisplayPart(part);
        return proxyAs<BasePart>(session, part);
    });
}

BasePart* PartCollection::NewBase(const NXString& fileName, BasePart::UnitsType units) {
    return openCall("PartCollection::NewBase", [&](sessionC& session) {
        return proxyAs<BasePart>(session, session.newPart(fileName.str(), unitsCode(units)));
    });
}

BasePart* PartCollection::NewBaseDisplay(const NXString& fileName, BasePart::UnitsType units) {
    return openCall("PartCollection::NewBaseDisplay", [&](sessionC& session) -> BasePart* {
        // This flag is separate from the one in OpenBase. When it is set, no part is created and
        // the display part stays as it was.
        if (session.faults.emptyNextNewBaseDisplay) {
            session.faults.emptyNextNewBaseDisplay = false;
            return nullptr;
        }
        tag_t part = session.newPart(fileName.str(), unitsCode(units));
        session.setDisplayPart(part);
        return proxyAs<BasePart>(session, part);
    });
}

PartLoadStatus* PartCollection::SetDisplay(BasePart* part, bool maintainWorkPart, bool fitView) {
    (void)maintainWorkPart;
    (void)fitView;
    return openCall("PartCollection::SetDisplay", [&](sessionC& session) {
        // tagOf runs before setDisplayPart, since its result is the argument. The status returned
        // is new and has no entries, because nothing is loaded here.
        session.setDisplayPart(tagOf(part, "part"));
        return new PartLoadStatus();
    });
}

PartLoadStatus* PartCollection::SetActiveDisplay(BasePart* part, int displayOption,
                                                 int workOption) {
    (void)displayOption;
    (void)workOption;
    return openCall("PartCollection::SetActiveDisplay", [&](sessionC& session) {
        session.setDisplayPart(tagOf(part, "part"));
        return new PartLoadStatus();
    });
}

void PartCollection::SetWork(BasePart* part) {
    openCall("PartCollection::SetWork",
             [&](sessionC& session) { setWorkPartInContext(session, tagOf(part, "part")); });
}

void PartCollection::CloseAll(bool closeModified) {
    openCall("PartCollection::CloseAll", [&](sessionC& session) {
        // All parts are checked before the first is closed. With A unmodified and B modified,
        // CloseAll(false) fails on B while A is still open; checking inside the closing loop could
        // have left only some of the parts open.
        if (!closeModified) {
            for (const auto& [tag, slot] : session.parts) {
                if (slot.state->modified) {
                    fail(NX_ERR_PART_MODIFIED, slot.fullPath);
                }
            }
        }
        // Takes the first entry anew each time, because closing a part changes the map and would
        // upset a running iteration. The loop ends only because closePart removes entries from
        // session.parts.
        while (!session.parts.empty()) {
            session.closePart(session.parts.begin()->first);
        }
    });
}

std::vector<BasePart*> PartCollection::ToArray() const {
    return openCall("PartCollection::ToArray", [&](sessionC& session) {
        std::vector<BasePart*> all;
        for (const auto& [tag, slot] : session.parts) {
            all.push_back(proxyAs<BasePart>(session, tag));
        }
        return all;
    });
}

std::vector<BasePart*>::iterator PartCollection::begin() {
    // Iterators can only be compared when they belong to the same vector, and each ToArray call
    // returns a new one. That is why begin and end both go through iterationCopy with the same
    // m_items instead of using the ToArray result directly.
    return iterationCopy(m_items, ToArray()).begin();
}

std::vector<BasePart*>::iterator PartCollection::end() {
    return iterationCopy(m_items, ToArray()).end();
}

NXOpen::LoadOptions* PartCollection::LoadOptions() {
    // One object serves every PartCollection. It is made on the first call and lives until the
    // program ends, so callers must not delete it.
    static NXOpen::LoadOptions options;
    return &options;
}

std::vector<NXString> LoadOptions::GetDefaultReferenceSets() {
    return openCall("LoadOptions::GetDefaultReferenceSets", [](sessionC&) {
        return std::vector<NXString>{NXString("MODEL"), NXString("Entire Part"), NXString("Empty")};
    });
}

} // namespace NXOpen
