// Tests of the registry stand-in: lookup rules, whole values and the test scope.

#include "os/osRegistry.h"

#include <gtest/gtest.h>

// Stores values under a root, a key path and a value name, and reads them back as optionals that
// are empty when nothing matches. The store outlives single calls and is shared, so each test
// first opens an osRegistryScopeC, which starts it empty and puts the earlier content back at the
// end. Scopes nest and have to close in reverse order, which local objects do by themselves.
TEST(osRegistry, looksUpKeysAndNamesIgnoringCaseAndReadsWholeValues) {
    osRegistryScopeC scope;
    // Long enough that a lookup reading into a small fixed buffer would return a cut value.
    std::u16string longValue(5000, u'v');
    osRegSetValue(osRegistryRootE::CurrentUser, u"Software\\QUENTAR\\PATH\\Root", u"",
                  {osRegistryTypeE::String, longValue + u'\0'});
    osRegSetValue(osRegistryRootE::LocalMachine, u"Environment", u"Path",
                  {osRegistryTypeE::ExpandString, u"%SystemRoot%"});

    std::optional<osRegistryValueS> value =
        osRegQueryValue(osRegistryRootE::CurrentUser, u"software\\quentar\\path\\ROOT", u"");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->m_type, osRegistryTypeE::String);
    EXPECT_EQ(value->m_data, longValue + u'\0') << "stored as given, terminating zero included";
    EXPECT_TRUE(osRegQueryValue(osRegistryRootE::LocalMachine, u"ENVIRONMENT", u"PATH"));
    EXPECT_FALSE(osRegQueryValue(osRegistryRootE::CurrentUser, u"Environment", u"Path"))
        << "the roots are apart";
    EXPECT_FALSE(osRegQueryValue(osRegistryRootE::LocalMachine, u"Environment", u""))
        << "a named value is no default value";
    osRegDeleteValue(osRegistryRootE::LocalMachine, u"Environment", u"Path");
    EXPECT_FALSE(osRegQueryValue(osRegistryRootE::LocalMachine, u"Environment", u"Path"));
}

TEST(osRegistry, scopeStartsEmptyAndPutsThePreviousContentBack) {
    osRegistryScopeC outer;
    osRegSetValue(osRegistryRootE::CurrentUser, u"K", u"V", {osRegistryTypeE::String, u"outer"});
    {
        osRegistryScopeC inner;
        // The value of the outer scope is hidden, not merely open to being overwritten.
        EXPECT_FALSE(osRegQueryValue(osRegistryRootE::CurrentUser, u"K", u"V"));
        osRegSetValue(osRegistryRootE::CurrentUser, u"K", u"V",
                      {osRegistryTypeE::String, u"inner"});
    }
    // The inner scope has ended, so its value for the same key and name must be gone and the outer
    // one visible again.
    std::optional<osRegistryValueS> value =
        osRegQueryValue(osRegistryRootE::CurrentUser, u"K", u"V");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->m_data, u"outer");
}
