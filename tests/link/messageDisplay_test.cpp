// Tests of the error and message display: what reaches the registered application's message
// interfaces, and what is written when nothing can be shown.

#include "link/messageDisplay.h"

#include "linkFixture.h"

#include "runtime/com/mzComExceptionC.h"

namespace {

using namespace linkTest;
using namespace KivoCadComm;

// Compares the two places a display call can reach: the trace lines captured since the mark, and
// the texts or errors the registered application recorded. Errors are built here, optionally
// around an inner one, and passed to displayException; failed calls leave theirs to
// displayLastInvokeException. Tests that register an application get a fresh log mark with it, so
// the expected lines can be given as complete lists.
mzComPtrT<mzIException> errorOf(const char16_t* source, const char16_t* description,
                                const mzComPtrT<mzIException>& inner = {}) {
    mzComPtrT<mzIException> error;
    error = static_cast<mzIException*>(new mzComExceptionC(source, description, inner));
    return error;
}

class messageDisplay : public linkFixtureC {};

TEST_F(messageDisplay, anEmptyErrorIsShownAsDoneWithoutWritingAnything) {
    registerApplication(new recordingApplicationC);
    EXPECT_TRUE(displayException(mzComPtrT<mzIException>()));
    EXPECT_TRUE(linesSinceMark().empty());
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(messageDisplay, anErrorChainReachesTheWindowMessageAsOneTextWithItsInnerError) {
    registerApplication(new recordingApplicationC);
    const auto error = errorOf(u"src", u"desc", errorOf(u"inner src", u"inner desc"));
    EXPECT_TRUE(displayException(error));
    // Source and description are each preceded by a line break, outer error first, which is why
    // the text begins with one. The trace line has the same text after its "displayException :"
    // prefix.
    EXPECT_EQ(m_app->m_messages, std::vector<std::string>{"\nsrc\ndesc\ninner src\ninner desc"});
    EXPECT_EQ(linesAt(10000),
              std::vector<std::string>{"displayException :\nsrc\ndesc\ninner src\ninner desc"});
}

TEST_F(messageDisplay, theExtendedInterfaceGetsTheErrorObjectAndThePlainOneIsNotUsed) {
    std::vector<std::string> shown;
    registerApplication(newExtendedApplication(&shown));
    EXPECT_TRUE(displayException(errorOf(u"src", u"desc")));
    EXPECT_EQ(shown, std::vector<std::string>{"src|"}) << "the error with an empty text";
    // An application that offers the extended interface must not get the error a second time as
    // plain text.
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(messageDisplay, withoutAStoredErrorTheLastErrorDisplayWritesUnknownAndFails) {
    registerApplication(new recordingApplicationC);
    ASSERT_TRUE(mzIDispatchC::checkValid(m_appDispatch)) << "empties the thread's last error";
    EXPECT_FALSE(displayLastInvokeException());
    EXPECT_EQ(linesAt(40000), std::vector<std::string>{"unknown invoke exception"});
    EXPECT_TRUE(m_app->m_messages.empty());
}

TEST_F(messageDisplay, theLastFailedCallIsWrittenAsAnErrorAndShown) {
    registerApplication(new recordingApplicationC);
    mzComVariantC result;
    // Calling a member on an empty object is a sure way to fail, and it leaves the error that the
    // display call picks up next.
    ASSERT_NE(mzIDispatchC::invokeByName(mzIDispatchC(), mzComStringC(u"Anything"), 1,
                                         mzComVariantArrayC(), result),
              0);
    EXPECT_TRUE(displayLastInvokeException());
    // The text is the same in both places; unlike displayException's own trace line, this one has
    // no prefix.
    EXPECT_EQ(linesAt(40000), std::vector<std::string>{"\nInvoke\nCall on NULL object"});
    EXPECT_EQ(m_app->m_messages, std::vector<std::string>{"\nInvoke\nCall on NULL object"});
}

TEST_F(messageDisplay, withoutARegisteredApplicationNothingIsShownButTheLinesAreWritten) {
    // Without registerApplication the mark is still 0, so the lists below cover every line
    // captured since the fixture was made, including those of SetUp.
    EXPECT_FALSE(displayException(errorOf(u"src", u"desc")));
    EXPECT_FALSE(displayMessage(mzComStringC(u"hello")));
    EXPECT_EQ(linesAt(10000), std::vector<std::string>{"displayException :\nsrc\ndesc"});
    EXPECT_EQ(linesAt(5000), std::vector<std::string>{"DisplayMessage:hello"});
}

TEST_F(messageDisplay, aMessageReachesTheWindowMessage) {
    registerApplication(new recordingApplicationC);
    EXPECT_TRUE(displayMessage(mzComStringC(u"Bitte warten")));
    EXPECT_EQ(m_app->m_messages, std::vector<std::string>{"Bitte warten"});
    // With an application to show the text, a second line, Checkpoint, follows at the same level;
    // without one it is absent.
    EXPECT_EQ(linesAt(5000),
              (std::vector<std::string>{"DisplayMessage:Bitte warten", "Checkpoint"}));
}

} // namespace
