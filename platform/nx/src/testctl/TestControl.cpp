// Test controls and inspectors over the session model.
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"

#include "partfile/partFileC.h"
#include "session/categoryC.h"
#include "session/entryGuard.h"
#include "session/expressionC.h"
#include "testctl/internal/controlCall.h"

#include <memory>

namespace nxstandin {

namespace testctl {

// Puts the session into the state a test needs and reads back what the code under test did to it.
// The controls store a value or arm a fault in the session, so a fault has to be armed before the
// call it is meant for. The inspectors return copies, which do not follow later changes. This
// function calls sessionC::reset directly, while the others here reach the session through
// control().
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

void setApplicationModule(int module) {
    control([&](sessionC& session) {
        // Only these two modules are accepted. Another number is refused before the assignment, so
        // the former module stays set.
        if (module != UF_APP_MODELING && module != UF_APP_ASSEMBLIES) {
            fail(NX_ERR_INVALID_ARGUMENT, "application module " + std::to_string(module));
        }
        session.applicationModule = module;
    });
}

void setPendingDialog(bool pending) {
    control([&](sessionC& session) { session.ui.pendingDialog = pending; });
}

void setBatch(bool batch) {
    control([&](sessionC& session) { session.batch = batch; });
}

// An empty optional removes the entry, which is not the same as storing an empty text. Removing a
// name that is not there does nothing.
void setCustomerDefault(const std::string& name, const std::optional<std::string>& value) {
    control([&](sessionC& session) {
        if (value) {
            session.customerDefaults[name] = *value;
        } else {
            session.customerDefaults.erase(name);
        }
    });
}

// Works like setCustomerDefault, on the session's own map of variables; the environment of the
// process is not touched.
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

// The text is stored as given, without parsing it here. An empty optional takes the set time away.
void setClock(const std::optional<std::string>& isoTime) {
    control([&](sessionC& session) { session.clock = isoTime; });
}

void setUser(const std::string& user) {
    control([&](sessionC& session) { session.user = user; });
}

// Both flags are written on each call, so a caller who wants to change one has to pass the present
// value of the other.
void setLock(bool locked, bool refuseNextLock) {
    control([&](sessionC& session) {
        session.ui.locked = locked;
        session.ui.refuseNextLock = refuseNextLock;
    });
}

// The record gets numbers and a name but no payload. Inspectors that pick objects by payload, such
// as expressions(), have nothing to find in it.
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
        // Tested through the reading access first, so a missing title fails before the editable
        // list is asked for.
        if (!findAttribute(session.attributesOf(object), title)) {
            fail(NX_ERR_ATTRIBUTE_NOT_FOUND, title);
        }
        // The loop does not stop at the first match: each attribute of the title gets the flag.
        for (attributeC& attribute : session.editAttributes(object)) {
            if (attribute.title == title) {
                attribute.reserved = reserved;
            }
        }
    });
}

// Sets the type name and the three state flags of an existing expression. An object of another
// kind is refused before anything changes.
void setExpressionState(tag_t expression, const std::string& typeName, bool measurement,
                        bool noEdit, bool userLocked) {
    control([&](sessionC& session) {
        const auto* current = session.object(expression).as<expressionDataC>();
        if (!current) {
            fail(NX_ERR_WRONG_OBJECT_TYPE, "not an expression");
        }
        // A changed copy takes the place of the payload. Whatever still holds the old one by
        // pointer keeps seeing the old values, and fields not set below, such as the right-hand
        // side and the unit, carry over.
        auto data = std::make_shared<expressionDataC>(*current);
        data->typeName = typeName;
        data->measurement = measurement;
        data->noEdit = noEdit;
        data->userLocked = userLocked;
        session.editObject(expression).payload = data;
    });
}

void failNext(const std::string& callName, int code, int count, int skip) {
    control([&](sessionC& session) { session.faults.failNext(callName, code, count, skip); });
}

// The same as failNext with count 1 and skip 0, with kForeignFailureCode in the place of an error
// code.
void throwForeignNext(const std::string& callName) {
    control(
        [&](sessionC& session) { session.faults.failNext(callName, kForeignFailureCode, 1, 0); });
}

// The flag sits on the part and not in session.faults, so it concerns this part alone.
void failNextSave(tag_t part) {
    control([&](sessionC& session) { session.part(part).failNextSave = true; });
}

void failNextAllocation() {
    control([](sessionC& session) { session.faults.failNextAllocation = true; });
}

// This flag and those of the next three controls are separate, so arming one leaves the others as
// they were.
void commitNoFeatureNext() {
    control([](sessionC& session) { session.faults.emptyNextCommit = true; });
}

void commitNoPartNext() {
    control([](sessionC& session) { session.faults.emptyNextFileNew = true; });
}

void openNoPartNext() {
    control([](sessionC& session) { session.faults.emptyNextOpenBase = true; });
}

void newDisplayNoPartNext() {
    control([](sessionC& session) { session.faults.emptyNextNewBaseDisplay = true; });
}

void addNoComponentNext(int skip) {
    control([&](sessionC& session) {
        // Zero is a valid value, and only a negative number is refused. The number is kept as the
        // count of adds that come before the one without a component.
        if (skip < 0) {
            fail(NX_ERR_INVALID_ARGUMENT, "skip " + std::to_string(skip));
        }
        session.faults.addsBeforeNoComponent = skip;
    });
}

// Messages are appended, so several calls made before a commit add up instead of replacing each
// other.
void messageNextCommit(const std::string& featureType, const std::string& text, int member,
                       bool warning) {
    control([&](sessionC& session) {
        session.faults.nextCommitMessages.push_back({featureType, text, member, warning});
    });
}

// Holds a single object: a second call replaces the answer of the first.
void answerNameLookups(tag_t object) {
    control([&](sessionC& session) { session.faults.nameLookupAnswer = object; });
}

// Holds a single part, so naming another part moves the effect there.
void hideWorkView(tag_t part) {
    control([&](sessionC& session) { session.faults.partWithoutWorkView = part; });
}

void cycleSolidOccurrences(bool on) {
    control([&](sessionC& session) { session.faults.cycleSolidOccurrences = on; });
}

// Sets the switch only. Lines already in the journal stay there when recording is turned off.
void recordCalls(bool on) {
    control([&](sessionC& session) { session.recordCalls = on; });
}

// Empties both lists, so that partFilesOpened() and partFilesWritten() afterwards show the files
// of the next step alone.
void forgetPartFilesReadAndWritten() {
    control([](sessionC& session) {
        session.partFilesOpened.clear();
        session.partFilesWritten.clear();
    });
}

// The note goes to a part file named by path, with no part tag involved. partFileNote maps the
// name through the same partFileSystemName, so both reach the same file.
void notePartFile(const std::string& partFile, const std::string& note) {
    control([&](sessionC&) { writePartFileNote(partFileSystemName(partFile), note); });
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

std::vector<std::string> partFilesOpened() {
    return control([](sessionC& session) { return session.partFilesOpened; });
}

// A read that fails with an nxErrorC gives an empty text, just as an empty note would, so callers
// cannot tell the two apart. Exceptions of other types go on to the caller.
std::string partFileNote(const std::string& partFile) {
    return control([&](sessionC&) {
        try {
            return readPartFileNote(partFileSystemName(partFile));
        } catch (const nxErrorC&) {
            return std::string(); // no part file there: no note
        }
    });
}

std::vector<std::string> partFilesWritten() {
    return control([](sessionC& session) { return session.partFilesWritten; });
}

std::vector<int> saveCallbackReasons() {
    return control([](sessionC& session) {
        std::vector<int> reasons;
        for (const saveCallbackC& callback : session.saveCallbacks) {
            reasons.push_back(callback.reason);
        }
        return reasons;
    });
}

// Removed callbacks have a list of their own, because saveCallbackReasons reads only those the
// session still holds.
std::vector<int> removedSaveCallbackReasons() {
    return control([](sessionC& session) { return session.removedSaveCallbackReasons; });
}

// Gives the marks in the session's order, with id, visibility and name but not the state a mark
// keeps.
std::vector<undoMarkInfoC> undoMarks() {
    return control([](sessionC& session) {
        std::vector<undoMarkInfoC> marks;
        for (const undoMarkC& mark : session.marks) {
            marks.push_back({mark.id, mark.visible, mark.name});
        }
        return marks;
    });
}

bool displaySuppressed() {
    return control([](sessionC& session) { return session.ui.displaySuppressed; });
}

int displayRegenerations() {
    return control([](sessionC& session) { return session.ui.displayRegenerations; });
}

int viewRegenerations() {
    return control([](sessionC& session) { return session.ui.viewRegenerations; });
}

int dialogAreaDismissals() {
    return control([](sessionC& session) { return session.ui.dialogAreaDismissals; });
}

// Values come back as text, formed by attributeValueText according to the attribute's type. The
// reserved flag that setAttributeReserved changes is not copied.
std::vector<attributeInfoC> attributes(tag_t object) {
    return control([&](sessionC& session) {
        std::vector<attributeInfoC> infos;
        for (const attributeC& attribute : session.attributesOf(object)) {
            // Filled by position; the empty braces are the list of values, which the loop below
            // fills.
            attributeInfoC info{attribute.title,   attribute.type,     {},
                                attribute.isArray, attribute.category, attribute.unit,
                                attribute.locked};
            for (const attributeValueC& value : attribute.values) {
                info.values.push_back(attributeValueText(attribute.type, value));
            }
            infos.push_back(std::move(info));
        }
        return infos;
    });
}

// Picks the objects with an expression payload from the part's list. System expressions are
// included and can be told apart by the last field.
std::vector<expressionInfoC> expressions(tag_t part) {
    return control([&](sessionC& session) {
        std::vector<expressionInfoC> infos;
        for (const auto& record : session.part(part).state->objects) {
            if (const auto* expression = record->as<expressionDataC>()) {
                infos.push_back({record->tag, record->name, expression->typeName, expression->rhs,
                                 expression->unit, expression->system});
            }
        }
        return infos;
    });
}

layersInfoC layers(tag_t part) {
    return control([&](sessionC& session) {
        const partStateC& state = *session.part(part).state;
        layersInfoC info;
        info.workLayer = state.layers.workLayer;
        for (int layer = UF_LAYER_MIN_LAYER; layer <= UF_LAYER_MAX_LAYER; ++layer) {
            int status = state.layers.statusOf(layer);
            // Only layers that differ from the plain active status are stored, so a layer that is
            // absent from states is active. A part whose layers are all active gives an empty map.
            if (status != UF_LAYER_ACTIVE_LAYER) {
                info.states[layer] = status;
            }
        }
        for (const auto& record : state.objects) {
            if (const auto* category = record->as<categoryDataC>()) {
                layerCategoryInfoC entry{record->name, category->description, {}};
                for (int layer = 1; layer <= 256; ++layer) {
                    // Layers count from 1 but their bits from 0: layer 1 is bit 0 and layer 256 is
                    // bit 255.
                    if (category->layers.test(static_cast<size_t>(layer - 1))) {
                        entry.layers.push_back(layer);
                    }
                }
                info.categories.push_back(std::move(entry));
            }
        }
        return info;
    });
}

std::optional<std::array<double, 3>> nameLocation(tag_t object) {
    return control([&](sessionC& session) { return session.object(object).nameLocation; });
}

// Counts what is still held at the moment of the call. Together with liveLists and liveBuilders, a
// comparison before and after a step shows whether the step left something behind.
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

// Gives the text for the part's present state without writing a file.
std::string partFileText(tag_t part) {
    return control([&](sessionC& session) {
        const partSlotC& slot = session.part(part);
        // A copy, because partSaving gets it as a changeable state and the loaded part must not
        // take over what the extension does to it.
        partStateC written = *slot.state;
        // The extension is optional, and it runs before the text is made so that its changes are
        // in it.
        if (session.extension) {
            session.extension->partSaving(session, part, slot.fullPath, written);
        }
        // The qualified name picks the function that takes a part state, not this one of the same
        // name, which takes a tag.
        return nxstandin::partFileText(written);
    });
}

} // namespace inspect

} // namespace nxstandin
