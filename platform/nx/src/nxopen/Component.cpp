// Components of the object interface, and the assembly answers of every object (occurrence,
// prototype, owning component).
#include "NXOpen/Assemblies/Component.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Assemblies/ComponentPattern.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Positioning/Constraint.h"
#include "assembly/assemblyTree.h"
#include "assembly/componentOps.h"
#include "assembly/componentPatterns.h"
#include "assembly/positioning.h"
#include "nxopen/geomValues.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

// Answers where an object stands in an assembly and gives components their tree, placement,
// suppression and reference set calls. The methods pass their tag to the assembly layer and wrap
// the tags that come back as proxies, keeping no state here. Two kinds of occurrence matter: a
// component itself, and an object seen through a part occurrence, which partOccurrenceOfObject
// reports as a non-null tag. The NXObject methods have to test for both.
bool NXObject::IsOccurrence() const {
    return openCall("NXObject::IsOccurrence", [&](sessionC& session) {
        return isComponent(session, Tag()) || partOccurrenceOfObject(session, Tag()) != NULL_TAG;
    });
}

NXObject* NXObject::Prototype() {
    return openCall("NXObject::Prototype", [&](sessionC& session) -> NXObject* {
        // An object that is neither a part occurrence nor seen through one is its own prototype,
        // so callers may ask without testing IsOccurrence first.
        if (!isPartOccurrence(session, Tag()) && partOccurrenceOfObject(session, Tag()) == 0) {
            return this;
        }
        return proxyAs<NXObject>(session, prototypeOf(session, Tag()));
    });
}

NXObject* NXObject::OwningComponent() const {
    return openCall("NXObject::OwningComponent", [&](sessionC& session) -> NXObject* {
        // An object inside a component is owned by the occurrence it is seen through. This case is
        // settled first; what follows is for components themselves.
        if (tag_t seenThrough = partOccurrenceOfObject(session, Tag())) {
            return proxyAs<NXObject>(session, seenThrough);
        }
        if (isComponent(session, Tag())) {
            tag_t parent = parentOf(session, Tag());
            // A component directly under the top of the tree has a parent that is not a component,
            // so it has no owning component and gets null.
            return isComponent(session, parent) ? proxyAs<NXObject>(session, parent) : nullptr;
        }
        return nullptr;
    });
}

namespace Assemblies {

namespace {

tag_t componentTag(const Component* component) {
    return tagOf(component, "component");
}

} // namespace

NXString Component::DisplayName() const {
    return openCall("Component::DisplayName", [&](sessionC& session) {
        // The result is dropped: the call stands here as a check that the tag is a part
        // occurrence, before the general object lookup, which would take other kinds too.
        partOccurrenceOf(session, Tag());
        return NXString(session.object(Tag()).name);
    });
}

Component* Component::Parent() const {
    return openCall("Component::Parent", [&](sessionC& session) {
        // Hands on whatever parentOf finds, without the isComponent filter that OwningComponent
        // applies to it.
        return proxyAs<Component>(session, parentOf(session, Tag()));
    });
}

std::vector<Component*> Component::GetChildren() const {
    return openCall("Component::GetChildren", [&](sessionC& session) {
        return proxiesAs<Component>(session, childrenOf(session, Tag()));
    });
}

ComponentAssembly* Component::DirectOwner() const {
    return openCall("Component::DirectOwner", [&](sessionC& session) {
        // Goes from the component to the part whose tree holds it, and from there to that part's
        // component assembly through the assembly index.
        tag_t part = treePartOf(session, Tag());
        return proxyAs<ComponentAssembly>(
            session, assemblyIndex(session).componentAssemblyOf(session, part));
    });
}

NXString Component::ReferenceSet() const {
    return openCall("Component::ReferenceSet",
                    [&](sessionC& session) { return NXString(referenceSetOf(session, Tag())); });
}

NXString Component::EntirePartRefsetName() const {
    return openCall("Component::EntirePartRefsetName", [&](sessionC& session) {
        // The name is the same constant for all components; the lookup ties the answer to a valid
        // one. EmptyPartRefsetName does likewise.
        partOccurrenceOf(session, Tag());
        return NXString(kEntirePartRefset);
    });
}

NXString Component::EmptyPartRefsetName() const {
    return openCall("Component::EmptyPartRefsetName", [&](sessionC& session) {
        partOccurrenceOf(session, Tag());
        return NXString(kEmptyRefset);
    });
}

bool Component::IsSuppressed() const {
    return openCall("Component::IsSuppressed", [&](sessionC& session) {
        tag_t instance = instanceOfComponent(session, Tag());
        // Suppression is stored on the instance, not on the occurrence. Without an instance there
        // is nothing to suppress, and the null test keeps instanceData from being asked for it.
        return instance != NULL_TAG && instanceData(session, instance).suppressed;
    });
}

void Component::Suppress() {
    openCall("Component::Suppress",
             [&](sessionC& session) { setSuppressed(session, Tag(), true); });
}

void Component::Unsuppress() {
    openCall("Component::Unsuppress",
             [&](sessionC& session) { setSuppressed(session, Tag(), false); });
}

void Component::GetPosition(Point3d& origin, Matrix3x3& orientation) const {
    openCall("Component::GetPosition", [&](sessionC& session) {
        // The placement is absolute, not relative to the parent. It is worked out in full before
        // either output is written, so an error here leaves both as they were.
        placementC placement = absolutePlacement(session, Tag());
        origin = toPoint3d(placement.origin);
        orientation = toMatrix3x3(placement.matrix);
    });
}

NXObject* Component::FindOccurrence(NXObject* prototype) const {
    return openCall("Component::FindOccurrence", [&](sessionC& session) {
        // The argument is the prototype object; the search is for its counterpart under this
        // component.
        tag_t object = tagOf(prototype, "prototype");
        return proxyAs<NXObject>(session, findOccurrence(session, Tag(), object));
    });
}

Positioning::Constraint* Component::FixConstraint() const {
    return openCall("Component::FixConstraint", [&](sessionC& session) {
        partOccurrenceOf(session, Tag());
        return proxyAs<Positioning::Constraint>(session, fixConstraintOf(session, Tag()));
    });
}

void Component::EstablishPositionOverride(Component* workComponent) {
    openCall("Component::EstablishPositionOverride", [&](sessionC& session) {
        // The work component is optional and is checked but not passed on; the override is made
        // for this component by its own tag.
        if (workComponent) {
            partOccurrenceOf(session, componentTag(workComponent));
        }
        establishPositionOverride(session, Tag());
    });
}

std::vector<ComponentPattern*> Component::FindComponentPatterns() const {
    return openCall("Component::FindComponentPatterns", [&](sessionC& session) {
        // The list holds the patterns this component belongs to, as patternsOfComponent reports
        // them.
        return proxiesAs<ComponentPattern>(session, patternsOfComponent(session, Tag()));
    });
}

int Component::GetLayer() const {
    return openCall("Component::GetLayer", [&](sessionC& session) {
        partOccurrenceOf(session, Tag());
        // Reads the layer stored on the occurrence's own object record, not on its prototype.
        return session.object(Tag()).layer;
    });
}

} // namespace Assemblies

} // namespace NXOpen
