// Teamcenter in the object interface: the PDM session, create-operation builders, project
// assignments.
#include "NXOpen/PDM/PdmSession.h"

#include "NXOpen/PDM/PartOperationCreateBuilder.h"
#include "NXOpen/Session.h"
#include "nxopen/proxies.h"
#include "records/recordStore.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

// Serves the PDM session, one static object for the whole process, along with project assignments
// and the builder for create operations. Assignments and the default folder go straight into the
// active database. A builder instead keeps its settings in members and notes each accepted call as
// text. The logical objects it creates are registered in the database under tags it remembers,
// which lets it reject foreign ones and erase its own in Destroy. A builder must therefore be
// ended through Destroy, not by a plain delete.
PDM::PdmSession* Session::PdmSession() {
    static PDM::PdmSession pdm;
    return &pdm;
}

void Session::AssignRemoveProjects(const std::vector<NXString>& objectNames,
                                   const std::vector<int>& objectTypes,
                                   const std::vector<NXString>& projects,
                                   const std::vector<int>& states) {
    openCall("Session::AssignRemoveProjects", [&](sessionC& session) {
        pdmDatabaseC& pdm = activePdm(session);
        // The lists form two independent pairs: names match types by index and projects match
        // states by index. Three objects with three types and one project with one state pass;
        // three objects with two types fail before anything is stored.
        if (objectNames.size() != objectTypes.size() || projects.size() != states.size()) {
            fail(NX_ERR_INVALID_ARGUMENT, "object names and types, projects and states must "
                                          "be lists of equal length");
        }
        pdmProjectAssignmentC assignment;
        for (const NXString& name : objectNames) {
            assignment.objects.push_back(name.str());
        }
        for (const NXString& project : projects) {
            assignment.projects.push_back(project.str());
        }
        assignment.types = objectTypes;
        assignment.states = states;
        pdm.projectAssignments.push_back(std::move(assignment));
    });
}

namespace PDM {

// Walks down from the root folder, one name between slashes at a time. An empty path skips the
// loop and makes the root the default folder.
void PdmSession::SetDefaultFolder(const NXString& folderPath) {
    openCall("PdmSession::SetDefaultFolder", [&](sessionC& session) {
        pdmDatabaseC& pdm = activePdm(session);
        tag_t at = pdm.rootFolder();
        const std::string& path = folderPath.str();
        size_t start = 0;
        while (start < path.size()) {
            size_t end = path.find('/', start);
            // For "A/B" the first round takes "A" and moves start to 2; the second finds no slash,
            // takes "B" and ends the loop. A trailing slash is harmless, but a leading or doubled
            // one yields an empty name that is looked up like any other.
            std::string name = path.substr(start, end == std::string::npos ? end : end - start);
            tag_t next = NULL_TAG;
            for (tag_t content : pdm.folder(at)->contents) {
                const pdmFolderC* child = pdm.folder(content);
                // The null test passes over contents that are not folders. Names are compared
                // exactly, and the first match wins.
                if (child && child->name == name) {
                    next = content;
                    break;
                }
            }
            if (next == NULL_TAG) {
                fail(NX_ERR_PDM_NOT_FOUND, "folder '" + name + "' of '" + path + "'");
            }
            at = next;
            start = end == std::string::npos ? path.size() : end + 1;
        }
        // Set only after the whole path has resolved, so a wrong path leaves the previous default
        // in place.
        pdm.defaultFolder = at;
        pdm.persist();
    });
}

PartOperationCreateBuilder* PdmSession::CreateCreateOperationBuilder(int operationType) {
    return openCall("PdmSession::CreateCreateOperationBuilder", [&](sessionC& session) {
        // The database itself is not needed yet; the call puts the demand for an active PDM at
        // creation instead of at the first use of the builder.
        activePdm(session);
        if (operationType != 2) {
            fail(NX_ERR_INVALID_ARGUMENT, "operation type " + std::to_string(operationType));
        }
        return new PartOperationCreateBuilder();
    });
}

// Counts the builder as live; the matching decrement is in Destroy.
PartOperationBuilder::PartOperationBuilder() {
    ++sessionC::instance().liveBuilders;
}

// Leaves the live count and the logical objects alone, since Destroy has dealt with both before it
// deletes the builder.
PartOperationBuilder::~PartOperationBuilder() = default;

void PartOperationBuilder::SetOperationSubType(int subType) {
    openCall("PartOperationBuilder::SetOperationSubType", [&](sessionC&) {
        m_subType = subType;
        Note("SetOperationSubType=" + std::to_string(subType));
    });
}

std::vector<LogicalObject*> PartOperationBuilder::CreateLogicalObjects() {
    return openCall("PartOperationBuilder::CreateLogicalObjects", [&](sessionC& session) {
        pdmDatabaseC& pdm = activePdm(session);
        // Only the first call creates a logical object. Later calls return the same one, though
        // each call is noted.
        if (m_logicalObjects.empty()) {
            m_logicalObjects.push_back(pdm.newLogicalObject());
        }
        Note("CreateLogicalObjects");
        return proxiesAs<LogicalObject>(session, m_logicalObjects);
    });
}

namespace {

// Throws at the first object whose tag is not among the builder's own; an empty list passes.
void checkOwn(const std::vector<LogicalObject*>& objects, const std::vector<tag_t>& own) {
    for (LogicalObject* object : objects) {
        tag_t tag = tagOf(object, "logical object");
        if (std::find(own.begin(), own.end(), tag) == own.end()) {
            fail(NX_ERR_INVALID_ARGUMENT,
                 "logical object " + std::to_string(tag) + " is not of this operation");
        }
    }
}

} // namespace

void PartOperationBuilder::CreateSpecificationsForLogicalObjects(
    const std::vector<LogicalObject*>& objects) {
    openCall("PartOperationBuilder::CreateSpecificationsForLogicalObjects", [&](sessionC&) {
        // Checked before the flag and the note, so a foreign object leaves the builder's state
        // unchanged.
        checkOwn(objects, m_logicalObjects);
        m_specifications = true;
        Note("CreateSpecificationsForLogicalObjects");
    });
}

// Marks the request and notes it; no attribute value is worked out or written here.
void PartOperationBuilder::AutoAssignAttributes(const std::vector<LogicalObject*>& objects) {
    openCall("PartOperationBuilder::AutoAssignAttributes", [&](sessionC&) {
        checkOwn(objects, m_logicalObjects);
        m_autoAssigned = true;
        Note("AutoAssignAttributes");
    });
}

void PartOperationBuilder::Destroy() {
    {
        // Destroy takes the session lock itself. The inner block ends before the delete, so the
        // lock is released by the time the object goes away.
        std::lock_guard<std::recursive_mutex> lock(sessionC::mutex());
        sessionC& session = sessionC::instance();
        --session.liveBuilders;
        // The records and the database may be absent by now; there is then nothing to erase, and
        // the builder is still deleted.
        if (session.records && session.records->pdm) {
            for (tag_t tag : m_logicalObjects) {
                session.records->pdm->logicalObjects.erase(tag);
            }
        }
    }
    // The builder must have come from new, and no pointer to it may be used after this call.
    delete this;
}

void PartOperationCreateBuilder::SetMasterPart(BasePart* master) {
    openCall("PartOperationCreateBuilder::SetMasterPart", [&](sessionC& session) {
        // A null master clears the setting; NULL_TAG is 0, so the note then reads
        // "SetMasterPart=0".
        m_master = master ? tagOf(master, "master") : NULL_TAG;
        if (m_master) {
            session.part(m_master);
        }
        Note("SetMasterPart=" + std::to_string(m_master));
    });
}

BasePart* PartOperationCreateBuilder::MasterPart() const {
    return openCall("PartOperationCreateBuilder::MasterPart",
                    [&](sessionC& session) { return proxyAs<BasePart>(session, m_master); });
}

void PartOperationCreateBuilder::SetModelType(const NXString& modelType) {
    openCall("PartOperationCreateBuilder::SetModelType", [&](sessionC&) {
        // The comparison is exact and case-sensitive. A refused value leaves the earlier model
        // type and the notes as they were.
        if (modelType.str() != "master" && modelType.str() != "altrep") {
            fail(NX_ERR_INVALID_ARGUMENT, "model type '" + modelType.str() + "'");
        }
        m_modelType = modelType;
        Note("SetModelType=" + modelType.str());
    });
}

// Any text is accepted here, unlike the model type above.
void PartOperationCreateBuilder::SetItemType(const NXString& itemType) {
    openCall("PartOperationCreateBuilder::SetItemType", [&](sessionC&) {
        m_itemType = itemType;
        Note("SetItemType=" + itemType.str());
    });
}

} // namespace PDM

} // namespace NXOpen
