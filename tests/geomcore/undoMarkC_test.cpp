// Tests of the builders' undo-mark scope: the mark lives exactly as long as the scope, also when
// an exception passes, and a scope that got no mark makes no NX call when it ends.

#include "buildercommon/undoMarkC.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_undo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace inspect = nxstandin::inspect;
namespace testctl = nxstandin::testctl;

class undoMark : public ::testing::Test {
protected:
    void SetUp() override { testctl::resetSession(); }
    void TearDown() override { testctl::resetSession(); }
};

TEST_F(undoMark, theScopeHoldsOneVisibleUnnamedMarkUntilItEnds) {
    {
        const undoMarkC mark;
        ASSERT_NE(mark.markId, 0U);
        const std::vector<inspect::undoMarkInfoC> marks = inspect::undoMarks();
        ASSERT_EQ(marks.size(), 1U);
        EXPECT_EQ(static_cast<uint32_t>(marks[0].id), mark.markId);
        EXPECT_TRUE(marks[0].visible);
        EXPECT_EQ(marks[0].name, "");
    }
    EXPECT_TRUE(inspect::undoMarks().empty());
}

TEST_F(undoMark, anExceptionPassingTheScopeDeletesTheMark) {
    EXPECT_THROW(
        {
            const undoMarkC mark;
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    EXPECT_TRUE(inspect::undoMarks().empty());
}

TEST_F(undoMark, aScopeWithoutMarkEndsWithoutAnyNxCall) {
    testctl::failNext("UF_UNDO_set_mark", 1);
    testctl::recordCalls(true);
    {
        const undoMarkC mark;
        EXPECT_EQ(mark.markId, 0U);
    }
    testctl::recordCalls(false);
    EXPECT_EQ(inspect::callJournal(), std::vector<std::string>{"UF_UNDO_set_mark"});
}

TEST_F(undoMark, aMarkAlreadyGoneIsIgnored) {
    undoMarkC mark;
    ASSERT_EQ(UF_UNDO_delete_mark(static_cast<UF_UNDO_mark_id_t>(mark.markId), nullptr), 0);
    EXPECT_NO_THROW(deleteUndoMark(mark)) << "NX's refusal is not the caller's concern";
    mark.markId = 0; // the scope's own end now does nothing
}

} // namespace
