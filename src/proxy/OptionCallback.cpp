// The NX option callback's queries over customer defaults, each a traced call.

#include "proxy/OptionCallback.h"

#include "vormlib/ugtools.h"

#include "runtime/com/traceFrameC.h"

namespace KivoCadProxies::UGNX {

namespace {

// NX customer defaults of the plug-in live in module 0.
constexpr int32_t kCustomerDefaultModule = 0;

// The trace sites of the five query hooks, as the catalogue's traces know them.
constexpr const char* kTraceSource = "libs/proxy/core/prxOptionCallback";
// The signature is a literal, not derived from the function, so renaming a hook or changing its
// parameters leaves the traced text as it is.
constexpr traceSiteS kHasOptionSite{
    kTraceSource,
    "bool __cdecl KivoCadProxies::UGNX::OptionCallback::onHasOption(class mzComStringC)", 24};
constexpr traceSiteS kStringSite{kTraceSource,
                                 "class mzComStringC __cdecl "
                                 "KivoCadProxies::UGNX::OptionCallback::onGetStringOption(class "
                                 "mzComStringC)",
                                 31};
constexpr traceSiteS kIntegerSite{
    kTraceSource,
    "int __cdecl KivoCadProxies::UGNX::OptionCallback::onGetIntegerOption(class mzComStringC)", 38};
constexpr traceSiteS kDoubleSite{
    kTraceSource,
    "double __cdecl KivoCadProxies::UGNX::OptionCallback::onGetDoubleOption(class mzComStringC)",
    45};
constexpr traceSiteS kBooleanSite{
    kTraceSource,
    "bool __cdecl KivoCadProxies::UGNX::OptionCallback::onGetBooleanOption(class mzComStringC)",
    52};

// Shared by the five hooks. Each call reads NX anew, so two queries for one key can differ when
// the default changes between them.
mzComStringC customerDefault(const mzComStringC& key) {
    return getCustomerDefault(key, kCustomerDefaultModule);
}

} // namespace

// Only the text is tested: a default holding "0" or "FALSE" is present, while one set to an empty
// text counts as absent.
bool OptionCallback::onHasOption(mzComStringC key) {
    return tracedHookT(kHasOptionSite, "onHasOption(mKey)",
                       [&] { return !customerDefault(key).isEmpty(); });
}

mzComStringC OptionCallback::onGetStringOption(mzComStringC key) {
    return tracedHookT(kStringSite, "onGetStringOption(mKey)",
                       [&] { return customerDefault(key); });
}

// The text "0" and an unset default both answer 0; onHasOption tells them apart.
int32_t OptionCallback::onGetIntegerOption(mzComStringC key) {
    return tracedHookT(kIntegerSite, "onGetIntegerOption(mKey)",
                       [&] { return customerDefault(key).toInt(); });
}

// An unset default gives 0.0, just as the text "0" does, so a caller that needs the difference
// asks onHasOption first.
double OptionCallback::onGetDoubleOption(mzComStringC key) {
    return tracedHookT(kDoubleSite, "onGetDoubleOption(mKey)",
                       [&] { return customerDefault(key).toDouble(); });
}

// "true" and "True" become "TRUE" and answer true; "1", "YES" and an unset default answer false
// without an error.
bool OptionCallback::onGetBooleanOption(mzComStringC key) {
    return tracedHookT(kBooleanSite, "onGetBooleanOption(mKey)",
                       [&] { return customerDefault(key).toUpper() == mzComStringC(u"TRUE"); });
}

} // namespace KivoCadProxies::UGNX
