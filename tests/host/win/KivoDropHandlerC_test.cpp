// Tests of the drop target of a window: formats registered by name (case-sensitively), the
// previous target taken off and put back, drags in no registered format passed on to it only,
// and drops that hand the data to the handler and release the medium as its rules say.

#include "host/win/KivoDropHandlerC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "os/osDragDrop.h"

namespace {

using KivoCadWin::KivoDropHandlerC;

// A counted object of the test that records which of its operations were called.
template <class I> class recordingT : public I {
public:
    osHResult QueryInterface(const osGuidS& iid, void** out) override {
        // Only IUnknown and the one interface given to the constructor are answered; any other
        // request gets a null pointer and no reference.
        if (iid != kOsIidIUnknown && iid != m_iid) {
            *out = nullptr;
            return kOsNoInterface;
        }
        // The pointer handed out carries a reference that the caller has to release.
        AddRef();
        *out = static_cast<I*>(this);
        return kOsOk;
    }
    uint32_t AddRef() override { return ++m_count; }
    // Reaching zero deletes nothing, so a test can still read the count after the code under test
    // has let go.
    uint32_t Release() override { return --m_count; } // lives in the test's scope
    uint32_t count() const { return m_count; }

    std::vector<std::string> m_calls;

protected:
    explicit recordingT(const osGuidS& iid) : m_iid(iid) {}
    virtual ~recordingT() = default;

private:
    osGuidS m_iid;
    // The one reference stands for the test itself. A count back at 1 therefore means that
    // everyone else returned what they took.
    uint32_t m_count = 1;
};

// Records each drag call by name and accepts it with kOsOk, so a test can tell a drag passed on to
// it from one the handler dealt with.
class previousTargetC final : public recordingT<osIDropTarget> {
public:
    previousTargetC() : recordingT(kOsIidIDropTarget) {}
    osHResult DragEnter(osIDataObject*, uint32_t, osPointS, uint32_t*) override {
        m_calls.push_back("DragEnter");
        return kOsOk;
    }
    osHResult DragOver(uint32_t, osPointS, uint32_t*) override {
        m_calls.push_back("DragOver");
        return kOsOk;
    }
    osHResult DragLeave() override {
        m_calls.push_back("DragLeave");
        return kOsOk;
    }
    osHResult Drop(osIDataObject*, uint32_t, osPointS, uint32_t*) override {
        m_calls.push_back("Drop");
        return kOsOk;
    }
};

// Offers the formats of the given names; GetData hands out a new block holding text, owned by
// the receiver unless a release object is given.
class offeredDataC final : public recordingT<osIDataObject> {
public:
    offeredDataC(std::vector<std::u16string> names, std::string text)
        : recordingT(kOsIidIDataObject), m_text(std::move(text)) {
        for (const std::u16string& name : names) {
            // Registering a name yields the number that QueryGetData compares, so offering a
            // format here and registering it with the handler meet through the name alone.
            m_formats.push_back(static_cast<uint16_t>(osRegisterClipboardFormat(name)));
        }
    }

    osHResult GetData(const osFormatEtcS* format, osStgMediumS* medium) override {
        // Recorded before the format check, so a refused request shows up as well.
        m_calls.push_back("GetData");
        if (QueryGetData(format) != kOsOk) {
            return kOsDvFormatEtc;
        }
        // One byte more than the text, for the terminator: "part-7" takes 7 bytes. The recording
        // handler reads the block as a C string and relies on it.
        const osGlobalHandle block = osGlobalAlloc(kOsGlobalMoveable, m_text.size() + 1);
        std::memcpy(osGlobalLock(block), m_text.c_str(), m_text.size() + 1);
        (void)osGlobalUnlock(block);
        *medium = osStgMediumS{kOsTymedHGlobal, block, m_releaseObject};
        // Kept so that a test can examine the block after the drop, when the medium itself is
        // gone.
        m_handedOut = block;
        return kOsOk;
    }
    osHResult GetDataHere(const osFormatEtcS*, osStgMediumS*) override { return kOsNotImpl; }
    // Compares the format number only, not the medium or aspect asked for. It is not recorded, so
    // an empty m_calls means that no data was fetched, not that no question was asked.
    osHResult QueryGetData(const osFormatEtcS* format) override {
        for (uint16_t offered : m_formats) {
            if (format->m_format == offered) {
                return kOsOk;
            }
        }
        return kOsFalse;
    }
    osHResult GetCanonicalFormatEtc(const osFormatEtcS*, osFormatEtcS*) override {
        return kOsNotImpl;
    }
    osHResult SetData(const osFormatEtcS*, osStgMediumS*, bool) override { return kOsNotImpl; }
    osHResult EnumFormatEtc(uint32_t, osIEnumFormatEtc**) override { return kOsNotImpl; }
    osHResult DAdvise(const osFormatEtcS*, uint32_t, osIUnknown*, uint32_t*) override {
        return kOsNotImpl;
    }
    osHResult DUnadvise(uint32_t) override { return kOsNotImpl; }
    osHResult EnumDAdvise(osIUnknown**) override { return kOsNotImpl; }

    // Not counted here: a test that sets it must first add the reference which the medium passes
    // to the receiver.
    osIUnknown* m_releaseObject = nullptr;
    osGlobalHandle m_handedOut = 0;

private:
    std::vector<uint16_t> m_formats;
    std::string m_text;
};

class recordingHandlerC final : public KivoDropHandlerC {
public:
    using KivoDropHandlerC::KivoDropHandlerC;
    // Keeps "name=text" for each drop and answers m_answer, with which a test chooses between an
    // accepted and a refused drop.
    bool onDrop(const mzComStringC& formatName, const void* data) override {
        m_drops.push_back(formatName.toUtf8() + "=" +
                          (data != nullptr ? static_cast<const char*>(data) : "(null)"));
        return m_answer;
    }
    std::vector<std::string> m_drops;
    bool m_answer = true;
};

class dropFixture : public ::testing::Test {
protected:
    // The window table is shared by the process, so it is emptied before and after each test to
    // keep windows and drop targets from carrying over.
    dropFixture() {
        osResetWindows();
        m_window = osCreateWindowEx(0, u"NXGraphics", u"", kOsWindowVisible, 0, 0, 800, 600, 0);
    }
    ~dropFixture() override { osResetWindows(); }

    // Looked up on each call and not stored, because enabling and disabling the handler change
    // which target the window has.
    osIDropTarget* target() const { return osRegisteredDropTarget(m_window); }

    // A whole drag of data over the window: enter, over, then drop.
    osHResult dragAndDrop(osIDataObject* data) const {
        // In and out value: it starts with the effects the source allows, and each call may narrow
        // it for the next one.
        uint32_t effect = kOsDropEffectCopy | kOsDropEffectMove;
        (void)target()->DragEnter(data, kOsKeyLeftButton, {5, 5}, &effect);
        (void)target()->DragOver(kOsKeyLeftButton, {6, 6}, &effect);
        // Only the answer to the drop is returned; those to enter and over are ignored, so the
        // drop is sent even after a refused enter.
        return target()->Drop(data, 0, {6, 6}, &effect);
    }

    osWindowHandle m_window = 0;
};

TEST_F(dropFixture, aFormatNameRegistersOnceAndNamesDifferingInCaseAreTwoFormats) {
    recordingHandlerC handler(m_window);
    EXPECT_TRUE(handler.registerFormatHandler(mzComStringC(u"KivoPart")));
    EXPECT_FALSE(handler.registerFormatHandler(mzComStringC(u"KivoPart"))) << "the same name";
    EXPECT_TRUE(handler.registerFormatHandler(mzComStringC(u"kivopart"))) << "another case";
    // Unregistering one spelling must leave the name free again, which the last registration
    // checks.
    EXPECT_TRUE(handler.unregisterFormatHandler(mzComStringC(u"KivoPart")));
    EXPECT_FALSE(handler.unregisterFormatHandler(mzComStringC(u"KivoPart"))) << "gone";
    EXPECT_TRUE(handler.registerFormatHandler(mzComStringC(u"KivoPart"))) << "again after";
}

TEST_F(dropFixture, aDragInNoRegisteredFormatReachesOnlyThePreviousTarget) {
    previousTargetC previous;
    ASSERT_EQ(osRegisterDragDrop(m_window, &previous), kOsOk);
    {
        // The inner block ends the handler's life before the reference count is checked, so a
        // reference kept until its destructor would not be counted as missing.
        recordingHandlerC handler(m_window);
        ASSERT_TRUE(handler.registerFormatHandler(mzComStringC(u"KivoPart")));
        ASSERT_TRUE(handler.enable());
        ASSERT_NE(target(), &previous) << "the handler's target replaced the previous one";

        // Offers a format the handler does not know, so the whole drag has to go to the previous
        // target.
        offeredDataC other({u"FileNameW"}, "c:\\a.prt");
        EXPECT_EQ(dragAndDrop(&other), kOsOk) << "the previous target's answer";
        EXPECT_EQ(previous.m_calls, (std::vector<std::string>{"DragEnter", "DragOver", "Drop"}));
        EXPECT_TRUE(handler.m_drops.empty());
        EXPECT_TRUE(other.m_calls.empty()) << "the handler fetched no data";

        offeredDataC part({u"KivoPart"}, "part-42");
        EXPECT_EQ(dragAndDrop(&part), kOsOk);
        EXPECT_EQ(handler.m_drops, std::vector<std::string>{"KivoPart=part-42"});
        // The three calls are those of the first drag; the second one added none.
        EXPECT_EQ(previous.m_calls.size(), 3U) << "an accepted drag is not passed on";

        ASSERT_TRUE(handler.disable());
        EXPECT_EQ(target(), &previous) << "the previous target is back on the window";
        EXPECT_TRUE(handler.disable()) << "disabled twice";
    }
    EXPECT_EQ(target(), &previous);
    // Revoking drops the reference that the window's registration holds, so it has to come before
    // the count is compared with 1.
    EXPECT_EQ(osRevokeDragDrop(m_window), kOsOk);
    EXPECT_EQ(previous.count(), 1U) << "every reference taken on it was given back";
}

TEST_F(dropFixture, withoutPreviousTargetAnUnacceptedDragIsRefusedAndTheDestructorDisables) {
    {
        recordingHandlerC handler(m_window);
        ASSERT_TRUE(handler.registerFormatHandler(mzComStringC(u"KivoPart")));
        ASSERT_TRUE(handler.enable());
        // Enabling again has to succeed without harm to the first registration; the check after
        // the block shows that a single destructor still clears the window.
        ASSERT_TRUE(handler.enable()) << "enabled twice";
        offeredDataC other({u"FileNameW"}, "x");
        uint32_t effect = kOsDropEffectNone;
        EXPECT_EQ(target()->DragEnter(&other, 0, {}, &effect), kOsFalse);
        EXPECT_EQ(target()->DragLeave(), kOsFalse);
        EXPECT_EQ(target()->Drop(&other, 0, {}, &effect), kOsFalse);
    }
    // The block ended without a call of disable(), so only the destructor can have removed the
    // target.
    EXPECT_EQ(target(), nullptr) << "the destructor took the target off";
}

TEST_F(dropFixture, aDropHandsTheLockedDataOverAndReleasesTheMedium) {
    recordingHandlerC handler(m_window);
    ASSERT_TRUE(handler.registerFormatHandler(mzComStringC(u"KivoPart")));
    ASSERT_TRUE(handler.enable());
    // A baseline and not zero, so that blocks alive for other reasons do not disturb the
    // comparison.
    const int32_t blocks = osLiveGlobalBlocks();

    offeredDataC part({u"KivoPart"}, "part-7");
    // The refusal comes first to show that the medium is released whatever the handler answers.
    handler.m_answer = false;
    EXPECT_EQ(dragAndDrop(&part), kOsFalse) << "the handler's refusal";
    EXPECT_EQ(handler.m_drops, std::vector<std::string>{"KivoPart=part-7"});
    EXPECT_EQ(osLiveGlobalBlocks(), blocks) << "the receiver freed the block it was given";

    previousTargetC releaseObject; // any counted object
    // Raises the count from 1 to 2; releasing the medium once brings it back to 1.
    releaseObject.AddRef();        // the reference the medium hands over
    offeredDataC owned({u"KivoPart"}, "part-8");
    owned.m_releaseObject = &releaseObject;
    handler.m_answer = true;
    EXPECT_EQ(dragAndDrop(&owned), kOsOk);
    EXPECT_EQ(releaseObject.count(), 1U) << "the release object was released";
    // "part-8" and its terminator make 7 bytes. With a release object the receiver must not free
    // the block, so its size can still be read and the test frees it itself.
    EXPECT_EQ(osGlobalSize(owned.m_handedOut), 7U) << "its memory is the release object's";
    EXPECT_EQ(osGlobalLockCount(owned.m_handedOut), 0) << "but unlocked";
    (void)osGlobalFree(owned.m_handedOut);

    // Starts at 0, so the copy effect seen afterwards was written by DragEnter.
    uint32_t effect = 0;
    EXPECT_EQ(target()->DragEnter(&owned, 0, {}, &effect), kOsOk);
    EXPECT_EQ(effect, kOsDropEffectCopy);
    EXPECT_EQ(target()->DragLeave(), kOsOk) << "a leave ends the accepted drag";
    // The same data was accepted a moment ago; the refusal shows that the leave cleared the state
    // a drop depends on.
    EXPECT_EQ(target()->Drop(&owned, 0, {}, &effect), kOsFalse) << "no drag in progress";
}

} // namespace
