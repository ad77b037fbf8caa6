// Tests of the drag-and-drop forms: atoms and clipboard formats by name ignoring case, window
// properties, drop-target registration with its refusals and references, the medium release
// rules, global blocks, and the scripted drag loop (a script that runs out cancels).

#include "os/osDragDrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A counted object that lives in the test's scope.
class countedTargetC final : public osIDropTarget {
public:
    osHResult QueryInterface(const osGuidS&, void** out) override {
        *out = nullptr;
        return kOsNoInterface;
    }
    uint32_t AddRef() override { return ++m_count; }
    uint32_t Release() override { return --m_count; }
    osHResult DragEnter(osIDataObject*, uint32_t, osPointS, uint32_t*) override { return kOsOk; }
    osHResult DragOver(uint32_t, osPointS, uint32_t*) override { return kOsOk; }
    osHResult DragLeave() override { return kOsOk; }
    osHResult Drop(osIDataObject*, uint32_t, osPointS, uint32_t*) override { return kOsOk; }

    // Begins with the test's own reference. Release only counts down and deletes nothing, so the
    // tests can read the count after a revoke or a medium release.
    uint32_t m_count = 1;
};

// Answers the scripted key states: the left button drops at the first poll it is down.
class pollRecorderC final : public osIDropSource {
public:
    osHResult QueryInterface(const osGuidS&, void** out) override {
        *out = nullptr;
        return kOsNoInterface;
    }
    // Fixed answers, since the source lives on the test's stack and no test looks at its
    // references.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    osHResult QueryContinueDrag(bool escape, uint32_t keyState) override {
        // Recorded before the decision, so a poll that cancels or drops is counted too.
        m_polls.push_back(keyState);
        // Escape is looked at first and wins even when the left button is down in the same poll.
        if (escape) {
            return kOsDragDropCancel;
        }
        return (keyState & kOsKeyLeftButton) != 0 ? kOsDragDropDrop : kOsOk;
    }
    osHResult GiveFeedback(uint32_t) override { return kOsDragDropUseDefaultCursors; }

    std::vector<uint32_t> m_polls;
};

TEST(osDragDrop, atomsAndFormatsAreFoundByNameIgnoringCase) {
    // Has to come before the add, as the name must still be unknown for the 0 answer.
    EXPECT_EQ(osGlobalFindAtom(u"osDragDropTestAtom"), 0);
    const uint16_t atom = osGlobalAddAtom(u"osDragDropTestAtom");
    // Named atoms and registered formats share the range from 0xC000 upwards; 0 is left to mean
    // failure.
    EXPECT_GE(atom, 0xC000);
    EXPECT_EQ(osGlobalFindAtom(u"OSDRAGDROPTESTATOM"), atom);
    EXPECT_EQ(osGlobalAddAtom(u""), 0);

    const uint32_t format = osRegisterClipboardFormat(u"KivoTestFormat");
    EXPECT_GE(format, 0xC000U);
    EXPECT_EQ(osRegisterClipboardFormat(u"kivotestformat"), format);
    EXPECT_NE(osRegisterClipboardFormat(u"KivoTestFormat2"), format);
    EXPECT_EQ(osRegisterClipboardFormat(u""), 0U);
}

TEST(osDragDrop, aWindowHoldsOneDropTargetUnderItsPropertyWithAReference) {
    // Starts from an empty window list, and the reset at the end leaves none behind for later
    // tests.
    osResetWindows();
    const osWindowHandle window = osCreateWindowEx(0, u"test", u"", 0, 0, 0, 1, 1, 0);
    countedTargetC target;
    countedTargetC other;
    EXPECT_EQ(osRegisterDragDrop(999, &target), kOsDragDropInvalidWindow);
    EXPECT_EQ(osRegisterDragDrop(window, nullptr), kOsInvalidArg);
    EXPECT_EQ(osRevokeDragDrop(window), kOsDragDropNotRegistered);
    ASSERT_EQ(osRegisterDragDrop(window, &target), kOsOk);
    EXPECT_EQ(target.m_count, 2U);
    // A refused registration takes no reference, so other stays at 1 and target remains the
    // registered one.
    EXPECT_EQ(osRegisterDragDrop(window, &other), kOsDragDropAlreadyRegistered);
    EXPECT_EQ(other.m_count, 1U);
    const uint16_t atom = osGlobalFindAtom(kOsDropTargetProperty);
    // The property holds the pointer as osIUnknown, so the expected value is cast to that base
    // before comparing.
    EXPECT_EQ(osGetProp(window, atom), static_cast<osIUnknown*>(&target));
    EXPECT_EQ(osRegisteredDropTarget(window), &target);

    EXPECT_EQ(osRevokeDragDrop(window), kOsOk);
    EXPECT_EQ(target.m_count, 1U);
    EXPECT_EQ(osGetProp(window, atom), nullptr);
    EXPECT_EQ(osRegisteredDropTarget(window), nullptr);
    osResetWindows();
}

TEST(osDragDrop, aMediumWithAReleaseObjectReleasesOnlyThatObject) {
    // Taken as a baseline, because blocks from elsewhere may be alive; only the difference matters
    // at the end.
    const int32_t live = osLiveGlobalBlocks();
    countedTargetC owner;
    const osGlobalHandle kept = osGlobalAlloc(0, 4);
    osStgMediumS medium{kOsTymedHGlobal, kept, &owner};
    // This is the reference the medium owns. Releasing the medium gives it up, taking the count
    // from 2 back to 1.
    owner.AddRef();
    osReleaseStgMedium(&medium);
    EXPECT_EQ(owner.m_count, 1U);
    EXPECT_EQ(osGlobalSize(kept), 4U) << "the block is the release object's";
    EXPECT_EQ(medium.m_global, 0U) << "the medium is emptied";

    // The same block again, now without a release object, so the medium itself owns it and the
    // release frees it.
    osStgMediumS plain{kOsTymedHGlobal, kept, nullptr};
    osReleaseStgMedium(&plain);
    EXPECT_EQ(osGlobalSize(kept), 0U) << "freed";
    // osGlobalFree answers 0 on success and hands the handle back on failure, hence the equality
    // with kept here.
    EXPECT_EQ(osGlobalFree(kept), kept) << "unknown now";
    EXPECT_EQ(osLiveGlobalBlocks(), live);
}

TEST(osDragDrop, globalBlocksAreZeroFilledAndCountTheirLocks) {
    const osGlobalHandle block = osGlobalAlloc(kOsGlobalMoveable, 3);
    auto* bytes = static_cast<unsigned char*>(osGlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    // The bytes are promoted to int before adding, so the sum cannot wrap and is 0 only if all
    // three are 0.
    EXPECT_EQ(bytes[0] + bytes[1] + bytes[2], 0);
    EXPECT_NE(osGlobalLock(block), nullptr);
    EXPECT_EQ(osGlobalLockCount(block), 2);
    // The answer tells whether locks remain: 2 to 1 gives true, 1 to 0 gives false, and a further
    // unlock stays false.
    EXPECT_TRUE(osGlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(osGlobalUnlock(block));
    EXPECT_FALSE(osGlobalUnlock(block)) << "not locked";
    EXPECT_EQ(osGlobalFree(block), 0U);
    EXPECT_EQ(osGlobalAlloc(0, 0), 0U);
}

TEST(osDragDrop, theDragLoopPollsTheScriptAndCancelsWhenItRunsOut) {
    pollRecorderC source;
    // It is not an osIDataObject; the casts below only supply a non-null pointer that must not be
    // called through. A script that reaches a drop would need a real data object.
    countedTargetC notData; // no data object is fetched when nothing drops
    // Starts at a value of its own so that the check for no effect shows the cancelled drag wrote
    // it.
    uint32_t effect = 7;
    // Neither step has escape or the button, so both polls answer kOsOk and are followed by
    // feedback, giving two of each before the script ends.
    osScriptDrag({{false, 0}, {false, 0}}, kOsDropEffectCopy);
    EXPECT_EQ(osDoDragDrop(reinterpret_cast<osIDataObject*>(&notData), &source, kOsDropEffectCopy,
                           &effect),
              kOsDragDropCancel);
    EXPECT_EQ(effect, kOsDropEffectNone);
    EXPECT_EQ(source.m_polls.size(), 2U);
    EXPECT_EQ(osLastDrag().m_feedbacks, 2);

    // Escape in the first step cancels at once; the second step, which would have dropped, is not
    // polled.
    osScriptDrag({{true, 0}, {false, kOsKeyLeftButton}}, kOsDropEffectCopy);
    EXPECT_EQ(osDoDragDrop(reinterpret_cast<osIDataObject*>(&notData), &source, kOsDropEffectCopy,
                           &effect),
              kOsDragDropCancel);
    // Counted for this drag alone, whereas source.m_polls still holds the two polls of the first
    // drag.
    EXPECT_EQ(osLastDrag().m_polls, 1) << "the cancel ends the loop";
    // An empty script replaces the one with an unused step, so that step cannot reach a later
    // drag.
    osScriptDrag({}, kOsDropEffectCopy);
}

} // namespace
