// The method tables of the option callback, option manager, options provider, native check-in,
// proxy information and start information against their published form: every row's name,
// argument count and kind, in table order, and each interface's identity.

#include "proxies/cadNativeCheckinC.h"
#include "proxies/cadOptionCallbackC.h"
#include "proxies/cadOptionManagerC.h"
#include "proxies/cadOptionsProviderC.h"
#include "proxies/cadProxyInfoC.h"
#include "proxies/cadStartInfoC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

// "Name/count" of every own row in table order; " kind!" marks a row that is no plain method.
std::vector<std::string> namedRowsOf(const proxyClassInfo* record) {
    std::vector<std::string> rows;
    // A method table carries no length, so the walk ends at the row whose name is null. A table
    // without that closing row would be read past its end. The walk does not follow m_parents, so
    // inherited rows never show up here and must not be listed among the expected ones.
    for (const proxyMethodEntry* row = record->m_methods; row->m_name != nullptr; ++row) {
        // A row named HasOption with one argument and kind kProxyCall becomes "HasOption/1". With
        // another kind it becomes "HasOption/1 kind!", which equals no expected text, so a wrong
        // kind fails the comparison without needing a column of its own.
        rows.push_back(std::string(row->m_name) + "/" + std::to_string(row->m_argumentCount) +
                       (row->m_kind == kProxyCall ? "" : " kind!"));
    }
    return rows;
}

// One expected table beside the record it is checked against. The entries below are filled by
// position, so the order of these three fields must stay as it is.
struct tableS {
    const char* m_className;
    // Borrowed from the class's staticClassInfo(); the test neither changes nor releases it.
    const proxyClassInfo* m_record;
    // Expected texts in the form namedRowsOf builds. The position counts: two swapped rows fail
    // just as a missing or an extra one does.
    std::vector<std::string> m_rows;
};

// The expected names and counts are written out by hand rather than derived from the classes, so a
// change to a method table fails here until the matching text is changed at the same position.
TEST(optionAndServiceTables, everyRowHasItsPublishedNameCountAndKind) {
    // The same method name can carry different counts in different interfaces: GetStringOption
    // takes 1 argument in the callback and the provider, but 2 in the option manager. Copying rows
    // from one list to another is therefore not enough.
    const tableS tables[] = {
        {"cadOptionCallbackC",
         KivoCadProxies::cadOptionCallbackC::staticClassInfo(),
         {"HasOption/1", "GetStringOption/1", "GetIntegerOption/1", "GetDoubleOption/1",
          "GetBooleanOption/1", "SetStringOption/2", "SetIntegerOption/2", "SetDoubleOption/2",
          "SetBooleanOption/2"}},
        {"cadOptionManagerC",
         KivoCadProxies::cadOptionManagerC::staticClassInfo(),
         {"GetConfigKey/0",
          "SetConfigKey/1",
          "SetCadCallback/1",
          "GetStringOption/2",
          "GetIntegerOption/2",
          "GetDoubleOption/2",
          "GetBooleanOption/2",
          "SetStringOption/3",
          "SetIntegerOption/3",
          "SetDoubleOption/3",
          "SetBooleanOption/3",
          "GetOptionCollection/2",
          "GetStringCreationOption/2",
          "GetIntegerCreationOption/2",
          "GetDoubleCreationOption/2",
          "GetBooleanCreationOption/2",
          "InitCreationOptions/1",
          "RegisterOptionsProvider/1",
          "UnregisterOptionsProvider/1",
          "GetOptionsProviders/0",
          "GetOptionsProvider/1"}},
        {"cadOptionsProviderC",
         KivoCadProxies::cadOptionsProviderC::staticClassInfo(),
         {"AddBooleanOption/5", "GetOptionNames/0", "GetOptionMetaData/1", "GetSectionKey/0",
          "SetSectionKey/1", "HasOption/1", "GetStringOption/1", "GetIntegerOption/1",
          "GetDoubleOption/1", "GetBooleanOption/1", "SetStringOption/2", "SetIntegerOption/2",
          "SetDoubleOption/2", "SetBooleanOption/2"}},
        {"cadNativeCheckinC",
         KivoCadProxies::cadNativeCheckinC::staticClassInfo(),
         {"BindToCad/1", "BindToScriptingRoot/1", "SetCadDocument/1", "GetCadDocumentName/0",
          "SetCadDocumentName/1", "GetModelDefinitionName/0", "SetModelDefinitionName/1",
          "GetOutputFileName/0", "SetOutputFileName/1", "GetTemporaryFilesDirectory/0",
          "SetTemporaryFilesDirectory/1", "GetCustomParameters/0", "SetCustomParameters/1",
          "GetErrors/0", "Execute/1"}},
        {"cadProxyInfoC",
         KivoCadProxies::cadProxyInfoC::staticClassInfo(),
         {"GetProxyName/0",
          "GetCountProxyPackages/0",
          "GetProxyPackages/0",
          "GetProxyPackage/1",
          "LoadProxyPackages/0",
          "GetCadName/0",
          "GetCountExtensions/0",
          "GetExtensions/0",
          "GetExtension/1",
          "GetCountExportFormats/0",
          "GetExportFormats/0",
          "GetExportFormat/1",
          "GetExportOptions/1",
          "GetCountImportFormats/0",
          "GetImportFormats/0",
          "GetImportFormat/1",
          "GetImportOptions/1",
          "GetImportVisible/1",
          "GetCountStartConfigurations/0",
          "GetStartConfigurations/0",
          "GetStartConfiguration/1",
          "GetDefaultStartConfiguration/0",
          "HasStartConfiguration/1"}},
        {"cadStartInfoC",
         KivoCadProxies::cadStartInfoC::staticClassInfo(),
         {"GetProxyName/0", "SetProxyName/1", "GetConfigurationName/0", "SetConfigurationName/1",
          "GetRequestLevel/0", "SetRequestLevel/1", "GetCadStartupCommand/0",
          "SetCadStartupCommand/1", "GetCadStartupParameters/0", "SetCadStartupParameters/1",
          "GetCadWorkingDirectory/0", "SetCadWorkingDirectory/1", "GetCadTimeout/0",
          "SetCadTimeout/1", "GetEnhancedProperties/0", "SetEnhancedProperties/1"}},
    };
    for (const tableS& table : tables) {
        // Compares the characters, not the two pointers, since the literal here and the one in the
        // record may lie at different addresses.
        EXPECT_STREQ(table.m_record->m_className, table.m_className);
        // Comparing whole vectors covers number, order, names, counts and kinds in one step. The
        // class name is streamed because the loop shares this line between all the tables.
        EXPECT_EQ(namedRowsOf(table.m_record), table.m_rows) << table.m_className;
        // Fatal, because the next check reads through m_parents. A failure here ends the test, and
        // the tables after this one are not examined.
        ASSERT_NE(table.m_record->m_parents, nullptr) << table.m_className;
        // Looks at the first parent alone; a further parent would go unnoticed by this test.
        EXPECT_STREQ(table.m_record->m_parents[0]->m_className, "proxyObjectC")
            << table.m_className;
    }
}

} // namespace
} // namespace proxiesTest
