// The positioner of an assembly's constraints and the network it solves them in. Solving moves
// the free components at once; who moves and how is the positioner's rule (a component with a
// fix constraint, the root and a reference with the fix hint stay).
#pragma once

#include "../NXObject.h"

#include <memory>
#include <vector>

namespace NXOpen {

namespace Positioning {

class Constraint;
class Network;

// Owned by its component assembly; holds only the part's tag.
class ComponentPositioner {
public:
    explicit ComponentPositioner(tag_t part);
    ~ComponentPositioner();
    ComponentPositioner(const ComponentPositioner&) = delete;
    ComponentPositioner& operator=(const ComponentPositioner&) = delete;

    void BeginAssemblyConstraints();
    void EndAssemblyConstraints();
    /* Forgets the network (its constraints stay in the part). */
    void ClearNetwork();
    /* The network of the part's constraints (owned by the positioner). */
    Network* EstablishNetwork();
    /* A new constraint: no type, alignment infer, value expression "0", no references. */
    Constraint* CreateConstraint(bool persistent = true);
    void DeleteNonPersistentConstraints();
    /* The geometry every constraint refers to (what exists of it). */
    std::vector<NXObject*> LoadConstraintGeometry();
    std::vector<Constraint*> Constraints();

private:
    tag_t m_part;
    std::unique_ptr<Network> m_network;
};

class Network {
public:
    enum SolveStatus { SolveStatusSolved = 0, SolveStatusNotSolved = 1 };

    explicit Network(tag_t part) : m_part(part) {}

    void SetMoveObjectsState(bool moveObjects);
    /* Moves the free components so every constraint holds. The components that constraints
       tie together are solved as one group; a group that cannot be solved stays where it is,
       its constraints answer a failing status (Constraint::GetConstraintStatus), the other
       groups are placed, and the answer is SolveStatusNotSolved (no exception). */
    SolveStatus Solve();
    void ResetDisplay();
    void ApplyToModel();

private:
    tag_t m_part;
};

} // namespace Positioning

} // namespace NXOpen
