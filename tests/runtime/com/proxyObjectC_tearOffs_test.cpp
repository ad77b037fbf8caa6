// Tests of the tear-off interfaces of script objects: a new tear-off per query with its
// references mirrored on the owner, the remote-connection notices the owner logs, the native
// pointer for this library only, the thread answers, weak references that resolve only while their
// tear-off lives, and script modules: their symbol tables and the script code run against their
// members.

#include "runtime/com/proxyObjectC.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "dispatchTestSupport.h"
#include "kivoCoreTestAccess.h"
#include "os/osThread.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/proxyExecuteExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"
#include "runtime/com/vbsProxyModuleC.h"
#include "scriptTestClasses.h"

namespace {

using dispatchTestSupport::arrayOf;
using dispatchTestSupport::textOf;
using scriptTestClasses::cadObjectTestC;

// A script module with one property ("Version", get only) and methods "Twice", "Touch"
// (counts its calls) and "Refuse" (fails).
class moduleTestC : public vbsProxyModuleC {
public:
    // Only "Version" is limited to kProxyGet; the other rows take the default kind of proxyMethod
    // and are called as methods below. The names in these rows, not the C++ names, are what
    // scripts and the symbol table can reach.
    static const proxyClassInfo* staticClassInfo() {
        static const proxyMethodEntry kMethods[] = {
            proxyMethod<&moduleTestC::version>("Version", kProxyGet),
            proxyMethod<&moduleTestC::twice>("Twice"),
            proxyMethod<&moduleTestC::touch>("Touch"),
            proxyMethod<&moduleTestC::refuse>("Refuse"),
            proxyMethodEnd(),
        };
        static const proxyClassInfo record =
            proxyClassRecord("moduleTestC", proxyParents<vbsProxyModuleC>(), kMethods);
        return &record;
    }
    const proxyClassInfo* classInfo() const override { return staticClassInfo(); }

    int32_t version() { return 7; }
    int32_t twice(int32_t value) { return 2 * value; }
    void touch() { ++m_touched; }
    // The throw is how a member reports failure; the code runner turns it into a failed run
    // instead of letting it out to the caller.
    void refuse() { throwExecuteError(mzComStringC("refused"), mzComStringC("Test"), 1); }

    // The counter is public so that a test can set it back to 0 between runs on the same module.
    int32_t m_touched = 0;
};

// Asks object for the interface I (through its identity) into a counted pointer.
template <class I> mzComPtrT<I> query(proxyObjectC& object) {
    mzComPtrT<I> out;
    // A failed query is reported with EXPECT because ASSERT returns without a value and cannot be
    // used in a function that returns one. The caller then gets whatever the query left in the
    // pointer.
    EXPECT_EQ(object.QueryInterface(mzIIDSOf<I>(), out), 0U);
    return out;
}

TEST(proxyObjectCTearOffs, eachQueryMakesATearOffWhoseReferencesAreTheOwners) {
    auto* object = new cadObjectTestC;
    mzIDispatchC hold(object);
    // The count is taken as a baseline, so the checks below measure only what the tear-offs add.
    const int32_t alone = object->currentCount();
    {
        mzComPtrT<mzIThreadAffinity> first = query<mzIThreadAffinity>(*object);
        mzComPtrT<mzIThreadAffinity> second = query<mzIThreadAffinity>(*object);
        ASSERT_TRUE(first.isValid() && second.isValid());
        EXPECT_NE(first.get(), second.get());
        // The count read here is the owner's: each tear-off reference is also one on the object,
        // so two living tear-offs add two.
        EXPECT_EQ(object->currentCount(), alone + 2);
        mzComPtrT<mzIUnknown> unknown;
        ASSERT_EQ(first->QueryInterface(mzComIIDs::mzIUnknown, unknown), 0U);
        // Asking a tear-off for mzIUnknown leads back to the object, which keeps identity
        // comparisons working across its interfaces. The cast goes through mzIDispatch to name
        // exactly which mzIUnknown base is meant.
        EXPECT_EQ(unknown.get(), static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(object)))
            << "a tear-off's mzIUnknown is its owner";
        EXPECT_EQ(object->currentCount(), alone + 3);
    }
    // The three pointers went out of scope with the block, and each gave its reference back to the
    // owner.
    EXPECT_EQ(object->currentCount(), alone);
}

TEST(proxyObjectCTearOffs, threadInterfacesAnswerForTheOwner) {
    auto* object = new cadObjectTestC;
    mzIDispatchC hold(object);
    uint64_t affinity = 1;
    // The tear-off is a temporary that lives until the end of this statement, long enough for the
    // call made on it.
    ASSERT_EQ(query<mzIThreadAffinity>(*object)->threadAffinity(&affinity), 0U);
    EXPECT_EQ(affinity, osCurrentThreadId());
    // From here on the object is bound to no thread, which the affinity reports as 0. A new
    // tear-off is queried afterwards and answers from the owner's present state.
    object->setFreeThreaded();
    ASSERT_EQ(query<mzIThreadAffinity>(*object)->threadAffinity(&affinity), 0U);
    EXPECT_EQ(affinity, 0U);

    // The creator thread can be set to any number, and 4711 need not belong to a running thread.
    // It is reported through its own interface, apart from the affinity, which was 0 just before.
    object->setCreatorThread(4711);
    const mzComPtrT<mzIThreadCreatorInfo> creator = query<mzIThreadCreatorInfo>(*object);
    uint64_t thread = 0;
    ASSERT_EQ(creator->creatorThread(&thread), 0U);
    EXPECT_EQ(thread, 4711U);
    EXPECT_EQ(creator->creatorInfo(), 1U);
}

TEST(proxyObjectCTearOffs, nativePointerIsHandedOnlyToThisLibrary) {
    auto* object = new cadObjectTestC;
    mzIDispatchC hold(object);
    const mzComPtrT<mzIComNativePointer> native = query<mzIComNativePointer>(*object);
    // Only the address of this variable serves as a key. It differs from proxyModuleKey(), so it
    // looks like the key of another module.
    const char foreignKey = 0;
    struct caseS {
        const char* m_label;
        const char* m_class;
        const void* m_key;
        uint32_t m_code;
        void* m_expected;
    };
    // The base class row casts before the pointer becomes void*, because the address of a base
    // part may differ from that of the whole object. Whoever receives the pointer must cast it
    // back to the very class that was asked for.
    const caseS cases[] = {
        {"the base class", "proxyObjectC", proxyModuleKey(), 0, static_cast<proxyObjectC*>(object)},
        {"the object's class", "cadObjectC", proxyModuleKey(), 0, object},
        {"a class it is not", "cadPartC", proxyModuleKey(), 1, nullptr},
        {"another module's key", "proxyObjectC", &foreignKey, 1, &hold},
    };
    for (const caseS& c : cases) {
        // Starting from a non-null value separates the two refusals: a wrong class with the right
        // key sets the pointer to null, a foreign key does not touch it.
        void* out = &hold; // left alone for a foreign key
        EXPECT_EQ(native->nativePointer(mzComStringC(c.m_class), c.m_key, &out), c.m_code)
            << c.m_label;
        EXPECT_EQ(out, c.m_expected) << c.m_label;
    }
    mzComStringC name;
    ASSERT_EQ(native->className(name), 0U);
    // The name comes from the class record and not from the C++ type, which is called
    // cadObjectTestC here.
    EXPECT_EQ(name.toUtf8(), "cadObjectC");
}

TEST(proxyObjectCTearOffs, remoteConnectionNoticesAreLoggedByTheOwnerAndNotCounted) {
    kivoCoreTestAccess::logLevelGuardC level("quentar.libs.KivoCore.mzcom.proxyobj", 10000);
    auto* object = new cadObjectTestC;
    mzIDispatchC hold(object);
    const mzComPtrT<mzIComExternalConnection> connection = query<mzIComExternalConnection>(*object);
    ASSERT_TRUE(connection.isValid());
    const mzIIDS channel("remote.channel");
    // The capture starts after the query, so it holds only what the three notices write.
    kivoCoreTestAccess::logCaptureC capture;
    EXPECT_EQ(connection->addRemoteConnection(channel), 0U);
    EXPECT_EQ(connection->addRemoteConnection(channel), 0U);
    EXPECT_EQ(connection->releaseRemoteConnection(
                  channel, mzIComExternalConnectionReleaseStateE::LastReleaseCloses),
              0U);
    const std::vector<kivoCoreTestAccess::logLineS> lines = capture.lines();
    // This has to be an ASSERT: the loop below uses the line index on expectedLines, which has
    // three entries.
    ASSERT_EQ(lines.size(), 3U);
    // Two notices of adding and one of releasing share the same text; the logged line number, 985
    // or 991, is what tells them apart.
    const int32_t expectedLines[] = {985, 985, 991};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].m_text, "called on cadObjectC for channel 0000:remote.channel") << i;
        EXPECT_EQ(lines[i].m_level, 10000U) << i;
        EXPECT_EQ(lines[i].m_sourceFile, "libs\\KivoCore\\loader\\proxyobj") << i;
        EXPECT_EQ(lines[i].m_line, expectedLines[i]) << i;
    }
    // The notices keep no count: the object lives on its references alone.
    const int32_t alone = object->currentCount();
    // With two adds and one release already given, a further release still leaves the reference
    // count as it was. Even the earlier release marked LastReleaseCloses did not end the object.
    EXPECT_EQ(
        connection->releaseRemoteConnection(channel, mzIComExternalConnectionReleaseStateE::Normal),
        0U);
    EXPECT_EQ(object->currentCount(), alone);
}

TEST(proxyObjectCTearOffs, weakReferenceResolvesOnlyWhileItsTearOffLives) {
    auto* object = new cadObjectTestC;
    mzIDispatchC hold(object);
    mzComPtrT<mzIWeakReferable> referable = query<mzIWeakReferable>(*object);
    mzComPtrT<mzIWeakRef> weak;
    ASSERT_EQ(referable->weakReference(weak), 0U);
    mzComPtrT<mzIWeakRef> again;
    ASSERT_EQ(referable->weakReference(again), 0U);
    EXPECT_EQ(weak.get(), again.get()) << "one tear-off makes one reference";

    mzComPtrT<mzIUnknown> resolved;
    ASSERT_EQ(weak->resolve(resolved), 0U);
    EXPECT_EQ(resolved.get(), static_cast<mzIUnknown*>(static_cast<mzIDispatch*>(object)));
    // This drops the strong reference gained by resolving, so the pointer is empty before the
    // second attempt.
    resolved.reset();

    // Only the tear-off goes here; the object itself lives on through hold. The weak reference
    // still stops resolving, because it is tied to the tear-off it came from and not to the
    // object's lifetime.
    referable.reset();
    EXPECT_EQ(weak->resolve(resolved), 1U);
    EXPECT_FALSE(resolved.isValid());
}

TEST(proxyObjectCTearOffs, weakReferenceResolvedWhileItsTearOffGoesNeverGivesAFreedOwner) {
    // The owner lives on the tear-off's reference alone, and another thread resolves the weak
    // reference while that reference goes: every resolve gives an owner that still answers,
    // until the first that answers 1; from then on the reference stays detached.
    for (int round = 0; round < 100; ++round) {
        auto* object = new cadObjectTestC;
        // The resolver thread calls a method on the object. Without this the call would have to be
        // carried to the present thread, which is waiting in join and pumps nothing.
        object->setFreeThreaded();
        // No other pointer holds the object, so the raw pointer must not be used once this
        // tear-off may have been released.
        mzComPtrT<mzIWeakReferable> referable = query<mzIWeakReferable>(*object);
        mzComPtrT<mzIWeakRef> weak;
        ASSERT_EQ(referable->weakReference(weak), 0U);
        std::atomic<bool> resolving{false};
        int resolvedCount = 0;
        int answered = 0;
        std::thread resolver([&] {
            const mzComStringC getName("GetName");
            const mzComVariantArrayC none;
            for (;;) {
                // Declared inside the loop, the pointer keeps the owner alive during the call and
                // lets go at the end of each pass. The last release, and with it the end of the
                // object, can therefore happen on this thread.
                mzComPtrT<mzIUnknown> resolved;
                const uint32_t code = weak->resolve(resolved);
                // The flag is set before the code is looked at, so the waiting thread goes on even
                // if the very first resolve fails.
                resolving = true;
                if (code != 0) {
                    break;
                }
                ++resolvedCount;
                const mzComPtrT<mzIDispatch> owner(resolved);
                mzComVariantC result;
                mzComPtrT<mzIException> error;
                // An owner counts as answering only if it gives the dispatch interface, the call
                // succeeds and the name is the expected "object".
                if (owner.isValid() &&
                    owner->invokeByName(getName, kProxyGet, none, result, error) == 0 &&
                    textOf(result) == "object") {
                    ++answered;
                }
            }
            mzComPtrT<mzIUnknown> again;
            EXPECT_EQ(weak->resolve(again), 1U);
            EXPECT_FALSE(again.isValid());
        });
        // Without this wait the tear-off could be gone before the resolver has started, and the
        // two would never overlap.
        while (!resolving) {
            std::this_thread::yield();
        }
        referable.reset();
        resolver.join();
        // The two counters are plain integers, which is fine because they are read only after the
        // join. Equal counts mean that no successful resolve handed out an owner that failed to
        // answer.
        EXPECT_EQ(answered, resolvedCount) << "round " << round;
    }
}

TEST(proxyObjectCTearOffs, moduleSymbolTableHandsOutBoundMembers) {
    auto* module = new moduleTestC;
    mzIDispatchC hold(module);
    const mzComPtrT<mzScriptModulI> script = query<mzScriptModulI>(*module);
    mzComPtrT<mzScriptSymbolTableI> table;
    ASSERT_EQ(script->symbolTable(table), 0U);
    ASSERT_TRUE(table.isValid());

    mzComPtrT<mzIDispatch> version;
    // The table is asked for "version" although the row says "Version": the lookup ignores case.
    ASSERT_EQ(table->findSymbol(nullptr, mzComStringC("version"), nullptr, version), 0U)
        << "a name that is only a property get";
    mzComVariantC result;
    mzComPtrT<mzIException> error;
    // A symbol is already bound to its member, so the name passed in the call plays no part. Here
    // it is an unrelated text, and for "Twice" below it is empty.
    EXPECT_EQ(
        version->invokeByName(mzComStringC("any name"), kProxyGet, arrayOf({}), result, error), 0U);
    EXPECT_EQ(textOf(result), "7");

    mzComPtrT<mzIDispatch> twice;
    ASSERT_EQ(table->findSymbol(nullptr, mzComStringC("Twice"), nullptr, twice), 0U);
    EXPECT_EQ(twice->invokeByName(mzComStringC(), kProxyCall, arrayOf({21}), result, error), 0U);
    EXPECT_EQ(textOf(result), "42");

    mzComPtrT<mzIDispatch> missing;
    EXPECT_EQ(table->findSymbol(nullptr, mzComStringC("Missing"), nullptr, missing), 1U);
    EXPECT_FALSE(missing.isValid());

    EXPECT_EQ(script->invokeByName(mzComStringC("Twice"), kProxyCall, arrayOf({4}), result, error),
              0U)
        << "the module interface calls the module";
    EXPECT_EQ(textOf(result), "8");
    // The pointer goes in filled, which shows that the operation clears it even though it returns
    // 1.
    mzComPtrT<mzIUnknown> emptied(script);
    EXPECT_EQ(script->emptiedOperation(emptied), 1U);
    EXPECT_FALSE(emptied.isValid());
}

TEST(vbsProxyModuleC, scriptCodeRunsAgainstTheModulesMembers) {
    auto* module = new moduleTestC;
    mzIDispatchC hold(module);
    struct caseS {
        const char* m_label;
        const char* m_source;
        uint32_t m_code;
        int32_t m_touched;
    };
    // A line holds one member name; case, surrounding blanks and empty lines do not matter, so the
    // first source makes three calls. Names are checked before anything runs: in "Touch, Missing"
    // not even the first line is executed. A failure during the run stops it there, so "Touch,
    // Refuse, Touch" counts 1. Source without any name is a failure too.
    const caseS cases[] = {
        {"each line calls a member", "Touch\n  touch \n\nTOUCH\n", 0, 3},
        {"a name that is no member runs nothing", "Touch\nMissing", 1, 0},
        {"a failing member fails the run", "Touch\nRefuse\nTouch", 1, 1},
        {"no code", " \n", 1, 0},
    };
    for (const caseS& c : cases) {
        // All rows use the same module, so the count has to start again at 0 for each.
        module->m_touched = 0;
        EXPECT_EQ(module->runModuleCode(c.m_source, nullptr, nullptr), c.m_code) << c.m_label;
        EXPECT_EQ(module->m_touched, c.m_touched) << c.m_label;
    }
}

TEST(vbsProxyModuleC, scriptObjectIsMadeOnceAndReleasedWithTheModule) {
    auto* module = new moduleTestC;
    mzIDispatchC hold(module);
    // A new module has no script object; it appears with the first ensureScriptObject.
    EXPECT_FALSE(module->scriptObject().isValid());
    ASSERT_EQ(module->ensureScriptObject(nullptr, nullptr), 0U);
    const mzComPtrT<mzIUnknown> first = module->scriptObject();
    ASSERT_TRUE(first.isValid());
    EXPECT_TRUE(mzComPtrT<mzScriptCodeBagI>(first).isValid());
    ASSERT_EQ(module->runModuleCode("Touch", nullptr, nullptr), 0U);
    EXPECT_EQ(module->ensureScriptObject(nullptr, nullptr), 0U);
    // Neither the run nor the second ensureScriptObject replaced the object, so pointers handed
    // out earlier still refer to the one in use.
    EXPECT_EQ(module->scriptObject().get(), first.get()) << "the module keeps its script object";

    // A run leaves no reference behind on the module: the last one releases it.
    mzComPtrT<mzIWeakReferable> referable = query<mzIWeakReferable>(*module);
    mzComPtrT<mzIWeakRef> weak;
    ASSERT_EQ(referable->weakReference(weak), 0U);
    // AddRef returns the new count. The weak reference adds nothing to it, and a script object
    // that held on to its module would make it higher than 3 and keep the module from ever being
    // released.
    EXPECT_EQ(module->AddRef(), 3U) << "the holder, the tear-off and this one";
    // The extra reference has to be given back by hand, as no smart pointer owns it.
    EXPECT_EQ(module->Release(), 2U);
}

// A module whose script engine makes no script object.
class noScriptModuleTestC : public moduleTestC {
public:
    // Returning 1 here makes ensureScriptObject fail. The member table is inherited unchanged, so
    // "Touch" is still a known name and only the script object is absent.
    uint32_t moduleOperation1(void* /*first*/, void* /*second*/) override { return 1; }
};

TEST(vbsProxyModuleC, withoutAScriptObjectNothingRuns) {
    auto* module = new noScriptModuleTestC;
    mzIDispatchC hold(module);
    EXPECT_EQ(module->ensureScriptObject(nullptr, nullptr), 1U);
    // The source is one that runs on an ordinary module, so the failure comes from the absent
    // script object and not from the code.
    EXPECT_EQ(module->runModuleCode("Touch", nullptr, nullptr), 1U);
    EXPECT_EQ(module->m_touched, 0);
    EXPECT_FALSE(module->scriptObject().isValid());
}

TEST(vbsProxyModuleC, runningCodeIsNotOfferedToScripts) {
    auto* module = new moduleTestC;
    mzIDispatchC hold(module);
    const mzComPtrT<mzScriptModulI> script = query<mzScriptModulI>(*module);
    mzComPtrT<mzScriptSymbolTableI> table;
    ASSERT_EQ(script->symbolTable(table), 0U);
    // The C++ methods that run code have no row in the member table, so they cannot be reached by
    // name in either spelling. The call answers 4, as for a missing member, and the symbol table
    // answers 1.
    for (const char* name : {"runModuleCode", "RunModuleCode", "ensureScriptObject"}) {
        mzComVariantC result;
        mzComPtrT<mzIException> error;
        EXPECT_EQ(
            script->invokeByName(mzComStringC(name), kProxyCall, arrayOf({"Touch"}), result, error),
            4U)
            << name;
        mzComPtrT<mzIDispatch> symbol;
        EXPECT_EQ(table->findSymbol(nullptr, mzComStringC(name), nullptr, symbol), 1U) << name;
    }
    // The argument "Touch" is valid module code, so if one of the calls had got through to the
    // runner, the counter would show it.
    EXPECT_EQ(module->m_touched, 0);
}

} // namespace
