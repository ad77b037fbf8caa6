// The user-interface lock scope: the lock taken only when NX is unlocked, released only when
// taken here.
#include "vormlib/uiLockScopeC.h"

#include "buildercommon/nxText.h"

#include "uf_ui.h"

uiLockScopeC::uiLockScopeC() {
    const int status = UF_UI_ask_lock_status();
    if (status == UF_UI_LOCK) {
        m_held = true;
        return;
    }
    if (status != UF_UI_UNLOCK) {
        return;
    }
    if (UF_UI_lock_ug_access(UF_UI_FROM_CUSTOM) != UF_UI_LOCK_SET) {
        (void)UF_UI_set_status(Str2NXStr(zTR(kCannotLockUiText)).GetUTF8Text());
        m_refused = true;
        return;
    }
    m_held = true;
    m_taken = true;
}

void uiLockScopeC::release() {
    if (m_taken) {
        (void)UF_UI_unlock_ug_access(UF_UI_FROM_CUSTOM);
        m_taken = false;
    }
    m_held = false;
}
