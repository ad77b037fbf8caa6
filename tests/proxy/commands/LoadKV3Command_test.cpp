// "LoadKV3" as the catalogue runs it: what each kind of neutral file gives (results, answer,
// export-history entry), the errors it raises, and what it leaves behind on every exit (NX's
// lock, the "ModelSaved" event, the display part and work component, the application).

#include "proxy/commands/LoadKV3Command.h"
#include "proxy/events/EventManager.h"

#include "link/linkState.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_part.h"
#include "uf_ui.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commandsFixture.h"
#include "kivocat/Journal.h"
#include "kivocat/TestControl.h"
#include "udfDefinitionParts.h"

namespace proxyTest {
namespace {

using kivocat::variantC;

const std::vector<std::string> kLoadResults = {"MetaDocument",
                                               "CadDocument",
                                               "CadDocumentFileName",
                                               "CadModelDefinition",
                                               "CadModelDefinitionName",
                                               "CadModelRepresentation",
                                               "CadModelRepresentationName"};

// One kind of neutral file.
struct loadCaseS {
    const char* label;
    std::string (*text)(const commandsFixtureC& fixture, const std::string& pool);
    bool workPart;       // a work part exists before the load
    int32_t answer;      // Execute's answer
    size_t historyCount; // "AddExportHistoryEntry" runs
    bool partResults;    // the six part results describe a part
    bool raises = false; // Execute raises the build's error instead of answering
};

// The catalogue's application for one test, so that its resource texts are translated.
class catalogueApplicationC {
public:
    catalogueApplicationC() : m_before(KivoCadComm::linkApplicationName()) {
        KivoCadComm::linkApplicationName() = "vormnx";
    }
    catalogueApplicationC(const catalogueApplicationC&) = delete;
    catalogueApplicationC& operator=(const catalogueApplicationC&) = delete;
    ~catalogueApplicationC() { KivoCadComm::linkApplicationName() = m_before; }

private:
    std::string m_before;
};

class loadKV3 : public commandsFixtureC {
public:
    std::string options(const std::string& fileName) const { return creationOptions(fileName); }
    std::string pool() const { return m_pool; }
    std::string seed() const { return m_seed; }

protected:
    kivocat::driver::commandRunS load(const std::string& text) {
        return run(u"LoadKV3",
                   {{u"FileName", variantC(kivocat::fromUtf8(writeModel("model.kv3", text)))}});
    }
    ProxyPtrT<KivoCadProxies::cadEventManagerC> events() const {
        return ProxyPtrT<KivoCadProxies::cadEventManagerC>(
            KivoCadProxies::UGNX::currentEventManager().get());
    }
    bool modelSavedEnabled() const {
        const ProxyPtrT<KivoCadProxies::cadEventC> event =
            events()->GetEvent(mzComStringC(u"ModelSaved"));
        return event && event->IsEnabled();
    }
};

std::string partModel(const commandsFixtureC& fixture, const std::string&) {
    return "PART(NAME(\"block\") " + static_cast<const loadKV3&>(fixture).options("block.prt") +
           ")";
}
std::string drawingModel(const commandsFixtureC&, const std::string&) {
    return "DRAWING(NAME(\"sheet\"))";
}
std::string familyModel(const commandsFixtureC& fixture, const std::string&) {
    return "PDOC(PDOCPREFS(UNITBASE(1.0)) PMODELS(PPART(NAME(\"Pin\"))) " +
           static_cast<const loadKV3&>(fixture).options("pin.prt") + ")";
}
std::string negativeModel(const commandsFixtureC&, const std::string&) {
    return "PART(NAME(\"cutter\") MTYP(NEG) ITEMS())";
}
std::string missingCheckout(const commandsFixtureC&, const std::string& pool) {
    return "CHECKINOUT(DOCUMENT(CADIDENT(\"gone.prt\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY("
           "\"POOLPATH\") VAL(\"" +
           pool + "\")))) CURVARSET()))";
}
std::string unbuildablePart(const commandsFixtureC&, const std::string& pool) {
    return "PART(NAME(\"broken\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY(\"POOLPATH\") VAL(\"" + pool +
           "\")) CREAOPTSET(KEY(\"FILENAME\") VAL(\"broken.prt\")) "
           "CREAOPTSET(KEY(\"TEMPLATENAME\") "
           "VAL(\"/no/such/seed.prt\")))))";
}

const loadCaseS kLoadCases[] = {
    {"PART", &partModel, false, 1, 1, true},
    {"DRAWING", &drawingModel, false, 1, 0, false},
    {"PDOC", &familyModel, false, 1, 0, true},
    {"NEG with a work part", &negativeModel, true, 1, 1, true},
    {"CHECKINOUT without its part", &missingCheckout, false, 0, 1, false},
    {"a build that fails", &unbuildablePart, false, 0, 1, false, true},
};

TEST_F(loadKV3, eachKindOfFileGivesItsAnswerResultsAndHistory) {
    for (const loadCaseS& c : kLoadCases) {
        SCOPED_TRACE(c.label);
        nxstandin::testctl::resetSession();
        tag_t work = NULL_TAG;
        if (c.workPart) {
            work = savedPart("work.prt");
        }
        const size_t historyBefore = catalogueRuns(u"AddExportHistoryEntry").size();
        const kivocat::driver::commandRunS loaded = load(c.text(*this, pool()));
        if (c.raises) {
            EXPECT_NE(loaded.execute.status, 0U);
            EXPECT_EQ(catalogueRuns(u"AddExportHistoryEntry").size() - historyBefore,
                      c.historyCount);
            EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
            continue;
        }
        ASSERT_EQ(loaded.execute.status, 0U)
            << (loaded.execute.error ? utf8(loaded.execute.error->description) : "");
        EXPECT_EQ(loaded.execute.result.i4(), c.answer);
        EXPECT_EQ(resultNames(loaded), kLoadResults);
        EXPECT_FALSE(resultOf(loaded, u"MetaDocument").isEmpty());
        EXPECT_EQ(resultOf(loaded, u"CadDocument").isEmpty(), !c.partResults);
        EXPECT_EQ(resultOf(loaded, u"CadModelRepresentation").isEmpty(), !c.partResults);
        EXPECT_EQ(resultOf(loaded, u"CadDocumentFileName").text().empty(), !c.partResults);
        const auto history = catalogueRuns(u"AddExportHistoryEntry");
        ASSERT_EQ(history.size() - historyBefore, c.historyCount);
        if (c.historyCount == 1) {
            const auto& entry = history.back();
            ASSERT_EQ(entry.parameters.size(), 3U);
            EXPECT_EQ(utf8(entry.parameters[0].first), "Name");
            EXPECT_EQ(utf8(entry.parameters[1].first), "DisplayName");
            EXPECT_EQ(utf8(entry.parameters[2].first), "MetaDocument");
            EXPECT_EQ(entry.parameters[0].second.text(), entry.parameters[1].second.text());
            EXPECT_FALSE(entry.parameters[0].second.text().empty());
        }
        if (work != NULL_TAG) {
            EXPECT_EQ(utf8(resultOf(loaded, u"CadDocumentFileName").text()), file("work.prt"));
        }
        EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
    }
}

// The names of the results set on command bases since mark, in the order they were set.
std::vector<std::string> resultsSetSince(uint64_t mark) {
    std::vector<std::string> names;
    const std::string call = ".SetResult(\"";
    for (const std::string& line : kivocat::journal().linesSince(mark)) {
        const size_t at = line.find(call);
        if (line.rfind("iface.cadcommandbase", 0) == 0 && at != std::string::npos) {
            const size_t start = at + call.size();
            names.push_back(line.substr(start, line.find('"', start) - start));
        }
    }
    return names;
}

TEST_F(loadKV3, aBuiltPartIsNamedInTheResultsAndTheHistory) {
    const uint64_t mark = kivocat::journal().mark();
    const kivocat::driver::commandRunS loaded = load(partModel(*this, pool()));
    ASSERT_EQ(loaded.execute.result.i4(), 1);
    EXPECT_EQ(resultsSetSince(mark), kLoadResults);
    EXPECT_EQ(utf8(resultOf(loaded, u"CadDocumentFileName").text()), pool() + "/block.prt");
    EXPECT_EQ(utf8(resultOf(loaded, u"CadModelDefinitionName").text()), "block");
    EXPECT_EQ(utf8(catalogueRuns(u"AddExportHistoryEntry").back().parameters[0].second.text()),
              "block");
}

// A build that answers 0 (the catalogue refused to set its options up) is shown, not raised.
TEST_F(loadKV3, aFailedBuildShowsItsMessage) {
    kivocat::testctl::answer(u"iface.metaoptionservice", u"SetupObject", variantC(0));
    const kivocat::driver::commandRunS loaded = load(partModel(*this, pool()));
    EXPECT_EQ(loaded.execute.status, 0U);
    EXPECT_EQ(loaded.execute.result.i4(), 0);
    EXPECT_TRUE(loggedAt(5000, "DisplayMessage:SetupMetaCreationOptions failed"))
        << "the build's message";
}

// A build that throws passes its error on with the build's text, never as an empty message.
TEST_F(loadKV3, aBuildThatThrowsRaisesItsErrorWithItsText) {
    const uint64_t mark = kivocat::journal().mark();
    const kivocat::driver::commandRunS loaded = load(unbuildablePart(*this, pool()));
    ASSERT_NE(loaded.execute.status, 0U);
    ASSERT_TRUE(loaded.execute.error.has_value());
    const std::string description = utf8(loaded.execute.error->description);
    EXPECT_NE(description.find("/no/such/seed.prt"), std::string::npos) << description;
    EXPECT_FALSE(loggedAt(5000, "DisplayMessage:")) << "raised, not shown";
    EXPECT_TRUE(resultsSetSince(mark).empty());
    EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
}

TEST_F(loadKV3, aNegativeWithoutWorkPartIsRefused) {
    const catalogueApplicationC application;
    const kivocat::driver::commandRunS loaded = load(negativeModel(*this, pool()));
    ASSERT_NE(loaded.execute.status, 0U);
    ASSERT_TRUE(loaded.execute.error.has_value());
    EXPECT_EQ(utf8(loaded.execute.error->source), "NX");
    EXPECT_EQ(utf8(loaded.execute.error->description),
              "Ein Negativbauteil braucht ein Arbeitsteil, in das es geschnitten wird.");
    EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
}

TEST_F(loadKV3, aLockedNxIsReportedAndNothingElseHappens) {
    const catalogueApplicationC application;
    (void)events()->EnableEvent(mzComStringC(u"ModelSaved"));
    nxstandin::script::lockRefusal();
    const size_t historyBefore = catalogueRuns(u"AddExportHistoryEntry").size();
    const kivocat::driver::commandRunS loaded = load(partModel(*this, pool()));
    ASSERT_TRUE(loaded.execute.error.has_value());
    EXPECT_EQ(utf8(loaded.execute.error->source), "NX");
    EXPECT_EQ(utf8(loaded.execute.error->description),
              "NX ist beschäftigt: ein Dialog ist offen oder NX ist gesperrt.");
    EXPECT_EQ(loaded.execute.error->code, 1);
    EXPECT_EQ(nxstandin::inspect::statusLine(), "NX kann nicht gesperrt werden");
    EXPECT_EQ(catalogueRuns(u"AddExportHistoryEntry").size(), historyBefore);
    EXPECT_TRUE(modelSavedEnabled());
    EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
}

TEST_F(loadKV3, theEventIsBackAsItWasOnEveryExit) {
    for (const bool enabled : {false, true}) {
        for (const loadCaseS& c : kLoadCases) {
            SCOPED_TRACE(std::string(c.label) + (enabled ? " enabled" : " disabled"));
            nxstandin::testctl::resetSession();
            if (enabled) {
                (void)events()->EnableEvent(mzComStringC(u"ModelSaved"));
            } else {
                (void)events()->DisableEvent(mzComStringC(u"ModelSaved"));
            }
            (void)load(c.text(*this, pool()));
            EXPECT_EQ(modelSavedEnabled(), enabled);
        }
        (void)load(negativeModel(*this, pool())); // the error exit, without work part
        EXPECT_EQ(modelSavedEnabled(), enabled);
    }
}

TEST_F(loadKV3, outsideAssembliesTheDisplayPartIsPutBack) {
    for (const int module : {UF_APP_ASSEMBLIES, UF_APP_MODELING}) {
        SCOPED_TRACE(module);
        nxstandin::testctl::resetSession();
        nxstandin::testctl::setApplicationModule(module);
        // An assembly shown with its component as the work component.
        const std::string piece = "piece" + std::to_string(module) + ".prt";
        (void)savedPart(piece);
        auto* before = dynamic_cast<NXOpen::Part*>(NXOpen::Session::GetSession()->Parts()->NewBase(
            file("shown" + std::to_string(module) + ".prt"), NXOpen::BasePart::UnitsMillimeters));
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::Assemblies::Component* component = before->ComponentAssembly()->AddComponent(
            NXOpen::NXString(file(piece)), NXOpen::NXString(""), NXOpen::NXString(""), {},
            NXOpen::Matrix3x3{}, -1, &status);
        delete status;
        ASSERT_NE(component, nullptr);
        delete NXOpen::Session::GetSession()->Parts()->SetDisplay(before, false, false);
        NXOpen::Session::GetSession()->Parts()->SetWorkComponent(component, 1, 1);
        // The catalogue's hook after the build shows the new part, as a build may leave it.
        kivocat::testctl::onHook(u"AppAfterCreate", [this](const kivocat::testctl::hookCallS&) {
            const tag_t built = UF_PART_ask_part_tag((pool() + "/block.prt").c_str());
            auto* part = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(built));
            delete NXOpen::Session::GetSession()->Parts()->SetDisplay(part, false, false);
            return variantC(1);
        });
        const std::string hooked = "PART(NAME(\"block\") CREAOPTS(CREAOPTSETS(" +
                                   std::string("CREAOPTSET(KEY(\"APPAFTERCREATE\") "
                                               "VAL(\"AppAfterCreate\")) ") +
                                   options("block.prt").substr(21) + ")";
        const kivocat::driver::commandRunS loaded = load(hooked);
        ASSERT_EQ(loaded.execute.result.i4(), 1);
        NXOpen::BasePart* display = NXOpen::Session::GetSession()->Parts()->BaseDisplay();
        ASSERT_NE(display, nullptr);

        NXOpen::Assemblies::Component* work =
            NXOpen::Session::GetSession()->Parts()->WorkComponent();
        if (module == UF_APP_ASSEMBLIES) {
            EXPECT_EQ(display, before);
            EXPECT_EQ(work, component);
        } else {
            EXPECT_EQ(display->FullPath().GetText(), pool() + "/block.prt");
            EXPECT_EQ(work, nullptr);
        }
    }
}

TEST_F(loadKV3, draftingIsLeftForModeling) {
    nxstandin::testctl::setApplicationName("UG_APP_DRAFTING");
    const kivocat::driver::commandRunS loaded = load(partModel(*this, pool()));
    ASSERT_EQ(loaded.execute.result.i4(), 1);
    EXPECT_EQ(std::string(NXOpen::Session::GetSession()->ApplicationName().GetText()),
              "UG_APP_MODELING");
}

TEST_F(loadKV3, anNxErrorReachesObserversAsNxOpensAndLeavesNothingBehind) {
    (void)events()->EnableEvent(mzComStringC(u"ModelSaved"));
    std::vector<std::string> reported;
    kivocat::testctl::observeCommands([&](kivocat::callS& c) {
        if (c.args[0].text() == u"OnException") {
            reported.push_back(exceptionOf(c.args[1]));
        }
        return variantC(int32_t(1));
    });
    nxstandin::testctl::failNext("PartCollection::WorkComponent", 3520016);
    const kivocat::driver::commandRunS loaded = load(partModel(*this, pool()));
    kivocat::testctl::observeCommands({});
    ASSERT_TRUE(loaded.execute.error.has_value());
    EXPECT_EQ(utf8(loaded.execute.error->source), "NXOpen");
    EXPECT_EQ(loaded.execute.error->code, 1);
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_EQ(reported[0].rfind("3520016|NXOpen|", 0), 0U) << reported[0];
    EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
    EXPECT_TRUE(modelSavedEnabled());
}

TEST_F(loadKV3, withoutTheHistoryCommandTheLoadGoesOnWithAWarning) {
    const ProxyPtrT<KivoCadProxies::cadCommandC> command(new KivoCadProxies::UGNX::LoadKV3Command);
    kivocat::testctl::answerWith(u"iface.cadcommandmanager", u"GetCommand",
                                 [](kivocat::callS&) { return variantC(); });
    const std::string model = writeModel("model.kv3", partModel(*this, pool()));
    (void)command->SetParameter(mzComStringC(u"FileName"), mzComVariantC(model.c_str()));
    EXPECT_EQ(command->Execute(), 1);
    EXPECT_EQ(warningLevel("The catalogue has no command AddExportHistoryEntry; no "
                           "export-history entry for 'block'"),
              50);
}

// The check-out of the pocket definition in the pool with every expression's value given.
std::string pocketCheckout(const std::string& pool) {
    return "CHECKINOUT(DOCUMENT(CADIDENT(\"pocket.prt\") CREAOPTS(CREAOPTSETS(CREAOPTSET(KEY("
           "\"POOLPATH\") VAL(\"" +
           pool +
           "\")))) CURVARSET(VAR(VARNAME(\"width\") VARVALUE(\"12\")) VAR(VARNAME(\"length\") "
           "VARVALUE(\"25\")) VAR(VARNAME(\"depth\") VARVALUE(\"7\")))))";
}

TEST_F(loadKV3, aCheckoutWhoseInsertionEndsEndsTheRunWithoutResults) {
    const std::string pocket = udfParts::writePocketDefinition(pool());
    const std::string checkout = pocketCheckout(pool());
    const tag_t work = savedPart("work.prt");
    (void)nxstandin::testctl::makeBlock(work, 100, 50, 20);
    (void)events()->EnableEvent(mzComStringC(u"ModelSaved"));
    nxstandin::script::selectWithDialog(UF_UI_CANCEL, {});
    const size_t historyBefore = catalogueRuns(u"AddExportHistoryEntry").size();
    const kivocat::driver::commandRunS loaded = load(checkout);
    ASSERT_EQ(loaded.execute.status, 0U)
        << (loaded.execute.error ? utf8(loaded.execute.error->description) : "");
    EXPECT_EQ(loaded.execute.result.i4(), 0) << "the insertion's own answer";
    EXPECT_TRUE(nxstandin::inspect::udfInstances(work).empty());
    EXPECT_TRUE(resultOf(loaded, u"MetaDocument").isEmpty()) << "this exit sets no results";
    const auto history = catalogueRuns(u"AddExportHistoryEntry");
    ASSERT_EQ(history.size(), historyBefore + 1);
    EXPECT_EQ(utf8(history.back().parameters[0].second.text()), "pocket.prt");
    EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
    EXPECT_TRUE(modelSavedEnabled());
    EXPECT_EQ(UF_PART_is_loaded(pocket.c_str()), 0) << "the definition part is closed";
}

TEST_F(loadKV3, aCheckoutIsInsertedUnderTheRunsLockAndTheLockIsReleasedAtTheEnd) {
    const std::string pocket = udfParts::writePocketDefinition(pool());
    const tag_t work = savedPart("work.prt");
    (void)nxstandin::testctl::makeBlock(work, 100, 50, 20);
    nxstandin::script::selectWithDialog(UF_UI_OBJECT_SELECTED, {udfParts::topFace(work, 20)});
    const int unlocksBefore = nxstandin::inspect::unlockCount();
    const kivocat::driver::commandRunS loaded = load(pocketCheckout(pool()));
    ASSERT_EQ(loaded.execute.status, 0U)
        << (loaded.execute.error ? utf8(loaded.execute.error->description) : "");
    EXPECT_EQ(loaded.execute.result.i4(), 1) << "inserted";
    const auto instances = nxstandin::inspect::udfInstances(work);
    ASSERT_EQ(instances.size(), 1u) << "the pocket is in the work part";
    EXPECT_EQ(instances[0].definitionPart, pocket);
    EXPECT_EQ(instances[0].expressions,
              (std::vector<std::string>{"width=12", "length=25", "depth=7"}));
    EXPECT_NE(nxstandin::inspect::statusLine(), "NX kann nicht gesperrt werden");
    EXPECT_EQ(UF_UI_ask_lock_status(), UF_UI_UNLOCK);
    EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
    EXPECT_EQ(nxstandin::inspect::unlockCount() - unlocksBefore, 1) << "the run's own unlock only";
    EXPECT_EQ(UF_PART_is_loaded(pocket.c_str()), 0) << "the definition part is closed";
    EXPECT_FALSE(nxstandin::inspect::scriptExhausted());
}

TEST_F(loadKV3, aFileThatCannotBeReadIsNamedWithWhereItFailed) {
    const kivocat::driver::commandRunS loaded = load("PART(NAME(\"open\"");
    ASSERT_TRUE(loaded.execute.error.has_value());
    EXPECT_EQ(utf8(loaded.execute.error->source), "NX");
    EXPECT_NE(utf8(loaded.execute.error->description).find(file("model.kv3") + "' (1:"),
              std::string::npos)
        << utf8(loaded.execute.error->description);
    EXPECT_EQ(nxstandin::inspect::lockDepth(), 0);
}

} // namespace
} // namespace proxyTest
