// Component patterns, their builder, the component lists of builders and the builder that
// replaces the part of components.
#include "NXOpen/Assemblies/ComponentPattern.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ReplaceComponentBuilder.h"
#include "assembly/componentOps.h"
#include "assembly/componentPatterns.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

#include <algorithm>

using namespace nxstandin;

namespace NXOpen {

namespace Assemblies {

// Creates component patterns and replaces the part of components, both working from lists that the
// caller fills beforehand. A list keeps the order of adding and answers false to null and to a
// proxy pointer it already holds. The pattern commit uses just the first component of its list,
// with a referenced pattern and its base instance, while the replace commit goes through the whole
// list. Both record their resulting tags with SetCommitted before they return a proxy.
bool SelectComponentList::Add(Component* component) {
    if (!component ||
        std::find(m_components.begin(), m_components.end(), component) != m_components.end()) {
        return false;
    }
    m_components.push_back(component);
    return true;
}

std::vector<Component*> ComponentPattern::GetAllPatternMembers() {
    return openCall("ComponentPattern::GetAllPatternMembers", [&](sessionC& session) {
        return proxiesAs<Component>(session, patternMembers(session, Tag()));
    });
}

void ComponentPattern::LoadRelatedGeometry() {
    openCall("ComponentPattern::LoadRelatedGeometry",
             [&](sessionC& session) { componentPatternData(session, Tag()); });
}

NXObject* ComponentPatternBuilder::Commit() {
    return openCall("ComponentPatternBuilder::Commit", [&](sessionC& session) -> NXObject* {
        GeometricUtilities::PatternDefinition* definition = m_service.PatternDefinition();
        // The type is tested before the reference definition is read, since the steps below use no
        // other kind of pattern.
        if (definition->PatternType() !=
            GeometricUtilities::PatternDefinition::PatternEnumReference) {
            fail(NX_ERR_INVALID_ARGUMENT,
                 "pattern type " + std::to_string(definition->PatternType()));
        }
        // Guards the front() call below, which is undefined on an empty list.
        if (m_components.Size() == 0) {
            fail(NX_ERR_INVALID_ARGUMENT, "no component to pattern");
        }
        GeometricUtilities::ReferencePattern* reference = definition->ReferenceDefinition();
        tag_t pattern = createComponentPattern(
            session, Part(), tagOf(m_components.GetArray().front(), "component"),
            tagOf(reference->ReferencedPattern(), "referenced pattern"),
            reference->BaseInstance().first, reference->BaseInstance().second);
        SetCommitted({pattern});
        return proxyAs<NXObject>(session, pattern);
    });
}

void ComponentPatternBuilder::Release() {
    m_service.PatternDefinition()->ReleaseUnused(NULL_TAG);
}

NXObject* ReplaceComponentBuilder::Commit() {
    return openCall("ReplaceComponentBuilder::Commit", [&](sessionC& session) -> NXObject* {
        std::vector<tag_t> replaced;
        for (Component* component : m_components.GetArray()) {
            replaceComponentPart(session, tagOf(component, "component"), m_file.str());
            // The component's own tag is recorded, and only after its replacement went through.
            replaced.push_back(component->Tag());
        }
        SetCommitted(replaced);
        // An empty list is no error: nothing is replaced and the result is null. Otherwise the
        // first component stands for all of them.
        return replaced.empty() ? nullptr : proxyAs<NXObject>(session, replaced.front());
    });
}

} // namespace Assemblies

} // namespace NXOpen
