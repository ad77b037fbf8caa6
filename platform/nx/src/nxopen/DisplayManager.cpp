// Display modifications: colour and translucency of objects, and of every face of a body.
#include "NXOpen/DisplayManager.h"

#include "NXOpen/DisplayableObject.h"
#include "NXOpen/Session.h"
#include "geom/topologyQueries.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"
#include "uf_obj.h"

using namespace nxstandin;

namespace NXOpen {

// Sets colour and translucency on objects through modifications that a single shared manager hands
// out. A modification counts itself in the session's liveBuilders from construction to
// destruction, and the caller ends it with Dispose. Apply checks the settings, then gathers all
// target tags, and only then edits records, so a setting out of range changes no object.
DisplayManager* Session::DisplayManager() {
    static NXOpen::DisplayManager manager;
    return &manager;
}

DisplayModification* DisplayManager::NewDisplayModification() {
    return openCall("DisplayManager::NewDisplayModification",
                    [&](sessionC&) { return new DisplayModification(); });
}

DisplayModification::DisplayModification() {
    ++sessionC::instance().liveBuilders;
}

DisplayModification::~DisplayModification() {
    --sessionC::instance().liveBuilders;
}

void DisplayModification::Dispose() {
    // The destructor changes a counter shared by the session, so the lock is taken first. The
    // pointer is dead after this call.
    std::lock_guard<std::recursive_mutex> lock(sessionC::mutex());
    delete this;
}

void DisplayModification::Apply(const std::vector<DisplayableObject*>& objects) {
    openCall("DisplayModification::Apply", [&](sessionC& session) {
        if (m_color >= 0) {
            session.palette.entry(m_color); // range check
        }
        // Only the upper end is tested, because a negative value means "leave as it is": 100 is
        // applied, 101 fails and -1 is skipped below.
        if (m_translucency > 100) {
            fail(NX_ERR_INVALID_ARGUMENT, "translucency " + std::to_string(m_translucency));
        }
        std::vector<tag_t> targets;
        for (const DisplayableObject* object : objects) {
            const tag_t tag = tagOf(object, "objects");
            targets.push_back(tag);
            // The faces are added to the body, not put in its place: a body with six faces gives
            // seven targets.
            if (m_allFaces && session.typeOf(tag).first == UF_solid_type &&
                session.typeOf(tag).second == UF_solid_body_subtype) {
                for (tag_t face : faceTags(session, bodyRef(session, tag))) {
                    targets.push_back(face);
                }
            }
        }
        for (tag_t tag : targets) {
            objectRecordC& record = session.editObject(tag);
            if (m_color >= 0) {
                record.color = m_color;
            }
            if (m_translucency >= 0) {
                record.translucency = m_translucency;
            }
        }
    });
}

} // namespace NXOpen
