// The root template's own bodies and defaults: the representation name in the template's form,
// Configure and GetFileExtensions by default, the three hooks a derived root must give, and the
// process id read from the catalogue's process tool with its fallback to this process's id.

#include "proxies/cadScriptingRootImplT.h"

#include "os/osThread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frameTestObjects.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "proxyTestObjects.h"

namespace proxiesTest {
namespace {

// A root whose file extension hook answers a text naming the model type it was asked for.
class extensionRootC : public nativeRootC {
protected:
    // The number of the requested type goes into the answer, so a caller can check that it was
    // passed through unchanged: 3 gives "EXT3".
    mzComStringC onGetFileExtension(int32_t modelType) override {
        return mzComStringC("EXT") + mzComStringC::number(modelType);
    }
};

class rootTemplate : public proxiesFixtureC {};

// The third argument goes in square brackets and comes first, the second follows in round ones. An
// empty part drops its brackets as well, so A with only C gives "A[C]" and not "A[C]()".
TEST_F(rootTemplate, representationNameInTheTemplatesForm) {
    struct caseS {
        const char16_t* m_first;
        const char16_t* m_second;
        const char* m_name;
    };
    const caseS cases[] = {
        {u"B", u"C", "A[C](B)"},
        {u"B", u"", "A(B)"},
        {u"", u"C", "A[C]"},
        {u"", u"", "A"},
    };
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    for (const caseS& c : cases) {
        EXPECT_EQ(utf8(root->CreateRepresentationName(mzComStringC(u"A"), mzComStringC(c.m_first),
                                                      mzComStringC(c.m_second))),
                  c.m_name)
            << c.m_name;
    }
}

TEST_F(rootTemplate, defaultHooksConfigureAndTakeTheFileExtension) {
    const ProxyPtrT<extensionRootC> root(new extensionRootC);
    const kivocat::objectRefC configuration = kivocat::makeObject(u"test.configuration");
    EXPECT_EQ(root->Configure(dispatchOf(configuration)), 1);
    // The default takes an object and an empty one alike and answers 1 for both.
    EXPECT_EQ(root->Configure(mzIDispatchC()), 1);
    // The public method has no body in this root; its default answers with the protected
    // single-extension hook.
    EXPECT_EQ(utf8(root->GetFileExtensions(3)), "EXT3");
}

TEST_F(rootTemplate, hooksADerivedRootMustGiveFailWithTheTemplatesError) {
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    // Source, message and code joined by bars. The source field separates the template's own error
    // from the test root's "Proxies" error further down.
    const std::string overrideMe = "CadScriptingRootImplT|Override me in a derived class!|-1";
    EXPECT_EQ(thrownByCall([&] { (void)root->GetDocuments(); }), overrideMe);
    EXPECT_EQ(thrownByCall([&] { (void)root->Terminate(); }), overrideMe);
    EXPECT_EQ(thrownByCall([&] { (void)root->CreateDocumentWindow({}, {}, {}, {}); }), overrideMe);
    EXPECT_EQ(thrownByCall([&] { (void)root->GetCadState(); }), "Proxies|Not built: GetCadState|-1")
        << "a pure hook of the test root";
}

TEST_F(rootTemplate, processIdIsTheToolsEveryTime) {
    // Sets what CurrentPID answers on the process tool. 4711 is simply a value to recognise, so a
    // fallback to the real id would show.
    kivocat::testctl::answer(u"qtrtools.process", u"CurrentPID", kivocat::variantC(int32_t(4711)));
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    // Cleared after construction, leaving only the entries of the two calls below.
    kivocat::journal().clear();
    EXPECT_EQ(root->GetCadProcessId(), 4711);
    EXPECT_EQ(root->GetCadProcessId(), 4711);
    size_t reads = 0;
    for (const std::string& line : kivocat::journal().lines()) {
        // The line must begin with the tool's label and also name CurrentPID, so the entry for
        // making the object is not counted as a read.
        reads +=
            line.find("qtrtools.process#") == 0 && line.find(".CurrentPID") != std::string::npos
                ? 1
                : 0;
    }
    // Two calls give two reads, so the id is not kept between calls. A cached value would leave
    // this at 1.
    EXPECT_EQ(reads, 2U) << "a tool object per call";
    EXPECT_TRUE(linesAt(10000).empty());
}

TEST_F(rootTemplate, processIdFallsBackToThisProcessWithALine) {
    const ProxyPtrT<nativeRootC> root(new nativeRootC);
    const int32_t own = static_cast<int32_t>(osCurrentProcessId());
    // The answer is the text "4711", not the number. It is not parsed, and the process's own id is
    // answered instead.
    kivocat::testctl::answer(u"qtrtools.process", u"CurrentPID", kivocat::variantC(u"4711"));
    EXPECT_EQ(root->GetCadProcessId(), own) << "a text is no process id";
    EXPECT_EQ(linesAt(10000),
              std::vector<std::string>{"GetCadProcessId: CurrentPID is no integer; answering this "
                                       "process's id"});
    kivocat::testctl::absent(u"qtrtools.process");
    EXPECT_EQ(root->GetCadProcessId(), own);
    // The line from the first fallback is still there, so the count is 2 and the new line is the
    // last one.
    EXPECT_EQ(linesAt(10000).size(), 2U);
    EXPECT_EQ(linesAt(10000).back(),
              "GetCadProcessId: no qtrtools.process; answering this process's id");
    kivocat::testctl::present(u"qtrtools.process");
}

} // namespace
} // namespace proxiesTest
