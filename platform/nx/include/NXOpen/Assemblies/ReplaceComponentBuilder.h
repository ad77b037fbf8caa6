// The builder that makes components show another part file at the same placement.
#pragma once

#include "../Builder.h"
#include "../NXString.h"
#include "SelectComponentList.h"

namespace NXOpen {

namespace Assemblies {

// Commit makes each component to replace show the replacement part, at the same placement.
class ReplaceComponentBuilder : public Builder {
public:
    explicit ReplaceComponentBuilder(tag_t part) : Builder(part) {}

    void SetComponentNameType(int type) { m_nameType = type; }
    void SetReplaceAllOccurrences(bool all) { m_replaceAll = all; }
    void SetReplacementPart(const NXString& file) { m_file = file; }
    SelectComponentList* ComponentsToReplace() { return &m_components; }
    /* A missing replacement file throws NX_ERR_FILE_NOT_FOUND and replaces nothing. */
    NXObject* Commit() override;

private:
    int m_nameType = 0;
    bool m_replaceAll = false;
    NXString m_file;
    SelectComponentList m_components;
};

} // namespace Assemblies

} // namespace NXOpen
