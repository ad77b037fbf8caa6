// m3dMemberC, a member of an assembly ("MEMBER"): a document with its placement.
#pragma once

#include "model/m3d/m3dDocumentContainerC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// An assembly member. Owns bit and copy rule as metaObjectC; default-constructed it views no node
/// and owns none, as the registry makes its prototypes.
class m3dMemberC : public m3dDocumentContainerC {
public:
    m3dMemberC() = default;
    ~m3dMemberC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dMemberC> = "MEMBER";
