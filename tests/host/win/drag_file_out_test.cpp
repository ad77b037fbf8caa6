// Tests of dragging a file out: the file-drop block and its size, the drop source's polls (a
// press lasting two polls drops, Escape or the right button cancels), the data object's
// answers, the format enumerator's Next, Skip (to the end is success), Reset and Clone, and the
// cursor state machine.

#include "host/win/dragDropHandlerC.h"
#include "host/win/drag_file_out.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace KivoCadWin;

// Compared with the flags that the drag code allocates with, and used again where a test makes a
// block itself.
constexpr uint32_t kBlockFlags = kOsGlobalDdeShare | kOsGlobalZeroInit | kOsGlobalMoveable;

// The first member of a poll says whether Escape is pressed, the second holds the keys and buttons
// that are down.
osDragPollS down() {
    return {false, kOsKeyLeftButton};
}
osDragPollS up() {
    return {false, 0};
}

// Copies the bytes instead of casting the pointer, since an offset into a byte buffer need not be
// aligned for a 32-bit read. Four bytes must be left from the offset on; the caller checks the
// block's size first.
uint32_t readUInt32(const std::vector<unsigned char>& bytes, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// Counts module locks and global blocks before the test body and compares them after it, so every
// test of the fixture is also a leak test. Whatever a body creates it must release before it
// returns.
class dragFixture : public ::testing::Test {
protected:
    dragFixture() : m_locks(moduleLockCount()), m_blocks(osLiveGlobalBlocks()) {
        // Empties the allocation record, so that entry 0 is the first allocation of this test.
        osResetGlobalAllocations();
    }
    ~dragFixture() override {
        EXPECT_EQ(moduleLockCount(), m_locks) << "every object of the drag is gone";
        EXPECT_EQ(osLiveGlobalBlocks(), m_blocks) << "every block was freed";
        // Replaces the script that the test set, so that its polls do not carry over to the next
        // drag.
        osScriptDrag({}, kOsDropEffectCopy);
    }

    int32_t m_locks;
    int32_t m_blocks;
};

TEST_F(dragFixture, aFileNameOfFiveUnitsDropsAsABlockOfThirtyFourBytes) {
    // The first poll counts one press, the second changes nothing, the third makes it two and
    // drops.
    osScriptDrag({down(), up(), down()}, kOsDropEffectCopy);
    EXPECT_EQ(drag_file_out(mzComStringC(u"a.prt")), 1) << "dropped as copy";

    const std::vector<osGlobalAllocationS> allocations = osGlobalAllocations();
    ASSERT_FALSE(allocations.empty());
    // Five units of name take 10 bytes; with the 20 bytes of header and two closing null units of
    // 2 bytes each, that makes 34.
    EXPECT_EQ(allocations[0].m_bytes, 34U) << "20 + 2 * 5 + 4";
    EXPECT_EQ(allocations[0].m_flags, kBlockFlags);

    const osDragRecordS drag = osLastDrag();
    EXPECT_EQ(drag.m_polls, 3) << "down, up, down: the third poll drops";
    // One less than the polls: the poll that drops is not followed by feedback.
    EXPECT_EQ(drag.m_feedbacks, 2);
    const std::vector<unsigned char>& block = drag.m_dropped;
    ASSERT_EQ(block.size(), 34U) << "the receiver's copy";
    EXPECT_EQ(readUInt32(block, 0), 20U) << "offset of the file list";
    EXPECT_EQ(readUInt32(block, 4), 0U);
    EXPECT_EQ(readUInt32(block, 8), 0U);
    EXPECT_EQ(readUInt32(block, 12), 0U);
    EXPECT_EQ(readUInt32(block, 16), 1U) << "wide characters";
    // Filled with question marks, so that the two null units at the end must come from the block.
    // Seven units are the 14 bytes after the header.
    std::u16string name(7, u'?');
    std::memcpy(name.data(), block.data() + 20, 14);
    // The length is given because the text contains nulls; without it the string would end at the
    // first one and have five units.
    EXPECT_EQ(name, std::u16string(u"a.prt\0\0", 7)) << "the name, its end and the list's end";
}

TEST_F(dragFixture, theAnswerFollowsTheDropAndItsEffect) {
    struct caseS {
        const char* label;
        std::vector<osDragPollS> polls;
        uint32_t effect;
        int answer;
    };
    // Move alone answers 0 although the drop took place, while copy together with move answers 1.
    // In the last row the button is seen down once, so the count stays at 1 and nothing is
    // dropped.
    const caseS cases[] = {
        {"move within the copy allowed is none", {down(), down()}, kOsDropEffectMove, 0},
        {"copy", {down(), down()}, kOsDropEffectCopy | kOsDropEffectMove, 1},
        {"escape", {up(), {true, 0}}, kOsDropEffectCopy, 0},
        {"right button", {down(), {false, kOsKeyRightButton}}, kOsDropEffectCopy, 0},
        {"released before the second poll, never down again",
         {down(), up(), up()},
         kOsDropEffectCopy,
         0},
    };
    for (const caseS& c : cases) {
        osScriptDrag(c.polls, c.effect);
        EXPECT_EQ(drag_file_out(mzComStringC(u"b.prt")), c.answer) << c.label;
    }
}

TEST_F(dragFixture, theDropSourceDropsOnTheSecondPollWithTheButtonDown) {
    DropSource* source = DropSource::create();
    EXPECT_EQ(source->QueryContinueDrag(false, kOsKeyLeftButton), kOsOk);
    EXPECT_EQ(source->QueryContinueDrag(false, 0), kOsOk) << "up: the drag goes on";
    // The count was 1 and the poll with the button up did not reset it, so this second press
    // drops.
    EXPECT_EQ(source->QueryContinueDrag(false, kOsKeyLeftButton), kOsDragDropDrop);
    EXPECT_EQ(source->QueryContinueDrag(false, kOsKeyLeftButton), kOsOk) << "counted from 0";
    EXPECT_EQ(source->QueryContinueDrag(true, 0), kOsDragDropCancel);
    // The left button is down too and would count towards a drop, but the right button takes
    // precedence.
    EXPECT_EQ(source->QueryContinueDrag(false, kOsKeyLeftButton | kOsKeyRightButton),
              kOsDragDropCancel);
    EXPECT_EQ(source->GiveFeedback(kOsDropEffectCopy), kOsDragDropUseDefaultCursors);
    source->Release();
}

TEST_F(dragFixture, theDataObjectHandsOutCopiesOfItsBlockInTheFileDropFormatOnly) {
    osFormatEtcS fileDrop;
    fileDrop.m_format = kOsClipboardHDrop;
    DataObject* data = DataObject::create({fileDrop});
    const osGlobalHandle block = osGlobalAlloc(kBlockFlags, 8);
    std::memcpy(osGlobalLock(block), "kivo-cat", 8);
    (void)osGlobalUnlock(block);
    // The data object owns the block from here on and frees it with its last release. The test
    // must not free it, and the fixture's count would show a block left over.
    data->set_hglobal(block);

    osStgMediumS medium;
    ASSERT_EQ(data->GetData(&fileDrop, &medium), kOsOk);
    EXPECT_NE(medium.m_global, block) << "a copy for the receiver";
    // With no release object in the medium, the receiver frees the copy itself, which the release
    // call below does.
    EXPECT_EQ(medium.m_releaseObject, nullptr);
    EXPECT_EQ(std::memcmp(osGlobalLock(medium.m_global), "kivo-cat", 8), 0);
    (void)osGlobalUnlock(medium.m_global);
    osReleaseStgMedium(&medium);

    // Each of the two variants changes one field of the accepted format, so the two error codes
    // can be told apart: a wrong format here, a wrong medium below.
    osFormatEtcS text = fileDrop;
    text.m_format = 1;
    osFormatEtcS stream = fileDrop;
    stream.m_tymed = 4;
    EXPECT_EQ(data->GetData(&text, &medium), kOsDvFormatEtc);
    EXPECT_EQ(data->GetData(&stream, &medium), kOsDvTymed);
    EXPECT_EQ(data->QueryGetData(&fileDrop), kOsOk);
    EXPECT_EQ(data->QueryGetData(&text), kOsNotImpl);
    EXPECT_EQ(data->SetData(&fileDrop, &medium, true), kOsNotImpl);

    // A non-null dummy, so the null checked after the refused direction must have been written by
    // the call.
    osIEnumFormatEtc* formats = reinterpret_cast<osIEnumFormatEtc*>(1);
    EXPECT_EQ(data->EnumFormatEtc(2, &formats), kOsNotImpl);
    EXPECT_EQ(formats, nullptr);
    EXPECT_EQ(data->EnumFormatEtc(kOsDataDirGet, nullptr), kOsPointer);
    ASSERT_EQ(data->EnumFormatEtc(kOsDataDirGet, &formats), kOsOk);
    osFormatEtcS got;
    EXPECT_EQ(formats->Next(1, &got, nullptr), kOsOk);
    EXPECT_EQ(got.m_format, kOsClipboardHDrop);
    formats->Release();
    data->Release(); // frees the block
}

TEST_F(dragFixture, theEnumeratorWalksSkipsToTheEndAndClonesItsPosition) {
    EnumFORMATETC* formats = EnumFORMATETC::create();
    std::vector<osFormatEtcS> list(3);
    for (uint16_t i = 0; i < 3; ++i) {
        list[i].m_format = static_cast<uint16_t>(100 + i);
    }
    // Two formats come from the list and the third from add, so the order is 100, 101, 102.
    formats->init(std::vector<osFormatEtcS>{list[0], list[1]});
    formats->add(list[2]);

    osFormatEtcS out[4];
    uint32_t fetched = 9;
    // The count may be left out when one element is asked for. This refused call does not move the
    // position: the next one still starts at 100.
    EXPECT_EQ(formats->Next(2, out, nullptr), kOsFalse) << "several need a fetched count";
    EXPECT_EQ(formats->Next(2, out, &fetched), kOsOk);
    EXPECT_EQ(fetched, 2U);
    EXPECT_EQ(out[1].m_format, 101);
    // A partial answer still delivers its element: kOsFalse, with a count of 1 and 102 in the
    // first place.
    EXPECT_EQ(formats->Next(2, out, &fetched), kOsFalse) << "only one was left";
    EXPECT_EQ(fetched, 1U);
    EXPECT_EQ(out[0].m_format, 102);
    EXPECT_EQ(formats->Next(1, out, &fetched), kOsFalse) << "at the end";
    EXPECT_EQ(fetched, 0U);

    EXPECT_EQ(formats->Reset(), kOsOk);
    EXPECT_EQ(formats->Skip(1), kOsOk);
    // From position 1 to 3, which equals the number of formats and is still a success. One step
    // further fails.
    EXPECT_EQ(formats->Skip(2), kOsOk) << "exactly to the end";
    EXPECT_EQ(formats->Skip(1), kOsFalse) << "beyond the end";
    EXPECT_EQ(formats->Reset(), kOsOk);
    EXPECT_EQ(formats->Skip(4), kOsFalse);
    // The skip by 4 was refused as a whole. Had it moved to the end, this step would fail; instead
    // the position is now 1, which the clone takes over.
    EXPECT_EQ(formats->Skip(1), kOsOk) << "the failed skip left the position";

    osIEnumFormatEtc* clone = nullptr;
    EXPECT_EQ(formats->Clone(nullptr), kOsPointer);
    ASSERT_EQ(formats->Clone(&clone), kOsOk);
    // Released before the clone is read, so the clone cannot depend on the original's list.
    formats->Release();
    EXPECT_EQ(clone->Next(1, out, nullptr), kOsOk) << "the clone has its own copy";
    EXPECT_EQ(out[0].m_format, 101) << "from the same position";
    clone->Release();

    EnumFORMATETC* byPointers = EnumFORMATETC::create();
    byPointers->init(std::vector<const osFormatEtcS*>{&list[2]});
    // Changed after init, so reading 102 and not 7 shows that the element was copied and not just
    // its pointer.
    list[2].m_format = 7; // the enumerator holds a copy
    EXPECT_EQ(byPointers->Next(1, out, nullptr), kOsOk);
    EXPECT_EQ(out[0].m_format, 102);
    byPointers->Release();
}

TEST(dragDropHandlerC, stepsFromStartToOutsideThenFollowTheCursorEdgesIncluded) {
    osResetWindows();
    // Placed at 100, 100 with a size of 50 by 40, so the far edges are at x 150 and y 140. Both
    // still count as inside; 151 and 141 are outside.
    const osWindowHandle window =
        osCreateWindowEx(0, u"NXWindow", u"", kOsWindowVisible, 100, 100, 50, 40, 0);
    struct caseS {
        int32_t x;
        int32_t y;
        dragDropHandlerC::stateE state;
    };
    const caseS cases[] = {
        {0, 0, dragDropHandlerC::CursorOutside},     {100, 100, dragDropHandlerC::CursorInside},
        {150, 140, dragDropHandlerC::CursorInside},  {151, 140, dragDropHandlerC::CursorOutside},
        {120, 141, dragDropHandlerC::CursorOutside}, {120, 120, dragDropHandlerC::CursorInside},
    };
    // The cursor is already over the window, yet the first step answers outside: that step leaves
    // the start state without looking at the position.
    ASSERT_TRUE(osSetCursorPos(120, 120));
    dragDropHandlerC handler(window);
    bool done = false;
    EXPECT_EQ(handler.step(done), dragDropHandlerC::CursorOutside) << "a new handler answers 1";
    for (const caseS& c : cases) {
        ASSERT_TRUE(osSetCursorPos(c.x, c.y));
        EXPECT_EQ(handler.step(done), c.state) << c.x << "," << c.y;
    }
    EXPECT_FALSE(done) << "never changed";
    osResetWindows();
}

} // namespace
