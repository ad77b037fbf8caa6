// "DisplayDocument": the representation chosen from the parameters in their order, the texts of
// its refusals, and a part-family member made in the pool folder, saved and shown (or, when it
// cannot be saved, taken back).

#include "proxy/commands/DisplayDocumentCommand.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "uf_part.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "commandsFixture.h"
#include "kivocat/ScriptObject.h"
#include "model/modelFixture.h"

namespace proxyTest {
namespace {

using KivoCadProxies::objectToVariant;

// A catalogue object standing for a representation of another CAD system.
kivocat::objectRefC scriptRepresentation(bool valid = true) {
    kivocat::objectRefC representation =
        kivocat::makeObject(kivocat::nextLabel(u"test.representation"));
    representation->method(
        u"GetObjectType",
        [](kivocat::callS&) { return kivocat::variantC(u"cadModelRepresentationC"); }, 0);
    representation->method(
        u"IsValid", [valid](kivocat::callS&) { return kivocat::variantC::ofBool(valid); }, 0);
    return representation;
}

// A valid catalogue model definition whose default representation is that one.
kivocat::objectRefC scriptModelDefinition(const kivocat::objectRefC& representation) {
    kivocat::objectRefC model = kivocat::makeObject(kivocat::nextLabel(u"test.model"));
    model->method(
        u"GetObjectType", [](kivocat::callS&) { return kivocat::variantC(u"cadModelDefinitionC"); },
        0);
    model->method(
        u"IsValid", [](kivocat::callS&) { return kivocat::variantC::ofBool(true); }, 0);
    mzIDispatch* shown = representation.get();
    model->method(
        u"GetDefaultRepresentation", [shown](kivocat::callS&) { return kivocat::variantC(shown); },
        0);
    return model;
}

class displayDocument : public modelFixtureC {
protected:
    static nativeRunS display(const nativeParametersT& parameters) {
        return runNative(
            KivoCadProxies::UGNX::newCommand<KivoCadProxies::UGNX::DisplayDocumentCommand>(),
            parameters);
    }
    static std::string displayedFile() {
        NXOpen::BasePart* shown = NXOpen::Session::GetSession()->Parts()->BaseDisplay();
        return shown != nullptr ? shown->FullPath().GetText() : "";
    }
    static mzComVariantC text(const std::string& value) {
        return mzComVariantC(mzComStringC::fromUtf8(value.c_str()));
    }
};

TEST_F(displayDocument, eachRoadShowsItsPart) {
    const tag_t a = blockPart("a");
    const tag_t b = blockPart("b");
    struct roadS {
        const char* label;
        nativeParametersT parameters;
        std::string shown;
    };
    const roadS roads[] = {
        {"a valid representation, the rest unused",
         {{u"CadDocument", objectToVariant(documentOver(b))},
          {u"CadDocumentFileName", text("/no/such.prt")},
          {u"CadModelDefinitionName", text("nothing")},
          {u"CadModelRepresentation", objectToVariant(representationOver(a))}},
         file("a.prt")},
        {"a model definition",
         {{u"CadModelDefinition", objectToVariant(modelOver(b))}},
         file("b.prt")},
        {"a document's root model",
         {{u"CadDocument", objectToVariant(documentOver(a))}},
         file("a.prt")},
        {"the part file",
         {{u"CadDocumentFileName", text(file("b.prt"))}, {u"NewWindow", text("1")}},
         file("b.prt")},
    };
    for (const roadS& road : roads) {
        SCOPED_TRACE(road.label);
        const nativeRunS run = display(road.parameters);
        EXPECT_EQ(run.m_thrown, "nothing");
        EXPECT_EQ(run.m_answer, 1);
        EXPECT_EQ(displayedFile(), road.shown);
    }
}

TEST_F(displayDocument, aPartFileNotLoadedIsOpenedAndShown) {
    (void)blockPart("c");
    NXOpen::Session::GetSession()->Parts()->CloseAll(true);
    const nativeRunS run = display({{u"CadDocumentFileName", text(file("c.prt"))}});
    EXPECT_EQ(run.m_answer, 1) << run.m_thrown;
    EXPECT_EQ(displayedFile(), file("c.prt"));
}

TEST_F(displayDocument, refusalsNameWhatWasWrong) {
    makeFamily();
    const tag_t a = blockPart("a");
    const kivocat::objectRefC script = scriptRepresentation();
    const kivocat::objectRefC invalid = scriptRepresentation(false);
    const kivocat::objectRefC scriptModel = scriptModelDefinition(invalid);
    struct refusalS {
        const char* label;
        nativeParametersT parameters;
        std::string thrown; // its start
    };
    const refusalS refusals[] = {
        {"a model the document lacks: the document's own refusal",
         {{u"CadDocument", objectToVariant(documentOver(a))},
          {u"CadModelDefinitionName", text("other")}},
         "Proxies|Couldn't retrieve model definition with given name 'other'"},
        {"a file NX cannot open",
         {{u"CadDocumentFileName", text(file("gone.prt"))}},
         "NX|Konnte Dokumentendatei nicht \xC3\xB6"
         "ffnen."},
        {"a script's representation",
         {{u"CadModelRepresentation",
           mzComVariantC(mzIDispatchC(static_cast<mzIDispatch*>(script.get())))}},
         "NX|Given Model Representation Is Invalid|1"},
        {"a member named as its model",
         {{u"CadModelRepresentation", objectToVariant(representationOver(m_template, 1))},
          {u"CadModelDefinitionName", text("M90")},
          {u"CadModelRepresentationName", text("M90")}},
         "NX|Konnte Modell im Dokument nicht finden.|1"},
        {"a model whose representation is not valid",
         {{u"CadModelDefinition",
           mzComVariantC(mzIDispatchC(static_cast<mzIDispatch*>(scriptModel.get())))}},
         "NX|Konnte Familientabelleninstanz nicht finden.|1"},
        {"a member its family cannot make",
         {{u"CadModelRepresentation", objectToVariant(representationOver(m_template, 7))},
          {u"CadModelDefinitionName", text("M")},
          {u"CadModelRepresentationName", text("M99")},
          {u"CadDocument", objectToVariant(documentOver(a))}},
         "NX|Konnte Modell im Dokument nicht finden.|1"},
    };
    for (const refusalS& refusal : refusals) {
        SCOPED_TRACE(refusal.label);
        const nativeRunS run = display(refusal.parameters);
        EXPECT_EQ(run.m_thrown.substr(0, refusal.thrown.size()), refusal.thrown) << run.m_thrown;
    }
}

TEST_F(displayDocument, aFamilyMemberIsMadeInThePoolFolderSavedAndShown) {
    makeFamily();
    std::filesystem::create_directories(file("pool"));
    const tag_t poolPart = savedPart("pool/holder.prt");
    struct memberCaseS {
        const char* label;
        bool document;
        std::string made;
    };
    const memberCaseS cases[] = {
        {"the document's folder", true, file("pool/M90.prt")},
        {"without a document, the template's folder", false, file("M90.prt")},
    };
    for (const memberCaseS& c : cases) {
        SCOPED_TRACE(c.label);
        nativeParametersT parameters = {
            {u"CadModelRepresentation", objectToVariant(representationOver(m_template, 1))},
            {u"CadModelDefinitionName", text("M")},
            {u"CadModelRepresentationName", text("M90")}};
        if (c.document) {
            parameters.emplace_back(u"CadDocument", objectToVariant(documentOver(poolPart)));
        }
        const nativeRunS run = display(parameters);
        EXPECT_EQ(run.m_answer, 1) << run.m_thrown;
        EXPECT_EQ(displayedFile(), c.made);
        EXPECT_TRUE(std::filesystem::exists(c.made));
        NXOpen::Session::GetSession()->Parts()->BaseDisplay()->Close(true, true);
    }
}

// A member NX makes but cannot save is not shown: the command fails with NX's reason, and the
// member part and the file it made go again, also when the catalogue's name for the member is
// not the one NX names the row's file after.
TEST_F(displayDocument, aMemberThatCannotBeSavedIsNeitherShownNorLeftBehind) {
    makeFamily();
    const std::string shownBefore = displayedFile();
    for (const char* name : {"M90", "Bolt M90"}) {
        SCOPED_TRACE(name);
        nxstandin::testctl::failNext("BasePart::Save", 1020002);
        const nativeRunS run = display(
            {{u"CadModelRepresentation", objectToVariant(representationOver(m_template, 1))},
             {u"CadModelDefinitionName", text("M")},
             {u"CadModelRepresentationName", text(name)}});
        const std::string start =
            std::string("NX|Failed to save part family instance '") + name + "': ";
        EXPECT_EQ(run.m_thrown.rfind(start, 0), 0U) << run.m_thrown;
        EXPECT_GT(run.m_thrown.size(), (start + "|-1").size()) << "NX's failure text";
        EXPECT_EQ(displayedFile(), shownBefore);
        EXPECT_EQ(UF_PART_ask_part_tag(file("M90.prt").c_str()), NULL_TAG);
        EXPECT_FALSE(std::filesystem::exists(file("M90.prt"))) << "the row's file NX wrote";
    }
    EXPECT_TRUE(std::filesystem::exists(file("M.prt"))) << "the template's file stays";
}

} // namespace
} // namespace proxyTest
