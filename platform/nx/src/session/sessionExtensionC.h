// The session's extension for objects whose tags the session gives but whose content lives in
// other records (occurrences of objects, components, component assemblies), and for the steps of
// opening and saving a part that concern what it references (its components).
#pragma once

#include "session/objectRecordC.h"
#include "session/partStateC.h"

#include "uf_defs.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace nxstandin {

class sessionC;
struct loadProblemC;

// An object occurrence: the prototype object seen through a component, and where the
// component puts it (rows of matrix are the component's axes in absolute coordinates): a point
// p of the prototype is at origin + unitFactor * matrix^T p, in the unit of the tree's part.
struct occurrenceViewC {
    tag_t partOccurrence = NULL_TAG;
    tag_t prototype = NULL_TAG;
    std::array<double, 9> matrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<double, 3> origin{};
    double unitFactor = 1.0; // the tree part's length units in one unit of the prototype's part
};

// Installed once by the assembly layer and owned by the session; called under the session
// lock. Its tables are caches of derived tags: undo never touches them, and a derived tag is
// alive only while the records it is derived from are.
class sessionExtensionC {
public:
    virtual ~sessionExtensionC() = default;

    /* UF_OBJ_ALIVE or UF_OBJ_DELETED of a derived tag. */
    virtual int status(const sessionC& session, tag_t tag) const = 0;
    /* The record a live derived tag shows (a component: its instance record; an occurrence:
       its prototype's); a dead one throws NX_ERR_OBJECT_DEAD. */
    virtual const objectRecordC& record(const sessionC& session, tag_t tag) const = 0;
    /* The type and subtype of a live derived object, which may differ from its record's. */
    virtual void typeOf(const sessionC& session, tag_t tag, int& type, int& subtype) const = 0;
    /* The tag of the record a change of the derived object changes; objects that cannot be
       changed throw NX_ERR_WRONG_OBJECT_TYPE. */
    virtual tag_t recordToChange(const sessionC& session, tag_t tag) const = 0;
    /* The part that owns a live derived object (of an occurrence: its assembly). */
    virtual tag_t owningPart(const sessionC& session, tag_t tag) const = 0;

    /* Fills view and answers true when tag is a live object occurrence. */
    virtual bool objectOccurrence(const sessionC& session, tag_t tag,
                                  occurrenceViewC& view) const = 0;
    /* The occurrence of a prototype object in a part occurrence (made on first use). */
    virtual tag_t occurrenceOf(const sessionC& session, tag_t partOccurrence,
                               tag_t prototype) const = 0;

    /* After a part was read: completes what it references and loads its children, noting the
       ones that cannot be loaded. */
    virtual void partOpened(sessionC& session, tag_t part, std::vector<loadProblemC>& problems) = 0;
    /* Before a part is written to path: turns what it references into the file's form (the
       copy of the content is written, the part keeps its own). */
    virtual void partSaving(const sessionC& session, tag_t part, const std::string& path,
                            partStateC& written) const = 0;
    /* After a part was closed (its objects' tags are dead): forgets the derived objects that
       can never be alive again (those shown from the part, and those below them) and answers
       their tags. */
    virtual std::vector<tag_t> partClosed(const sessionC& session, tag_t part) = 0;
    /* Starts (true) or ends (false) a stretch in which the status of a derived tag is worked
       out once and then answered as noted (stretches nest; the notes go when the outermost
       ends): for a call that asks about many objects deep in a tree and changes no tree. */
    virtual void holdStatuses(bool hold) const = 0;
};

// The statuses of derived tags held while it lives (see holdStatuses).
class heldStatusesC {
public:
    explicit heldStatusesC(const sessionC& session);
    ~heldStatusesC();
    heldStatusesC(const heldStatusesC&) = delete;
    heldStatusesC& operator=(const heldStatusesC&) = delete;

private:
    const sessionExtensionC* m_extension;
};

/* The extension a new session installs (defined by the assembly layer). */
std::unique_ptr<sessionExtensionC> makeSessionExtension();

} // namespace nxstandin
