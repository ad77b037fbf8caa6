// What a wrapper call threw, read as the tests compare it.

#include "scriptErrors.h"

#include "proxies/cadExceptionC.h"

#include "runtime/com/mzComPtrT.h"
#include "runtime/com/proxyExecuteExceptionC.h"

#include "proxyTestObjects.h"

namespace proxiesTest {

// Only three exception types become text; anything else the call throws passes on to the caller. A
// pending script error is caught as a pointer and formatted by describe, while the other two are
// read field by field.
std::string thrownBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const mzComPtrT<mzIException>& error) {
        return describe(error);
    } catch (const proxyExecuteExceptionC& error) {
        return utf8(error.source()) + "|" + utf8(error.description()) + "|" +
               std::to_string(error.code());
    } catch (const KivoCadProxies::cadExceptionC& error) {
        return utf8(error.getSource()) + "|" + utf8(error.getDescription());
    }
    return "nothing";
}

} // namespace proxiesTest
