// Tests of the catalogue's file tools reached by name: the manager's conversion answers the
// integer the manager gives and 0 for every failure, whichever way the manager was made, and the
// path tool's parts.

#include "model/doc/catalogueFileTools.h"

#include "runtime/com/mzComEngine.h"

#include "kivocat/TestControl.h"
#include "metaTestSupport.h"
#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace testctl = kivocat::testctl;
using metaTestSupport::text;

// Every test gets a freshly installed catalogue with the engine started on top of it, and both are
// taken down in the opposite order. The conversion test scripts the manager's answer by class
// name, so managers made directly and through the host run into the same script. The path test
// builds up one path object by appending parts, then reads and removes what it names. Calls on an
// empty handle end quietly with 0 or an empty text.
class catalogueFileToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(testctl::install({VORMNX_CATALOGUE_DATA, "", u"vormnx"}), "");
        ASSERT_EQ(mzComStartEngine(0), 0U);
        m_started = true;
    }
    void TearDown() override {
        if (m_started) {
            (void)mzComStopEngine();
        }
        testctl::reset();
    }

    // TearDown runs even when an assertion ends SetUp early; the flag keeps it from stopping an
    // engine that did not start.
    bool m_started = false;
};

// The manager the catalogue's 64-bit host makes.
mzIDispatchC hostedManager() {
    const mzIDispatchC host = mzIDispatchC::createObject("dllhost64.application");
    mzComVariantArrayC arguments;
    // The host's CreateObject takes the class name as its only argument and hands the new object
    // back inside a variant.
    appendArgument(arguments, mzComVariantC("qtrtools.geoformatmgr"));
    mzComVariantC made;
    EXPECT_EQ(host.invokeMethod(text("CreateObject"), arguments, &made), 0);
    return variantToDispatchC(made);
}

TEST_F(catalogueFileToolsTest, theConversionAnswersTheManagersIntegerAndZeroForAnyFailure) {
    testctl::answerWith(u"qtrtools.geoformatmgr", u"convertFile", [](kivocat::callS& c) {
        const std::u16string format = c.textArg(2);
        if (format == u"fail") {
            c.fail(u"cannot convert");
        }
        if (format == u"text") {
            // The text "7" is not read as the integer 7, so the expected result for this format is
            // 0.
            return kivocat::variantC(u"7");
        }
        return kivocat::variantC(int32_t(format == u"seven" ? 7 : 0));
    });
    const struct {
        const char* format;
        int32_t expected;
    } cases[] = {{"seven", 7}, {"zero", 0}, {"fail", 0}, {"text", 0}};
    const mzIDispatchC managers[] = {createGeoFormatManager(), hostedManager()};
    for (const mzIDispatchC& manager : managers) {
        ASSERT_TRUE(manager.isValid());
        for (const auto& c : cases) {
            EXPECT_EQ(convertFile(manager, text("a"), text("b"), text(c.format), text("")),
                      c.expected)
                << c.format;
        }
    }
    // The format "seven" gives 7 with a real manager, so the 0 here comes from the empty handle
    // alone.
    EXPECT_EQ(convertFile(mzIDispatchC(), text("a"), text("b"), text("seven"), text("")), 0);
    // This comes last because both managers above had to be created while the class was still
    // present.
    testctl::absent(u"qtrtools.geoformatmgr");
    EXPECT_FALSE(createGeoFormatManager().isValid());
}

TEST_F(catalogueFileToolsTest, thePathToolJoinsSplitsAndRemoves) {
    const testSupport::tempFolderC folder;
    const std::string file = folder.file("x.stp").string();
    ASSERT_TRUE(testSupport::writeFileBytes(file, "x"));
    const mzIDispatchC path = createPathName();
    pathNameAppend(path, text(folder.path().string()));
    pathNameAppend(path, text("x.stp"));
    EXPECT_EQ(pathNameNative(path).toUtf8(), file);
    EXPECT_EQ(pathNamePart(path, text("Path")).toUtf8(), folder.path().string());
    EXPECT_EQ(pathNamePart(path, text("Name")).toUtf8(), "x.stp");
    // An unknown part name gives an empty text and not an error.
    EXPECT_EQ(pathNamePart(path, text("Nothing")).toUtf8(), "");
    // The unlink deletes the file that the joined path names, here x.stp inside the folder.
    pathNameUnlink(path);
    EXPECT_FALSE(std::filesystem::exists(file));

    const mzIDispatchC none;
    pathNameAppend(none, text("x"));
    EXPECT_EQ(pathNameNative(none).toUtf8(), "");
    EXPECT_EQ(pathNamePart(none, text("Path")).toUtf8(), "");
}

} // namespace
