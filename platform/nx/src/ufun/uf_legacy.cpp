// C interface: the older numbered entry points (view fitting).
#include "uf_legacy.h"

#include "session/entryGuard.h"

#include <cstring>

using namespace nxstandin;

extern "C" {

int uc6432(const char* view_name, int fit) {
    return ufCall("uc6432", [&](sessionC& session) {
        required(view_name, "view_name");
        if (fit != 0 && fit != 1) {
            fail(NX_ERR_INVALID_ARGUMENT, "fit " + std::to_string(fit));
        }
        if (session.displayPart == NULL_TAG) {
            fail(NX_ERR_PART_NOT_LOADED, "there is no display part to fit");
        }
        if (std::strcmp(view_name, "") != 0) {
            fail(NX_ERR_INVALID_ARGUMENT, "view '" + std::string(view_name) + "' is not known");
        }
        return 0;
    });
}

} // extern "C"
