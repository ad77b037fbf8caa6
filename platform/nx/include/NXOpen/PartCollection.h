// The parts of the session, in load order: opening, creating, finding, the display and work
// part, closing all.
#pragma once

#include "BasePart.h"

#include <vector>

namespace NXOpen {

class FileNew;
class LoadOptions;
class PartLoadStatus;
namespace Assemblies {
class Component;
}

// A stateless view of the session's parts; one instance, owned by the session.
class PartCollection {
public:
    Part* Work();
    BasePart* BaseWork();
    Part* Display();
    BasePart* BaseDisplay();

    /* The loaded part of that file name or full path; throws NX_ERR_PART_NOT_LOADED. */
    BasePart* FindObject(const NXString& name);

    /* Opens a part file (an already loaded part is returned as it is). A missing file throws
       NX_ERR_FILE_NOT_FOUND; *loadStatus (caller deletes) lists parts that did not load. */
    Part* Open(const NXString& fileName, PartLoadStatus** loadStatus);
    BasePart* OpenBase(const NXString& fileName, PartLoadStatus** loadStatus);
    /* Opens and makes the part the display (and work) part. */
    BasePart* OpenActiveDisplay(const NXString& fileName, int displayOption,
                                PartLoadStatus** loadStatus);

    /* A new empty part that will be saved as fileName; an existing file or loaded part of
       that name throws. */
    BasePart* NewBase(const NXString& fileName, BasePart::UnitsType units);
    BasePart* NewBaseDisplay(const NXString& fileName, BasePart::UnitsType units);

    /* Makes part the display part and the work part. */
    PartLoadStatus* SetDisplay(BasePart* part, bool maintainWorkPart, bool fitView);
    PartLoadStatus* SetActiveDisplay(BasePart* part, int displayOption, int workOption);
    void SetWork(BasePart* part);
    /* The work component; nullptr when the work part is seen in its own context. */
    Assemblies::Component* WorkComponent();
    /* Makes the component the work component (nullptr: the display part); the options are
       recorded only. */
    void SetWorkComponent(Assemblies::Component* component, int refsetOption, int workCompOption);

    /* The session's load options (LoadOptions.h; do not delete). */
    NXOpen::LoadOptions* LoadOptions();

    /* A builder of a new part from a template (the caller destroys it). */
    NXOpen::FileNew* FileNew();

    /* Closes every part; modified parts only when closeModified. */
    void CloseAll(bool closeModified);

    std::vector<BasePart*> ToArray() const;
    /* Iteration over a copy taken by begin() and end(); begin() and end()
       give iterators of one copy in either order while the collection holds the same objects. */
    std::vector<BasePart*>::iterator begin();
    std::vector<BasePart*>::iterator end();

private:
    std::vector<BasePart*> m_items;
};

} // namespace NXOpen
