// Tests of the argument list of script calls: indexing and the last-read index, the variant
// array it gives back, the post-call hooks run when the call is finished, stubs in describe
// mode and the text form of signatures.

#include "runtime/com/proxyAutoParaListC.h"

#include <gtest/gtest.h>

#include "dispatchTestSupport.h"
#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"
#include "scriptTestClasses.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::textOf;
using scriptTestClasses::countingHookC;

// Drives the argument list of a script call through its life: built from a variant array, read by
// index with at(), copied back with toVariantArray(), and ended either by finish(), which runs the
// hooks attached to the entries, or by destruction, which only frees them. The last index asked
// for shows in lastRead() even when the read throws, so a failing call can be traced to its
// argument. The last two tests pass such a list to a method stub in describe mode and render
// signatures as text.
TEST(proxyAutoParaListC, atOutsideTheListThrowsAndIsRememberedAsRead) {
    proxyAutoParaListC empty(arrayOf({}));
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.lastRead(), -1);
    EXPECT_THROW(empty.at(0), proxyAutoTypeCastExceptionC);
    EXPECT_EQ(empty.lastRead(), 0) << "a missing argument is reported by its index";

    proxyAutoParaListC two(arrayOf({1, 2}));
    EXPECT_EQ(textOf(two.at(1).m_value), "2");
    EXPECT_THROW(two.at(-1), proxyAutoTypeCastExceptionC);
    EXPECT_EQ(two.lastRead(), -1);
    EXPECT_THROW(two.at(2), proxyAutoTypeCastExceptionC);
    EXPECT_EQ(two.lastRead(), 2);
}

TEST(proxyAutoParaListC, givesBackTheArrayItWasBuiltFrom) {
    // Five arguments: more than the list keeps inside itself.
    for (const mzComVariantArrayC& arguments :
         {arrayOf({}), arrayOf({1, "flange", 2.5}), arrayOf({1, 2, 3, 4, 5})}) {
        proxyAutoParaListC list(arguments);
        mzComVariantArrayC back;
        list.toVariantArray(back);
        ASSERT_EQ(back.count(), arguments.count());
        for (int32_t i = 0; i < arguments.count(); ++i) {
            EXPECT_EQ(back[i], arguments[i]) << "element " << i;
        }
        EXPECT_EQ(list.lastRead(), -1) << "copying reads nothing";
    }
}

TEST(proxyAutoParaListC, failingHookStopsTheLaterHooksAndThrowsAfterFreeing) {
    int32_t runs = 0;
    int32_t deletions = 0;
    proxyAutoParaListC list(arrayOf({1, 2, 3}));
    // The first constructor argument is the hook's outcome: entry 0 succeeds, entry 1 fails, and
    // entry 2 would succeed but is never reached. Hence 2 runs, while all 3 deletions are still
    // counted.
    list.at(0).m_hook = new countingHookC(true, runs, deletions);
    list.at(1).m_hook = new countingHookC(false, runs, deletions);
    list.at(2).m_hook = new countingHookC(true, runs, deletions);

    EXPECT_THROW(list.finish(), proxyAutoTypeCastExceptionC);
    EXPECT_EQ(runs, 2) << "the hook behind the failing one does not run";
    EXPECT_EQ(deletions, 3) << "but every hook is freed with its entry";
    // The list is already emptied when the exception leaves finish(), so the hooks are not freed a
    // second time when the list is destroyed.
    EXPECT_EQ(list.count(), 0);
}

TEST(proxyAutoParaListC, hooksOfAListNotFinishedAreFreedWithoutRunning) {
    int32_t runs = 0;
    int32_t deletions = 0;
    {
        // The inner scope destroys the list without finish(), as happens when a call is abandoned
        // half-way; the counters live outside it so that they can be read afterwards.
        proxyAutoParaListC list(arrayOf({1}));
        list.at(0).m_hook = new countingHookC(true, runs, deletions);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deletions, 1);
}

TEST(proxyAutoParaListC, stubInDescribeModeOnlyHandsOutItsSignature) {
    const proxyMethodEntry row =
        proxyMethod<&scriptTestClasses::cadObjectTestC::scale>("Scale", kProxyCall);
    EXPECT_EQ(row.m_argumentCount, 2);
    proxyAutoParaListC list(arrayOf({"x"}));
    proxyAutoTypeCastC holder(mzComVariantC(7));
    proxySignature signature = nullptr;
    // No object is passed, since describing does not call the method. The list holds one argument
    // although the method takes two, and the holder starts at 7, so a read or a written result
    // would show in the checks below.
    row.m_stub(nullptr, list, holder, &signature, false);
    ASSERT_NE(signature, nullptr);
    EXPECT_EQ(proxySignatureText(signature, mzComStringC("Scale")).toUtf8(),
              "double Scale(int,double)");
    EXPECT_EQ(list.lastRead(), -1) << "no argument was read";
    EXPECT_EQ(textOf(holder.m_value), "7") << "the holder keeps its value";
}

TEST(proxyAutoParaListC, signaturesRenderTheirTypeNames) {
    struct caseS {
        const char* m_label;
        proxySignature m_signature;
        const char* m_expected;
    };
    const caseS cases[] = {
        {"int from text and double", proxySignatureOf<int32_t, mzComStringC, double>(),
         "int f(string,double)"},
        {"no parameters, no result", proxySignatureOf<void>(), "void* f()"},
        {"objects, any and the list",
         proxySignatureOf<mzIDispatchC, mzIDispatchC, proxyAutoTypeCastC, proxyAutoParaListC>(),
         "object f(object,any,list of any)"},
        {"other types by the names of their pointer types",
         proxySignatureOf<bool, mzComVariantArrayC>(), "bool* f(mzComVariantArrayC*)"},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(proxySignatureText(c.m_signature, mzComStringC("f")).toUtf8(), c.m_expected)
            << c.m_label;
    }
    // A signature is an array of type records ended by nullptr, with the result type first. Here
    // even the result is absent, so only the closing parenthesis is rendered.
    const std::type_info* const empty[] = {nullptr};
    EXPECT_EQ(proxySignatureText(empty, mzComStringC("f")).toUtf8(), ")");
}

} // namespace
