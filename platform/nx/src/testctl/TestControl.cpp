// Test controls and inspectors over the session model.
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "partfile/partFileC.h"
#include "session/entryGuard.h"
#include "testctl/internal/controlCall.h"

namespace nxstandin {

namespace testctl {

void resetSession() {
    sessionC::reset();
}

void setLoadMode(bool partial) {
    control([&](sessionC& session) { session.partialLoad = partial; });
}

void setDistanceTolerance(double tolerance) {
    control([&](sessionC& session) { session.distanceTolerance = tolerance; });
}

void setApplicationName(const std::string& name) {
    control([&](sessionC& session) { session.applicationName = name; });
}

void setBatch(bool batch) {
    control([&](sessionC& session) { session.batch = batch; });
}

void setCustomerDefault(const std::string& name, const std::optional<std::string>& value) {
    control([&](sessionC& session) {
        if (value) {
            session.customerDefaults[name] = *value;
        } else {
            session.customerDefaults.erase(name);
        }
    });
}

void setVariable(const std::string& name, const std::optional<std::string>& value) {
    control([&](sessionC& session) {
        if (value) {
            session.variables[name] = *value;
        } else {
            session.variables.erase(name);
        }
    });
}

void setReadOnly(tag_t part, bool readOnly) {
    control([&](sessionC& session) { session.part(part).readOnly = readOnly; });
}

void setClock(const std::optional<std::string>& isoTime) {
    control([&](sessionC& session) { session.clock = isoTime; });
}

void setUser(const std::string& user) {
    control([&](sessionC& session) { session.user = user; });
}

void setLock(bool locked, bool refuseNextLock) {
    control([&](sessionC& session) {
        session.ui.locked = locked;
        session.ui.refuseNextLock = refuseNextLock;
    });
}

tag_t makeObject(tag_t part, int type, int subtype, const std::string& name) {
    return control([&](sessionC& session) {
        objectRecordC record;
        record.type = type;
        record.subtype = subtype;
        record.name = name;
        return session.addObject(part, std::move(record));
    });
}

void setAttributeReserved(tag_t object, const std::string& title, bool reserved) {
    control([&](sessionC& session) {
        if (!findAttribute(session.attributesOf(object), title)) {
            fail(NX_ERR_ATTRIBUTE_NOT_FOUND, title);
        }
        for (attributeC& attribute : session.editAttributes(object)) {
            if (attribute.title == title) {
                attribute.reserved = reserved;
            }
        }
    });
}

void failNext(const std::string& callName, int code, int count, int skip) {
    control([&](sessionC& session) { session.faults.failNext(callName, code, count, skip); });
}

void failNextSave(tag_t part) {
    control([&](sessionC& session) { session.part(part).failNextSave = true; });
}

void failNextAllocation() {
    control([](sessionC& session) { session.faults.failNextAllocation = true; });
}

void recordCalls(bool on) {
    control([&](sessionC& session) { session.recordCalls = on; });
}

} // namespace testctl

namespace inspect {

std::vector<std::string> syslog() {
    return control([](sessionC& session) { return session.ui.syslog; });
}

std::string listing() {
    return control([](sessionC& session) { return session.ui.listing; });
}

std::string statusLine() {
    return control([](sessionC& session) { return session.ui.statusLine; });
}

std::string cueLine() {
    return control([](sessionC& session) { return session.ui.cueLine; });
}

bool stoplight() {
    return control([](sessionC& session) { return session.ui.stoplight; });
}

int lockDepth() {
    return control([](sessionC& session) { return session.ui.lockDepth; });
}

int unlockCount() {
    return control([](sessionC& session) { return session.ui.unlockCount; });
}

std::vector<undoMarkInfoC> undoMarks() {
    return control([](sessionC& session) {
        std::vector<undoMarkInfoC> marks;
        for (const undoMarkC& mark : session.marks) {
            marks.push_back({mark.id, mark.visible, mark.name});
        }
        return marks;
    });
}

size_t liveAllocations() {
    return control([](sessionC& session) { return session.memory.live(); });
}

size_t liveLists() {
    return control([](sessionC& session) { return session.lists.size(); });
}

int liveBuilders() {
    return control([](sessionC& session) { return session.liveBuilders; });
}

std::vector<std::string> callJournal() {
    return control([](sessionC& session) { return session.callJournal; });
}

std::string partFileText(tag_t part) {
    return control([&](sessionC& session) {
        const partSlotC& slot = session.part(part);
        partStateC written = *slot.state;
        if (session.extension) {
            session.extension->partSaving(session, part, slot.fullPath, written);
        }
        return nxstandin::partFileText(written);
    });
}

} // namespace inspect

} // namespace nxstandin
