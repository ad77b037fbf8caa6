// The remote CAD connection against the catalogue's "qtrtools.remotecadconn": the set-up's
// properties, registration, the owner's handlers and counts, the waiting loop (deliveries made
// by the catalogue while the engine runs incoming calls), and the data manager's exports.

#include "link/ledgerion.h"
#include "link/remoteCadConnectionCallbackC.h"

#include "os/osThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocat/Driver.h"
#include "kivocat/Journal.h"
#include "kivocat/ScriptObject.h"
#include "linkFixture.h"
#include "testSupport.h"

namespace linkTest {
namespace {

using KivoCadXchg::remoteCadConnectionCallbackC;

// A callback that records the items delivered to it.
class recordingTargetC : public remoteCadConnectionCallbackC {
public:
    // The 7 differs from the 0 that the owner's handler returns once it has no callback, so the
    // two outcomes can be told apart.
    int32_t insertHandler(mzIDispatchC) override {
        ++m_inserts;
        return 7;
    }
    int32_t m_inserts = 0;
};

// Wraps the object as an mzIUnknown value, the form in which the catalogue driver is given a
// connection.
kivocat::variantC valueOf(const mzIDispatchC& object) {
    return kivocat::variantC(static_cast<mzIUnknown*>(object.get()));
}

std::string textOf(const mzComVariantC& value) {
    return value.valueText().toUtf8();
}

// Deliveries the catalogue makes while the engine runs the waiting thread's incoming calls.
struct deliveryS {
    mzIDispatchC m_connection;
    std::vector<std::string> m_kinds; // "insert" or "cancel", in order
};

// Has the plain function form that enginePost takes, so its data comes through context. That must
// point to a deliveryS which still exists when the engine gets round to the call.
void deliver(void* context) {
    auto* delivery = static_cast<deliveryS*>(context);
    // One item serves the whole run, so a cancel that follows an insert concerns the same item.
    const kivocat::objectRefC item = kivocat::driver::makeRemoteItem();
    // Any kind other than "insert" is delivered as a cancel.
    for (const std::string& kind : delivery->m_kinds) {
        const kivocat::variantC connection = valueOf(delivery->m_connection);
        (void)(kind == "insert"
                   ? kivocat::driver::remoteInsert(connection, kivocat::variantC(item))
                   : kivocat::driver::remoteCancel(connection, kivocat::variantC(item)));
    }
}

using remoteConnection = linkFixtureC;

TEST_F(remoteConnection, setUpSetsItsPropertiesAndRegisters) {
    recordingTargetC target;
    // The empty first argument is the CAD name. The set-up leaves that property alone instead of
    // writing an empty text, and still succeeds.
    ASSERT_TRUE(target.initCadConnection(mzComStringC(), mzComStringC(u"NX part"),
                                         mzComStringC(u"STEP"), mzComStringC(u"AP214"), 0));
    const mzIDispatchC connection = target.connection();
    ASSERT_TRUE(connection.isValid());
    EXPECT_TRUE(connection.getProperty(mzComStringC(u"CadName")).isEmpty()) << "empty: not set";
    EXPECT_EQ(textOf(connection.getProperty(mzComStringC(u"CadDesc"))), "NX part");
    // The set-up gives the catalogue these names, by which it calls the owner when an item is
    // delivered or cancelled.
    EXPECT_EQ(textOf(connection.getProperty(mzComStringC(u"insertHandler"))), "InsertHandler");
    EXPECT_EQ(textOf(connection.getProperty(mzComStringC(u"cancelHandler"))), "CancelHandler");
    EXPECT_EQ(target.getOutFormat().toUtf8(), "STEP");
    EXPECT_EQ(target.getOutVersion().toUtf8(), "AP214");
    // The catalogue delivers through the owner: the callback gets the item, the owner counts.
    const kivocat::objectRefC item = kivocat::driver::makeRemoteItem();
    // The delivery passes through the owner to the callback, so one insert must show up both in
    // the target's m_inserts and in the owner's insertCount.
    const kivocat::testctl::callResultS inserted =
        kivocat::driver::remoteInsert(valueOf(connection), kivocat::variantC(item));
    EXPECT_EQ(inserted.status, 0U);
    EXPECT_EQ(target.m_inserts, 1);
    ASSERT_TRUE(target.owner());
    EXPECT_EQ(target.owner()->insertCount(), 1);
    // After the end the owner the catalogue still holds reaches no callback.
    const ProxyPtrT<KivoCadXchg::ownerTargetC> owner = target.owner();
    // The owner was copied into a local pointer first, because it has to be called once more after
    // the connection has ended.
    EXPECT_TRUE(target.terminateCadConnection());
    EXPECT_FALSE(target.connection().isValid());
    // The owner answers 0 instead of the callback's 7, and the target's count stays at 1.
    EXPECT_EQ(owner->insertHandler(mzIDispatchC()), 0);
    EXPECT_EQ(target.m_inserts, 1);
}

// The server stops while a connection is held: the callback lets go of the connection and of
// its owner, calls nothing in the catalogue, and the owner the catalogue still holds reaches
// no callback.
TEST_F(remoteConnection, aServerStopWhileConnectedLetsTheConnectionGo) {
    recordingTargetC target;
    ASSERT_TRUE(target.initCadConnection(mzComStringC(u"UGNX"), mzComStringC(u"STEP"),
                                         mzComStringC(u"AP214"), 0));
    // Taken before the stop, since the callback gives up its own reference to the owner there.
    const ProxyPtrT<KivoCadXchg::ownerTargetC> owner = target.owner();
    ASSERT_TRUE(owner);
    const uint64_t mark = kivocat::journal().mark();
    // Called directly to play the server's stop notice; the engine itself keeps running until the
    // tear-down.
    EXPECT_EQ(target.serverDone(), 0U);
    EXPECT_FALSE(target.connection().isValid());
    EXPECT_EQ(target.connected(), 0);
    EXPECT_TRUE(kivocat::journal().linesSince(mark).empty()) << "no catalogue call at the stop";
    EXPECT_EQ(owner->insertHandler(mzIDispatchC()), 0);
    EXPECT_EQ(target.m_inserts, 0);
    EXPECT_TRUE(target.terminateCadConnection()) << "nothing left to end";
}

// The applications are read with the converting getter: an answer that is no array gives none
// and leaves no conversion error as the thread's last call error.
TEST_F(remoteConnection, serverApplicationsThatAreNoArrayGiveNone) {
    recordingTargetC target;
    ASSERT_TRUE(target.initCadConnection(mzComStringC(u"UGNX"), mzComStringC(u"STEP"),
                                         mzComStringC(u"AP214"), 0));
    // Makes the catalogue answer with a text where the getter expects an array.
    kivocat::testctl::answer(u"qtrtools.remotecadconn", u"GetServerApplications",
                             kivocat::variantC(u"none"));
    ASSERT_TRUE(mzIDispatchC::checkValid(target.connection())); // no last exception now
    EXPECT_EQ(target.getServerApplications().count(), 0);
    EXPECT_FALSE(mzIDispatchC::lastException().isValid()) << "no conversion error recorded";
}

TEST_F(remoteConnection, failedRegistrationFailsTheSetUp) {
    // Here the connection object can still be made and the set-up fails at Register. Further down
    // the object itself is absent, so the set-up fails one step earlier.
    kivocat::testctl::failNext(u"qtrtools.remotecadconn", u"Register",
                               kivocat::testctl::injected(u"Register"));
    recordingTargetC target;
    EXPECT_FALSE(target.initCadConnection(mzComStringC(u"UGNX"), mzComStringC(u"STEP"),
                                          mzComStringC(u"AP214"), 0));
    kivocat::testctl::absent(u"qtrtools.remotecadconn");
    // A fresh callback, so that nothing the failed registration left in the first one can affect
    // this case.
    recordingTargetC none;
    EXPECT_FALSE(none.initCadConnection(mzComStringC(u"UGNX"), mzComStringC(u"STEP"),
                                        mzComStringC(u"AP214"), 0));
    EXPECT_EQ(none.connected(), 0);
    EXPECT_TRUE(none.terminateCadConnection()) << "nothing to end";
}

TEST_F(remoteConnection, waitEndsAtOnceWithoutConnectedServers) {
    recordingTargetC first;
    recordingTargetC second;
    ASSERT_TRUE(first.initCadConnection(mzComStringC(u"UGNX"), mzComStringC(u"STEP"),
                                        mzComStringC(u"AP214"), 0));
    markLog();
    // The first target is connected but has no server, and the second was never set up. Neither
    // can deliver, so the wait returns -1, its answer for no delivery.
    EXPECT_EQ(remoteCadConnectionCallbackC::waitRemoteCadConnectionComplete({&first, &second}, 0),
              -1);
    const std::vector<std::string> lines = linesAt(5000);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "fall back no valid"), lines.end());
}

TEST_F(remoteConnection, waitFindsTheDeliveryOrEndsAfterItsTime) {
    // Reports one connected server, without which the wait would end at once and never run the
    // posted delivery.
    kivocat::testctl::answer(u"qtrtools.remotecadconn", u"ServerCount",
                             kivocat::variantC(int32_t(1)));
    recordingTargetC idle;
    recordingTargetC delivered;
    ASSERT_TRUE(idle.initCadConnection(mzComStringC(u"UGNX"), mzComStringC(u"STEP"),
                                       mzComStringC(u"AP214"), 0));
    ASSERT_TRUE(delivered.initCadConnection(mzComStringC(u"UGNX"), mzComStringC(u"STEP"),
                                            mzComStringC(u"AP214"), 0));
    struct caseS {
        const char* m_label;
        std::vector<std::string> m_kinds;
        // The expected result is a position in the list given to the wait: idle is 0 and delivered
        // is 1, while -1 means that no item arrived.
        int32_t m_index;
    };
    // In the first row the insert decides although a cancel follows it in the same pass. The
    // second row uses the same connection again, so the insert from the first row must not be
    // counted a second time.
    const caseS cases[] = {
        {"an insert and a cancel in one pass", {"insert", "cancel"}, 1},
        {"a cancel", {"cancel"}, -1},
    };
    for (const caseS& c : cases) {
        deliveryS delivery{delivered.connection(), c.m_kinds};
        // Posted to this very thread before the wait begins. The delivery runs when the wait lets
        // the engine handle incoming calls, so it falls inside the wait without a second thread.
        // The local delivery object lives until the end of the pass, after the wait has returned.
        kivoCoreTestAccess::enginePost(osCurrentThreadId(), &deliver, &delivery);
        EXPECT_EQ(remoteCadConnectionCallbackC::waitRemoteCadConnectionComplete({&idle, &delivered},
                                                                                5000),
                  c.m_index)
            << c.m_label;
    }
    markLog();
    // Nothing is posted this time, so the wait has to use up its 150 ms and then say so in the
    // trace.
    EXPECT_EQ(remoteCadConnectionCallbackC::waitRemoteCadConnectionComplete({&idle}, 150), -1);
    const std::vector<std::string> lines = linesAt(10000);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("no delivery within 150 ms") != std::string::npos;
    }));
}

using dataManager = linkFixtureC;

TEST_F(dataManager, directExportNeedsTheDeliveredFile) {
    const testSupport::tempFolderC folder;
    const mzComStringC target = mzComStringC::fromUtf8(folder.file("out.stp").string().c_str());
    // No server connected: the wait ends at once.
    EXPECT_FALSE(KivoCadXchg::exportFileFromLedgerionDirect(
        mzComStringC(u"UGNX"), mzComStringC(u"STEP"), mzComStringC(u"AP214"), target));
    // From here on the export finds a server and really waits, so the second attempt gets as far
    // as the delivery.
    kivocat::testctl::answer(u"qtrtools.remotecadconn", u"ServerCount",
                             kivocat::variantC(int32_t(1)));
    // The catalogue delivers after it was asked to activate its servers, while the export
    // waits; the item writes no file.
    static kivocat::variantC activated;
    kivocat::testctl::answerWith(
        u"qtrtools.remotecadconn", u"ActivateServerApplications", [](kivocat::callS& c) {
            // The export creates its connection internally. Keeping the object on which the
            // catalogue was asked to activate servers is how the test gets hold of it.
            activated =
                kivocat::variantC(static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(&c.self)));
            return kivocat::variantC(int32_t(1));
        });
    // Captures nothing, so that it converts to the plain function enginePost takes; the static
    // activated can be used without a capture.
    const auto insert = [](void*) {
        const kivocat::objectRefC item = kivocat::driver::makeRemoteItem();
        (void)kivocat::driver::remoteInsert(activated, kivocat::variantC(item));
    };
    // Queued before the export starts, but run during its wait. By then the activation has filled
    // activated, which the insert needs.
    kivoCoreTestAccess::enginePost(osCurrentThreadId(), insert, nullptr);
    // The item arrives and its Export is called, yet the result is false because no file appears
    // at the target path.
    EXPECT_FALSE(KivoCadXchg::exportFileFromLedgerionDirect(
        mzComStringC(u"UGNX"), mzComStringC(u"STEP"), mzComStringC(u"AP214"), target));
    const std::vector<std::string> lines = kivocat::journal().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // rfind with position 0 tests for a prefix: the line must begin with the item's label and
        // contain the call somewhere after it.
        return line.rfind("remoteitem", 0) == 0 && line.find(".Export(") != std::string::npos;
    })) << "the delivered item was exported";
    // The static outlives the test, so its reference is dropped here, before the tear-down stops
    // the engine and resets the catalogue.
    activated = kivocat::variantC();
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.stp")));
}

TEST_F(dataManager, raisingBringsTheMainWindowToTheFront) {
    kivocat::journal().clear();
    EXPECT_TRUE(KivoCadXchg::raiseLedgerion());
    const std::vector<std::string> lines = kivocat::journal().lines();
    // Label and member must be found in the same line; a raise on some other object would not
    // satisfy the check.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("ledgerionwindow", 0) == 0 &&
               line.find(".RaiseWindow()") != std::string::npos;
    })) << "raised, not lowered";
    EXPECT_TRUE(KivoCadXchg::lowerLedgerion());
    // With the application object absent, raising, lowering and fetching must each report failure.
    kivocat::testctl::absent(u"Ledgerion.application");
    EXPECT_FALSE(KivoCadXchg::raiseLedgerion());
    EXPECT_FALSE(KivoCadXchg::lowerLedgerion());
    EXPECT_FALSE(KivoCadXchg::getLedgerion(1).isValid());
}

TEST_F(dataManager, windowAndProjectCalls) {
    EXPECT_TRUE(KivoCadXchg::getLedgerion(1).isValid());
    // The journal was emptied in SetUp, so this line can only stem from the getLedgerion call
    // above: with the argument 1 it raises the window too.
    EXPECT_FALSE(kivocat::journal().linesOfMember(u"ledgerionwindow#1", u"RaiseWindow").empty());
    EXPECT_TRUE(KivoCadXchg::openLedgerionProjectByMIdent(mzComStringC(u"P-17"), 0));
    EXPECT_TRUE(KivoCadXchg::exportCurrentProject(mzComStringC(u"a"), mzComStringC(u"b"),
                                                  mzComStringC(u"c")));
    // An empty value stands for having no active document, which leaves exportCurrentProject
    // nothing to export.
    kivocat::testctl::answer(u"Ledgerion.application", u"ActiveDocument", kivocat::variantC());
    // The successful export before this may have left its own lines, which would upset the search
    // for export calls below.
    kivocat::journal().clear();
    EXPECT_FALSE(KivoCadXchg::exportCurrentProject(mzComStringC(u"a"), mzComStringC(u"b"),
                                                   mzComStringC(u"c")));
    // The failure has to come before any export call, so no line in the journal may contain one.
    for (const std::string& line : kivocat::journal().lines()) {
        EXPECT_EQ(line.find(".Export("), std::string::npos) << line;
    }
    EXPECT_FALSE(KivoCadXchg::exportFileFromLedgerion(mzComStringC(u"UGNX"), mzComStringC(u"STEP"),
                                                      mzComStringC(u"AP214"), mzComStringC(u"t")));
}

} // namespace
} // namespace linkTest
