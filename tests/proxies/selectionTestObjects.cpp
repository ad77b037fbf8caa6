// The native selection objects of the tests that throw or drive a step of a task.

#include "selectionTestObjects.h"

#include "proxies/cadExceptionC.h"

namespace KivoCadProxies::selectionTest {

namespace {

// Gives both throwing "Accepts" operations one and the same error, so a test can expect equal
// results from either. Being noreturn, it lets those bool functions end without a return value.
[[noreturn]] void throwSevenSD() {
    throw kcp::cadExceptionC(7, mzComStringC(u"S"), mzComStringC(u"d"));
}

} // namespace

bool throwingFilterC::Accepts(ProxyPtrT<kcp::cadSelectionC>, ProxyPtrT<kcp::cadSelectionQueryC>,
                              mzComVariantC) {
    throwSevenSD();
}

bool throwingFilterCallbackC::Accepts(ProxyPtrT<kcp::cadSelectionC>,
                                      ProxyPtrT<kcp::cadSelectionQueryC>, mzComVariantC) {
    throwSevenSD();
}

mzComStringC threePicksCallbackC::Execute(ProxyPtrT<kcp::cadSelectionQueryC> query,
                                          mzComVariantC userData) {
    m_userData = userData;
    for (const char* label : {"first", "second", "third"}) {
        // The pick is kept here before it is handed to the query, so a test can later compare the
        // returned objects with these pointers.
        m_picks.emplace_back(new testSelectionC(label));
        (void)query->AddSelection(m_picks.back());
    }
    return mzComStringC(u"end");
}

} // namespace KivoCadProxies::selectionTest
