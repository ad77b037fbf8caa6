// The scope that destroys an NX attribute builder when it ends, whatever way the code leaves.
#pragma once

#include "NXOpen/AttributeManager.h"

/// Owns one builder from its creation (nullptr allowed) until the scope ends. Not copyable.
/// One thread (NX's).
class attributeBuilderScopeC {
public:
    explicit attributeBuilderScopeC(NXOpen::AttributePropertiesBuilder* builder)
        : m_builder(builder) {}
    attributeBuilderScopeC(const attributeBuilderScopeC&) = delete;
    attributeBuilderScopeC& operator=(const attributeBuilderScopeC&) = delete;
    ~attributeBuilderScopeC() {
        if (m_builder != nullptr) {
            m_builder->Destroy();
        }
    }

    NXOpen::AttributePropertiesBuilder* operator->() const { return m_builder; }
    NXOpen::AttributePropertiesBuilder& operator*() const { return *m_builder; }

private:
    NXOpen::AttributePropertiesBuilder* m_builder;
};
