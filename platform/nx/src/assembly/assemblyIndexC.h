// The assembly layer's index of derived objects: root occurrences, components (part
// occurrences), object occurrences and component assemblies. Each is memoised by what it is
// derived from, so the same pair always answers the same tag; it is alive only while its
// records are (undo needs no bookkeeping here). Closing a part forgets the objects derived from
// it, which can never be alive again, so that a long session keeps only those of loaded parts.
#pragma once

#include "assembly/placementC.h"
#include "assembly/positioning.h"
#include "session/sessionC.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace nxstandin {

// The record a component assembly shows: an object without a C type.
class componentAssemblyViewC : public objectPayloadC {
public:
    const char* kind() const override { return "componentAssembly"; }
};

struct derivedObjectC {
    enum class kindE { Root, Component, ObjectOccurrence, ComponentAssembly };
    kindE kind = kindE::Root;
    tag_t part = NULL_TAG;           // Root, ComponentAssembly: the part
    tag_t parent = NULL_TAG;         // Component: the parent part occurrence
    tag_t instance = NULL_TAG;       // Component: its instance record
    tag_t partOccurrence = NULL_TAG; // ObjectOccurrence: the component it is seen through
    tag_t prototype = NULL_TAG;      // ObjectOccurrence: the object
    objectRecordC view;              // Root, ComponentAssembly: the record they show
};

// The session's extension (one per session, owned by it; used under the session lock).
class assemblyIndexC : public sessionExtensionC {
public:
    int status(const sessionC& session, tag_t tag) const override;
    const objectRecordC& record(const sessionC& session, tag_t tag) const override;
    void typeOf(const sessionC& session, tag_t tag, int& type, int& subtype) const override;
    tag_t recordToChange(const sessionC& session, tag_t tag) const override;
    tag_t owningPart(const sessionC& session, tag_t tag) const override;
    bool objectOccurrence(const sessionC& session, tag_t tag, occurrenceViewC& view) const override;
    tag_t occurrenceOf(const sessionC& session, tag_t partOccurrence,
                       tag_t prototype) const override;
    void partOpened(sessionC& session, tag_t part, std::vector<loadProblemC>& problems) override;
    void partSaving(const sessionC& session, tag_t part, const std::string& path,
                    partStateC& written) const override;
    std::vector<tag_t> partClosed(const sessionC& session, tag_t part) override;
    void holdStatuses(bool hold) const override;

    /* The derived object of a tag, nullptr for any other tag. */
    const derivedObjectC* find(tag_t tag) const;
    /* The memoised tags (made on first use). */
    tag_t rootOf(const sessionC& session, tag_t part) const;
    tag_t componentOf(const sessionC& session, tag_t parent, tag_t instance) const;
    tag_t componentAssemblyOf(const sessionC& session, tag_t part) const;
    /* Notes that the instance's file was refused at load (it would make its part a component
       of itself): the instance shows no part while it names that file. */
    void refuseChild(tag_t instance, const std::string& file) const;
    bool isRefusedChild(tag_t instance, const std::string& file) const;
    /* The session state of each part's positioner. */
    std::map<tag_t, positionerStateC>& positioners() const { return m_positioners; }

private:
    tag_t remember(const sessionC& session, derivedObjectC object, tag_t shownPart,
                   uint32_t shownLocalId) const;
    const derivedObjectC& live(const sessionC& session, tag_t tag) const;
    int componentStatus(const sessionC& session, const derivedObjectC& component) const;
    bool levelShown(const sessionC& session, const derivedObjectC& level) const;
    int workedOutStatus(const sessionC& session, const derivedObjectC& object, tag_t tag) const;

    // Caches of derived tags; minting one changes no model content.
    mutable std::unordered_map<tag_t, derivedObjectC> m_objects;
    // The derived tags shown from each part, and those below each part occurrence (its
    // components and the occurrences seen through it): what a part's close takes with it is
    // found from these, not by a walk of every derived tag. A tag that went already may stay
    // listed until its list goes; m_objects tells.
    mutable std::unordered_map<tag_t, std::vector<tag_t>> m_shownFrom;
    mutable std::unordered_map<tag_t, std::vector<tag_t>> m_below;
    mutable std::map<tag_t, tag_t> m_roots;
    mutable std::map<tag_t, tag_t> m_assemblies;
    mutable std::map<std::pair<tag_t, tag_t>, tag_t> m_components;
    mutable std::map<std::pair<tag_t, tag_t>, tag_t> m_occurrences;
    mutable std::map<tag_t, positionerStateC> m_positioners;
    mutable std::map<tag_t, std::string> m_refusedChildren; // instance -> its refused file
    // The statuses noted while they are held (see holdStatuses), and how many holds are open.
    mutable std::unordered_map<tag_t, int> m_heldStatuses;
    mutable int m_holds = 0;
};

/* The session's index. */
assemblyIndexC& assemblyIndex(const sessionC& session);

} // namespace nxstandin
