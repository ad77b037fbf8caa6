// The component assembly of a part, the assembly manager, the work component of the part
// collection, error lists, and the proxies of the assembly objects without a C type.
#include "NXOpen/Assemblies/ComponentAssembly.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentPattern.h"
#include "NXOpen/Assemblies/ReplaceComponentBuilder.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/ErrorList.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Positioning/Constraint.h"
#include "assembly/assemblyPayloads.h"
#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "assembly/componentPatterns.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace nxstandin {

// Connects the proxies of an assembly to the session's assembly tree. The calls that read or
// change the session run inside openCall, turn the proxies they are given into tags and turn
// resulting tags back into proxies. A component assembly holds no tree of its own: its tag leads
// to the owning part, and the part to the occurrences. makeAssemblyProxy chooses the proxy class
// by the data a record holds, not by a type number, and returns null when none of its kinds fits,
// so a caller has to be ready for null.
NXOpen::TaggedObject* makeAssemblyProxy(tag_t tag, const objectRecordC& record) {
    if (record.as<componentAssemblyViewC>()) {
        return new NXOpen::Assemblies::ComponentAssembly(tag);
    }
    if (record.as<constraintDataC>()) {
        return new NXOpen::Positioning::Constraint(tag);
    }
    if (record.as<constraintReferenceDataC>()) {
        return new NXOpen::Positioning::ConstraintReference(tag);
    }
    if (record.as<componentPatternDataC>()) {
        return new NXOpen::Assemblies::ComponentPattern(tag);
    }
    return nullptr;
}

} // namespace nxstandin

namespace NXOpen {

namespace {

tag_t partOfAssembly(const sessionC& session, tag_t assembly) {
    return session.owningPart(assembly);
}

// A component of another part's tree is no component of this assembly.
void requireInAssembly(const sessionC& session, tag_t assembly, tag_t component) {
    // Compares the part whose tree holds the component with the part that owns the assembly
    // object. It throws before anything is changed, so callers run it ahead of an edit.
    if (treePartOf(session, component) != partOfAssembly(session, assembly)) {
        fail(NX_ERR_INVALID_ARGUMENT,
             "component " + std::to_string(component) + " is not in this assembly");
    }
}

} // namespace

Assemblies::ComponentAssembly* BasePart::ComponentAssembly() {
    return openCall("BasePart::ComponentAssembly", [&](sessionC& session) {
        session.part(Tag());
        return proxyAs<Assemblies::ComponentAssembly>(
            session, assemblyIndex(session).componentAssemblyOf(session, Tag()));
    });
}

Assemblies::AssemblyManager* Part::AssemblyManager() {
    // Made on the first request and owned by this part proxy: later calls return the same pointer,
    // which is valid only as long as the proxy lives and must not be deleted by the caller.
    if (!m_assemblyManager) {
        m_assemblyManager = std::make_unique<Assemblies::AssemblyManager>(Tag());
    }
    return m_assemblyManager.get();
}

Assemblies::Component* PartCollection::WorkComponent() {
    return openCall("PartCollection::WorkComponent", [&](sessionC& session) {
        return proxyAs<Assemblies::Component>(session, workOccurrence(session));
    });
}

// Both options are accepted for the signature's sake and have no effect on the result.
void PartCollection::SetWorkComponent(Assemblies::Component* component, int refsetOption,
                                      int workCompOption) {
    (void)refsetOption;
    (void)workCompOption;
    openCall("PartCollection::SetWorkComponent", [&](sessionC& session) {
        // A null component is allowed and passed on as NULL_TAG, so no proxy is dereferenced.
        setWorkOccurrence(session, component ? component->Tag() : NULL_TAG);
    });
}

// The entry stores a tag and looks the proxy up at each call, so it holds no pointer to the
// object.
NXObject* ErrorInfo::ErrorObject() const {
    return openCall("ErrorInfo::ErrorObject",
                    [&](sessionC& session) { return proxyAs<NXObject>(session, m_object); });
}

ErrorInfo* ErrorList::GetErrorInfo(int index) const {
    // With three entries the indexes 0 to 2 are valid, while -1 and 3 throw. The returned entry
    // stays owned by the list.
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) {
        throw nxException(NX_ERR_LIST_INDEX, std::to_string(index));
    }
    return m_entries[static_cast<size_t>(index)].get();
}

void ErrorList::Append(tag_t object, int code, const NXString& description) {
    // Each entry has its own allocation, so pointers handed out by GetErrorInfo stay valid when
    // the vector grows.
    m_entries.push_back(std::make_unique<ErrorInfo>(object, code, description));
}

namespace Assemblies {

ComponentAssembly::ComponentAssembly(tag_t tag) : NXObject(tag) {}

ComponentAssembly::~ComponentAssembly() = default;

Component* ComponentAssembly::RootComponent() {
    return openCall("ComponentAssembly::RootComponent", [&](sessionC& session) {
        return proxyAs<Component>(session,
                                  rootOccurrenceOf(session, partOfAssembly(session, Tag())));
    });
}

Component* ComponentAssembly::AddComponent(const NXString& partToAdd,
                                           const NXString& referenceSetName,
                                           const NXString& componentName, const Point3d& basePoint,
                                           const Matrix3x3& orientation, int layer,
                                           PartLoadStatus** loadStatus) {
    return openCall("ComponentAssembly::AddComponent", [&](sessionC& session) -> Component* {
        // Taken by reference, as the countdown has to survive in the session between calls. With a
        // value of 2 the next two adds run normally and bring it to 0, the third returns null, and
        // from then on it is -1 and adds run normally again.
        int& addsBefore = session.faults.addsBeforeNoComponent;
        if (addsBefore > 0) {
            --addsBefore;
        } else if (addsBefore == 0) {
            // A negative value switches the fault off; left at 0 it would make every later add
            // return null too.
            addsBefore = -1;
            // The caller still gets a load status, but one without entries, so the null component
            // is the only sign that nothing was added.
            if (loadStatus) {
                *loadStatus = new PartLoadStatus();
            }
            return nullptr;
        }
        newComponentC component;
        component.file = partToAdd.str();
        component.refset = referenceSetName.str();
        component.name = componentName.str();
        // Rotation comes first and translation second, the reverse of the parameter order of this
        // method.
        component.placement = {toMat3(orientation), toVec3(basePoint)};
        component.layer = layer;
        std::vector<loadProblemC> problems;
        tag_t made = addComponent(session, partOfAssembly(session, Tag()), component, problems);
        // A status is made whenever the caller asks for one, even if there were no problems, and
        // the caller receives it as a bare pointer. When addComponent throws, this step is not
        // reached and the caller's pointer is left as it was.
        if (loadStatus) {
            std::vector<PartLoadStatus::Entry> entries;
            for (const loadProblemC& problem : problems) {
                entries.push_back({problem.partName, problem.status, problem.description});
            }
            *loadStatus = new PartLoadStatus(std::move(entries));
        }
        return proxyAs<Component>(session, made);
    });
}

void ComponentAssembly::MoveComponent(Component* component, const Vector3d& translation,
                                      const Matrix3x3& rotation) {
    openCall("ComponentAssembly::MoveComponent", [&](sessionC& session) {
        // The placement again takes the rotation before the translation, although the arguments
        // arrive the other way round.
        moveComponent(session, tagOf(component, "component"),
                      {toMat3(rotation), toVec3(translation)});
    });
}

void ComponentAssembly::RemoveComponent(Component* component) {
    openCall("ComponentAssembly::RemoveComponent",
             [&](sessionC& session) { removeComponent(session, tagOf(component, "component")); });
}

void ComponentAssembly::ReplaceReferenceSet(Component* component,
                                            const NXString& referenceSetName) {
    openCall("ComponentAssembly::ReplaceReferenceSet", [&](sessionC& session) {
        replaceReferenceSet(session, tagOf(component, "component"), referenceSetName.str());
    });
}

ErrorList*
ComponentAssembly::ReplaceReferenceSetInOwners(const NXString& referenceSetName,
                                               const std::vector<Component*>& components) {
    return openCall("ComponentAssembly::ReplaceReferenceSetInOwners", [&](sessionC& session) {
        // Held by a smart pointer until the end, so the list is freed if an exception leaves the
        // loop; release then hands it to the caller.
        auto errors = std::make_unique<ErrorList>();
        for (Component* component : components) {
            // Stands outside the try block: an error from this conversion ends the whole call
            // instead of becoming an entry in the list.
            tag_t tag = tagOf(component, "component");
            // Each component succeeds or fails by itself. If the second of three belongs to
            // another assembly, the first and third are still replaced and the list holds one
            // entry, with the tag of the second.
            try {
                requireInAssembly(session, Tag(), tag);
                replaceReferenceSet(session, tag, referenceSetName.str());
            } catch (const nxErrorC& error) {
                // The entry carries the general text for the code, not the detail given to fail,
                // such as the component's number.
                errors->Append(tag, error.code(), NXString(failMessageText(error.code())));
            }
        }
        return errors.release();
    });
}

void ComponentAssembly::SetEmptyRefset(const std::vector<Component*>& components) {
    openCall("ComponentAssembly::SetEmptyRefset", [&](sessionC& session) {
        // All components are checked in a pass of their own before the first is changed, so one
        // from another assembly, even the last in the vector, leaves every reference set alone.
        // ReplaceReferenceSetInOwners differs here: it checks and changes one by one.
        for (Component* component : components) {
            requireInAssembly(session, Tag(), tagOf(component, "component"));
        }
        for (Component* component : components) {
            replaceReferenceSet(session, tagOf(component, "component"), kEmptyRefset);
        }
    });
}

Positioning::ComponentPositioner* ComponentAssembly::Positioner() {
    return openCall("ComponentAssembly::Positioner", [&](sessionC& session) {
        tag_t part = partOfAssembly(session, Tag());
        // Made once and kept by this proxy, so repeated calls give the same positioner. The part
        // is worked out before this test, so that lookup runs on each call and not just the first.
        if (!m_positioner) {
            m_positioner = std::make_unique<Positioning::ComponentPositioner>(part);
        }
        return m_positioner.get();
    });
}

ComponentPatternBuilder*
ComponentAssembly::CreateComponentPatternBuilder(ComponentPattern* pattern) {
    return openCall("ComponentAssembly::CreateComponentPatternBuilder", [&](sessionC& session) {
        // Only a null pattern is accepted, which asks for a new one; a builder on an existing
        // pattern is refused.
        if (pattern) {
            fail(NX_ERR_INVALID_ARGUMENT, "editing a component pattern");
        }
        return new ComponentPatternBuilder(partOfAssembly(session, Tag()));
    });
}

std::vector<ComponentPattern*> ComponentAssembly::ComponentPatterns() {
    return openCall("ComponentAssembly::ComponentPatterns", [&](sessionC& session) {
        return proxiesAs<ComponentPattern>(
            session, componentPatternsOf(session, partOfAssembly(session, Tag())));
    });
}

ReplaceComponentBuilder* AssemblyManager::CreateReplaceComponentBuilder() {
    return openCall("AssemblyManager::CreateReplaceComponentBuilder", [&](sessionC& session) {
        // The manager has kept this tag since it was made, so the part is looked up afresh before
        // a builder is created for it.
        session.part(m_part);
        return new ReplaceComponentBuilder(m_part);
    });
}

} // namespace Assemblies

} // namespace NXOpen
