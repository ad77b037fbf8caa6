// The component assembly of a part: its root component, adding, moving and removing
// components, their reference sets, the positioner of its constraints and component patterns.
// AssemblyManager makes the builder that replaces the part a component shows.
#pragma once

#include "../NXMathTypes.h"
#include "../NXObject.h"

#include <memory>
#include <vector>

namespace NXOpen {

class ErrorList;
class PartLoadStatus;

namespace Positioning {
class ComponentPositioner;
}

namespace Assemblies {

class Component;
class ComponentPattern;
class ComponentPatternBuilder;
class ReplaceComponentBuilder;

class ComponentAssembly : public NXObject {
public:
    explicit ComponentAssembly(tag_t tag);
    ~ComponentAssembly() override;

    /* The root component; nullptr while the part has no components. */
    Component* RootComponent();
    /* Adds the part file (opened when not loaded) below the root at the placement (axes as
       rows). refset "" takes the child's "MODEL" set when it has one, else the entire part;
       name "" the file's name; layer -1 the child's original layer (its own work layer).
       A file that cannot be loaded gives a component of an unloaded part (on the work layer)
       and an entry in *loadStatus (caller deletes it). */
    Component* AddComponent(const NXString& partToAdd, const NXString& referenceSetName,
                            const NXString& componentName, const Point3d& basePoint,
                            const Matrix3x3& orientation, int layer, PartLoadStatus** loadStatus);
    /* Applies the rotation (rows) and then the translation after the current placement. */
    void MoveComponent(Component* component, const Vector3d& translation,
                       const Matrix3x3& rotation);
    /* Removes the component with the constraints that refer to it. */
    void RemoveComponent(Component* component);
    /* A name the component's part has no reference set of throws NX_ERR_REFSET_NOT_FOUND. */
    void ReplaceReferenceSet(Component* component, const NXString& referenceSetName);
    /* The same for each component; failures are entries of the returned list (caller
       deletes it), not exceptions. A component of another part's tree than this assembly's
       is refused with NX_ERR_INVALID_ARGUMENT (an entry here, an exception for the empty set,
       which then changes none of them). */
    ErrorList* ReplaceReferenceSetInOwners(const NXString& referenceSetName,
                                           const std::vector<Component*>& components);
    void SetEmptyRefset(const std::vector<Component*>& components);
    Positioning::ComponentPositioner* Positioner();
    /* A builder of a new component pattern (pattern nullptr: nothing to edit). */
    ComponentPatternBuilder* CreateComponentPatternBuilder(ComponentPattern* pattern);
    std::vector<ComponentPattern*> ComponentPatterns();

private:
    std::unique_ptr<Positioning::ComponentPositioner> m_positioner;
};

class AssemblyManager {
public:
    explicit AssemblyManager(tag_t part) : m_part(part) {}
    /* The caller destroys the builder. */
    ReplaceComponentBuilder* CreateReplaceComponentBuilder();

private:
    tag_t m_part;
};

} // namespace Assemblies

} // namespace NXOpen
