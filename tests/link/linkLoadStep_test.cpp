// Tests of the catalogue link's load-time objects and values: the order in which the load makes
// them and so the order the server walks them in, that they are made once, and that the
// server-bound ones let go of their objects when the server stops while the name stays.

#include "link/KivoCadCommCleanupC.h"
#include "link/cadApplicationProxyC.h"
#include "link/linkLoadStep.h"
#include "link/linkState.h"
#include "link/menuObjectCache.h"
#include "link/ownerTargetC.h"

#include "runtime/com/mzComEngine.h"
#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/proxyAutoRegisterT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"

namespace {

using namespace KivoCadComm;

const mzComServerStateEventC* observerOf(const mzComApiPtrT<mzIDispatchC>& holder) {
    return &holder;
}

// What the link made, in the order the start walk calls it.
std::vector<std::string> linkStartOrder() {
    std::vector<std::string> order;
    for (mzComServerStateEventC* observer : serverStartOrder(serverStateList())) {
        std::string what;
        if (observer == observerOf(linkApplicationObject())) {
            what = "application object";
        } else if (observer == observerOf(menuObjectCache())) {
            what = "menu object cache";
        } else if (dynamic_cast<KivoCadCommCleanupC*>(observer) != nullptr) {
            what = "link observer";
        } else if (dynamic_cast<proxyAutoRegisterT<cadApplicationProxyC>*>(observer) != nullptr) {
            what = "application registrar";
        } else if (dynamic_cast<proxyAutoRegisterT<KivoCadXchg::ownerTargetC>*>(observer) !=
                   nullptr) {
            what = "owner target registrar";
        } else {
            continue;
        }
        order.push_back(std::to_string(observer->priority()) + " " + what);
    }
    return order;
}

// The catalogue-link step makes the link's own objects; the exchange unit's registrars come
// later, in a step of their own.
TEST(linkLoadStep, makesItsObjectsOnceInTheirOrder) {
    makeLinkLoadObjects();
    const std::vector<std::string> linkOnly = {"80 application registrar", "0 application object",
                                               "0 link observer", "0 menu object cache"};
    EXPECT_EQ(linkStartOrder(), linkOnly);
    makeLinkLoadObjects();
    EXPECT_EQ(linkStartOrder(), linkOnly) << "a second call makes nothing new";
    makeExchangeLinkLoadObjects();
    const std::vector<std::string> withExchange = {
        "80 application registrar", "80 owner target registrar", "0 application object",
        "0 link observer", "0 menu object cache"};
    EXPECT_EQ(linkStartOrder(), withExchange);
    makeExchangeLinkLoadObjects();
    EXPECT_EQ(linkStartOrder(), withExchange) << "a second call makes nothing new";
}

// A stand-in engine object to hold.
mzIDispatchC newEngineObject() {
    return mzIDispatchC::createObject("KIVOTEST.Dispatch");
}

TEST(linkState, theServerStopEmptiesTheHoldersAndKeepsTheName) {
    makeLinkLoadObjects();
    EXPECT_EQ(currentApplicationName().toUtf8(), "") << "empty before any registration";
    EXPECT_FALSE(getApplicationDispatch().isValid());

    (void)mzComStartEngine(0);
    ASSERT_TRUE(kivoCoreTestAccess::engineStats().running) << "the stand-in engine runs";
    linkApplicationObject() = newEngineObject();
    menuObjectCache() = newEngineObject();
    linkApplicationName() = "Quentar Catalogue";
    ASSERT_TRUE(linkApplicationObject().isValid());
    const mzIDispatchC copy = getApplicationDispatch();
    EXPECT_EQ(copy.get(), linkApplicationObject().get()) << "a copy of the held object";
    EXPECT_EQ(currentApplicationName().toUtf8(), "Quentar Catalogue");

    for (int i = 0; i < 100 && mzComStopEngine() != 0; ++i) {
    }
    EXPECT_FALSE(linkApplicationObject().isValid());
    EXPECT_FALSE(menuObjectCache().isValid());
    EXPECT_FALSE(getApplicationDispatch().isValid()) << "after the stop";
    EXPECT_TRUE(copy.isValid()) << "a copy taken before keeps its own reference";
    EXPECT_EQ(currentApplicationName().toUtf8(), "Quentar Catalogue") << "the stop keeps it";
    linkApplicationName().clear();
}

} // namespace
