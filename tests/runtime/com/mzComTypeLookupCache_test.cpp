// Tests of type ids: the short-name rule on literal compiler type names (so the results do not
// depend on this compiler) and the cache that serves a type's short name.
#include "runtime/com/mzComTypeLookupCache.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"

namespace {

namespace outerSpace {
struct innerTypeS {};
} // namespace outerSpace

TEST(typeIdName, keepsTheShortNameOfLiteralTypeNames) {
    struct caseS {
        const char16_t* m_full;
        const char16_t* m_short;
    };
    // clang-format off
    const caseS cases[] = {
        {u"class mzComPtrT<struct mzIException>",               u"mzComPtrT<mzIException>"},
        {u"const class cadObjectC",                             u"cadObjectC"},
        {u"class KivoCadProxies::cadObjectC",                   u"cadObjectC"},
        {u"class KivoCadProxies::UGNX::nxDocumentC",            u"nxDocumentC"},
        {u"class KivoCadComm::mzComApiPtrT<class mzIDispatchC>", u"mzComApiPtrT<mzIDispatchC>"},
        {u"class outer::holderT<class inner::valueC>",          u"outer::holderT<valueC>"},
        {u"struct mzIException",                                u"mzIException"},
        {u"unsigned int",                                       u"unsignedint"},
        {u"",                                                   u""},
    };
    // clang-format on
    for (const caseS& c : cases) {
        EXPECT_EQ(typeIdName(c.m_full), mzComTextC(c.m_short)) << mzComTextToLatin1(c.m_full);
    }
}

TEST(mzComTypeLookupCache, servesTheShortNameOfANativeType) {
    EXPECT_EQ(mzComTypeLookupCache::lookup(typeid(mzComPtrT<mzIException>)),
              u"mzComPtrT<mzIException>");
    EXPECT_EQ(mzComTypeLookupCache::lookup(typeid(outerSpace::innerTypeS)), u"innerTypeS");
    EXPECT_EQ(mzComTypeLookupCache::lookup(typeid(mzComExceptionC)), u"mzComExceptionC");
    EXPECT_EQ(mzComTypeLookupCache::lookup(typeid(mzComExceptionC)), u"mzComExceptionC")
        << "a cached name is served again";
}

TEST(mzComTypeLookupCache, threadsLookingUpAtOnceGetTheSameNames) {
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&failures, t] {
            for (int i = 0; i < 200; ++i) {
                const bool ok =
                    mzComTypeLookupCache::lookup(typeid(mzComPtrT<mzIUnknown>)) ==
                        u"mzComPtrT<mzIUnknown>" &&
                    mzComTypeLookupCache::lookup(typeid(outerSpace::innerTypeS)) == u"innerTypeS";
                failures[t] += ok ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (size_t t = 0; t < failures.size(); ++t) {
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    }
}

} // namespace
