// The component lists of assembly builders: components to pattern, to replace.
#pragma once

#include <vector>

namespace NXOpen {

namespace Assemblies {

class Component;

// A plain list owned by its builder.
class SelectComponentList {
public:
    /* Adds a component (nullptr and repeats are ignored); answers whether it was added. */
    bool Add(Component* component);
    void Clear() { m_components.clear(); }
    int Size() const { return static_cast<int>(m_components.size()); }
    const std::vector<Component*>& GetArray() const { return m_components; }

private:
    std::vector<Component*> m_components;
};

} // namespace Assemblies

} // namespace NXOpen
