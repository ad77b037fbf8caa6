// Component patterns (components placed along a feature pattern) and their builder.
#pragma once

#include "../Builder.h"
#include "../GeometricUtilities/PatternDefinition.h"
#include "../NXObject.h"
#include "SelectComponentList.h"

#include <vector>

namespace NXOpen {

namespace Assemblies {

class Component;

class ComponentPattern : public NXObject {
public:
    using NXObject::NXObject;

    /* The components the pattern made (the base component is not one of them). */
    std::vector<Component*> GetAllPatternMembers();
    void LoadRelatedGeometry();
};

// Commit makes a reference pattern (type 6) of the first component of the set.
class ComponentPatternBuilder : public Builder {
public:
    explicit ComponentPatternBuilder(tag_t part) : Builder(part), m_service(part) {}

    SelectComponentList* ComponentPatternSet() { return &m_components; }
    GeometricUtilities::PatternService* PatternService() { return &m_service; }
    /* No component, another pattern type or no referenced pattern throws
       NX_ERR_INVALID_ARGUMENT. */
    NXObject* Commit() override;

protected:
    /* Frees what the pattern definition made for itself. */
    void Release() override;

private:
    SelectComponentList m_components;
    GeometricUtilities::PatternService m_service;
};

} // namespace Assemblies

} // namespace NXOpen
