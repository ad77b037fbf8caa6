// Resource-text translation by the catalogue's menu service.

#include "link/resourceText.h"

#include "link/cadIfaceUIC.h"
#include "link/contextC.h"
#include "link/messageDisplay.h"
#include "link/typedCalls.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadComm {

namespace {

// The context scope is opened before the menu service is fetched and lasts until the return, so
// the call and the display of its error both run inside it.
mzComStringC translateBody(const mzComStringC& input, const mzComStringC& application) {
    MZ_LOG_APICTXENTRY();
    const contextC scope;
    MZ_LOG_TRACE(u"Input :" + input);
    mzComStringC text;
    if (invoke(getMenuService(), mzComStringC(u"TranslateResourceText"), kDispatchMethod, &text,
               input, application) != 0) {
        (void)displayLastInvokeException();
        // Reached also when the call succeeds but the answer is no text: invoke then records a
        // conversion error and gives 1, so there is an error to display.
        return mzComStringC();
    }
    return text;
}

} // namespace

mzComStringC translateResourceText(const mzComStringC& input, const mzComStringC& application) {
    return MZ_TRACED("translateResourceText(input)", translateBody(input, application));
}

} // namespace KivoCadComm
