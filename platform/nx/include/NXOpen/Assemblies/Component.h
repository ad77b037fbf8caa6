// Components: part occurrences of an assembly (the root component shows the assembly part
// itself). Names, parent and children, reference sets, suppression, placement, occurrences of
// the part's objects, the fix constraint and the component patterns a component is in.
#pragma once

#include "../DisplayableObject.h"
#include "../NXMathTypes.h"

#include <vector>

namespace NXOpen {

namespace Positioning {
class Constraint;
}

namespace Assemblies {

class ComponentAssembly;
class ComponentPattern;

class Component : public DisplayableObject {
public:
    using DisplayableObject::DisplayableObject;

    NXString DisplayName() const;
    /* The parent component; nullptr for the root component. */
    Component* Parent() const;
    /* The components directly below, in the order they were added. */
    std::vector<Component*> GetChildren() const;
    /* The component assembly of the part at the top of the component's tree. */
    ComponentAssembly* DirectOwner() const;
    NXString ReferenceSet() const;
    /* "Entire Part" and "Empty": the names of the two reference sets every part has. */
    NXString EntirePartRefsetName() const;
    NXString EmptyPartRefsetName() const;
    bool IsSuppressed() const;
    void Suppress();
    void Unsuppress();
    /* The placement in the tree's part: the origin and the axes as rows. */
    void GetPosition(Point3d& origin, Matrix3x3& orientation) const;
    /* The occurrence of an object of the component's part; nullptr when the component does not
       show it (suppressed, another part's object, not in its reference set). */
    NXObject* FindOccurrence(NXObject* prototype) const;
    /* The fix constraint of the component in its tree's positioner, nullptr when none. */
    Positioning::Constraint* FixConstraint() const;
    /* Keeps the component's position in the work component's context. */
    void EstablishPositionOverride(Component* workComponent);
    /* The component patterns the component is the base or a member of. */
    std::vector<ComponentPattern*> FindComponentPatterns() const;
    int GetLayer() const;
};

} // namespace Assemblies

} // namespace NXOpen
