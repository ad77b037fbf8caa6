// loadedTemplateGuardC, the scope that closes a part-family template an attribute read had to
// load, however the read ends.
#pragma once

#include "uf_defs.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// Closes the template it was told of (NX part close, scope 1, mode 1) when it ends; nothing
/// when told of none (a template that was loaded before the read stays). Lives on the stack of
/// one read; NX's thread.
class loadedTemplateGuardC {
public:
    loadedTemplateGuardC() = default;
    ~loadedTemplateGuardC();
    loadedTemplateGuardC(const loadedTemplateGuardC&) = delete;
    loadedTemplateGuardC& operator=(const loadedTemplateGuardC&) = delete;

    /// Takes the answer of loadPartFamilyTemplate: 1 (loaded by this call) closes
    /// templatePart at the end.
    void noteLoad(int32_t loaded, tag_t templatePart) {
        if (loaded == 1) {
            m_template = templatePart;
        }
    }

private:
    tag_t m_template = NULL_TAG;
};

} // namespace KivoCadProxies::UGNX
