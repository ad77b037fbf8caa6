// The part identity attribute: KIVOPARTIDENT is written as 100-unit pieces (a multiple of 100
// ends with an empty element) and read back whole, also when pieces repeat, also from the older
// single attributes, with its escapes undone; a part without it answers 0 and leaves the record
// alone; it survives a save and a reopen; and a component whose part carries a catalogue
// identity lies in a catalogue component.
#include "vormlib/ugattributes.h"

#include "model/meta/metaObjStrC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/AttributeManager.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"
#include "uf_part.h"

#include <optional>
#include <string>
#include <vector>

#include "vormlibFixture.h"

using namespace vormlibTest;
namespace inspect = nxstandin::inspect;

namespace {

// Returns the elements in index order. A part without the attribute gives an empty vector, which
// stays distinct from the single empty string that an empty record leaves.
std::vector<std::string> identElements(tag_t part) {
    for (const inspect::attributeInfoC& attribute : inspect::attributes(part)) {
        if (attribute.title == "KIVOPARTIDENT") {
            return attribute.values;
        }
    }
    return {};
}

// A record whose MIDENT is the text.
ugPartAttrC record(const std::string& ident) {
    ugPartAttrC attr(1);
    // The text is set through the child node of attr, so the record returned below carries it.
    metaObjStrC(attr.childByName("MIDENT"), 0).setString(text(ident));
    return attr;
}

// Returns the MIDENT as UTF-8, so tests can compare it with plain byte strings. The last output of
// getMIdent is not wanted here and is passed as null.
std::string midentOf(ugPartAttrC& attr) {
    mzComStringC ident;
    return getMIdent(attr, &ident, nullptr).toUtf8();
}

// Writes the pieces as the elements of a string array attribute, as an earlier writer did.
void writeArray(tag_t part, const std::string& title, const std::vector<std::string>& pieces) {
    NXOpen::BasePart* owner = basePartOf(part);
    NXOpen::AttributePropertiesBuilder* builder =
        NXOpen::Session::GetSession()->AttributeManager()->CreateAttributePropertiesBuilder(
            owner, {owner}, 0);
    builder->SetTitle(title);
    builder->SetArray(true);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // One builder serves all elements: the index and the value must be set before each
        // CreateAttribute, which stores that one element.
        builder->SetArrayIndex(static_cast<int>(i));
        builder->SetStringValue(pieces[i]);
        builder->CreateAttribute();
    }
    builder->Destroy();
}

class kivoAttr : public vormlibTestC {};

TEST_F(kivoAttr, aRecordIsWrittenInPiecesOf100AndReadBackWhole) {
    // Length of the record's text around an empty MIDENT. Filling the MIDENT with c.length - base
    // characters makes the whole text exactly c.length long. The subtraction is unsigned, so a new
    // case must not be shorter than base.
    const size_t base = record("").toText(1, 0).toUtf8().size();
    struct caseS {
        size_t length;
        std::vector<size_t> elements;
    } cases[] = {{200, {100, 100, 0}}, {250, {100, 100, 50}}, {99, {99}}};
    for (const caseS& c : cases) {
        ugPartAttrC written = record(std::string(c.length - base, 'x'));
        // Checks the premise of the case: an x takes one character in the text, so the length
        // comes out as planned before the pieces are counted.
        ASSERT_EQ(written.toText(1, 0).length(), static_cast<int32_t>(c.length));
        // Each length gets its own part. On a shared one, the 99 case would still show the three
        // elements of the 250 case before it, as elements left over are emptied and not removed.
        const tag_t part = newPart("ident" + std::to_string(c.length) + ".prt")->Tag();
        setKivoAttr(part, written);
        const std::vector<std::string> elements = identElements(part);
        std::vector<size_t> lengths;
        for (const std::string& element : elements) {
            lengths.push_back(element.size());
        }
        EXPECT_EQ(lengths, c.elements) << c.length;
        ugPartAttrC read(1);
        ASSERT_EQ(getKivoAttr(part, read), 1) << c.length;
        EXPECT_EQ(read.toText(1, 0), written.toText(1, 0)) << c.length;
        EXPECT_TRUE(read.owns());
    }
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

// A shorter identity over a longer one reads back as the shorter alone: the elements the
// longer one left behind are emptied.
TEST_F(kivoAttr, aShorterRecordOverALongerOneReadsBackAlone) {
    const tag_t part = workPart();
    ugPartAttrC longer = record(std::string(250, 'x'));
    setKivoAttr(part, longer);
    // 250 x's plus the text around them need more than two pieces but no more than three.
    ASSERT_EQ(identElements(part).size(), 3U);
    ugPartAttrC shorter = record("CAT-2");
    setKivoAttr(part, shorter);
    const std::vector<std::string> elements = identElements(part);
    // The count stays at 3. Only the contents go, because any text left in the later elements
    // would be joined behind the shorter record.
    ASSERT_EQ(elements.size(), 3U);
    EXPECT_EQ(elements[1], "");
    EXPECT_EQ(elements[2], "");
    ugPartAttrC read(1);
    ASSERT_EQ(getKivoAttr(part, read), 1);
    EXPECT_EQ(read.toText(1, 0), shorter.toText(1, 0));
    EXPECT_EQ(midentOf(read), "CAT-2");
    EXPECT_EQ(inspect::liveBuilders(), 0);
}

TEST_F(kivoAttr, anEmptyRecordIsOneEmptyElementAndReadsAsNone) {
    ugPartAttrC empty(0);
    empty.reset();
    setKivoAttr(workPart(), empty);
    // The attribute exists with one empty element, so the 0 below comes from its empty content and
    // not from a missing title.
    EXPECT_EQ(identElements(workPart()), std::vector<std::string>{""});
    // The record is filled beforehand, so that a read which cleared or replaced it would show in
    // the MIDENT.
    ugPartAttrC read = record("kept");
    EXPECT_EQ(getKivoAttr(workPart(), read), 0);
    EXPECT_EQ(midentOf(read), "kept");
}

TEST_F(kivoAttr, aPartWithoutTheAttributeAnswers0AndLeavesTheRecord) {
    ugPartAttrC read = record("kept");
    // The node handle is compared as well as the text, which also catches a read that swaps the
    // tree for another one with equal content.
    const metaTreePtrT node = read.getNodeHandle();
    EXPECT_EQ(getKivoAttr(workPart(), read), 0);
    EXPECT_EQ(read.getNodeHandle(), node);
    EXPECT_EQ(midentOf(read), "kept");
}

TEST_F(kivoAttr, escapesAreUndone) {
    writeArray(workPart(), "KIVOPARTIDENT",
               {R"(UGPARTATTR(MIDENT("M\ugrep:aeller \ugrep:oe\ugrep:ue\ugrep:ss")))"});
    ugPartAttrC read(1);
    ASSERT_EQ(getKivoAttr(workPart(), read), 1);
    EXPECT_EQ(midentOf(read), "M\xC3\xA4ller \xC3\xB6\xC3\xBC\xC3\x9F");
}

TEST_F(kivoAttr, theOlderSingleAttributesAreRead) {
    // The text is cut after 10 characters, so neither half is a complete record. Only joining _0_
    // and _1_ in that order gives one that can be parsed.
    const std::string whole = record("OLD-4711").toText(1, 0).toUtf8();
    basePartOf(workPart())->SetUserAttribute("KIVOPARTIDENT_0_", -1, whole.substr(0, 10), 0);
    basePartOf(workPart())->SetUserAttribute("KIVOPARTIDENT_1_", -1, whole.substr(10), 0);
    ugPartAttrC read(1);
    ASSERT_EQ(getKivoAttr(workPart(), read), 1);
    EXPECT_EQ(midentOf(read), "OLD-4711");
}

TEST_F(kivoAttr, aRecordThatRepeatsAPieceReadsBackWhole) {
    const std::string blanks(100, ' ');
    // "UGPARTATTR(" has 11 characters, so 89 blanks fill the piece to 100. The blanks between the
    // tokens have no effect on the parsed record.
    const std::string opening = "UGPARTATTR(" + std::string(89, ' ');
    // Pieces one and three are equal. A reader that took the repeat for the end of the array would
    // stop with the bracket still open and never reach the MIDENT.
    writeArray(workPart(), "KIVOPARTIDENT", {blanks, opening, blanks, R"(MIDENT("CAT-1")))"});
    ugPartAttrC read(1);
    ASSERT_EQ(getKivoAttr(workPart(), read), 1);
    EXPECT_EQ(midentOf(read), "CAT-1") << "the third piece equals the first and is read too";
}

TEST_F(kivoAttr, theRecordSurvivesSaveCloseAndReopen) {
    ugPartAttrC written = record("CAT-SAVED");
    setKivoAttr(workPart(), written);
    // The path is copied before saving, because the save below also closes the part and its
    // pointer and tag must not be used after that.
    const std::string path = basePartOf(workPart())->FullPath().str();
    delete basePartOf(workPart())->Save(false, true);
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::BasePart* reopened = NXOpen::Session::GetSession()->Parts()->OpenBase(path, &status);
    delete status;
    ASSERT_NE(reopened, nullptr);
    ugPartAttrC read(1);
    // Reads through the tag of the reopened part, so the value has come from the saved file.
    ASSERT_EQ(getKivoAttr(reopened->Tag(), read), 1);
    EXPECT_EQ(midentOf(read), "CAT-SAVED");
}

TEST_F(kivoAttr, aComponentOfACataloguePartLiesInACatalogueComponent) {
    EXPECT_FALSE(isInCatalogueComponent(NULL_TAG)) << "a plain work part";
    // The tag is kept here because newPart below creates further parts, and the assembly has to be
    // made the displayed part again afterwards.
    const tag_t assembly = workPart();
    NXOpen::BasePart* child = newPart("catalogue.prt");
    ugPartAttrC identity = record("CAT-9");
    setKivoAttr(child->Tag(), identity);
    // The identity is set before the save, and both parts are saved because AddComponent names
    // them by file. The save leaves the part open, so child can be used again at the end.
    delete child->Save(false, false);
    NXOpen::BasePart* plain = newPart("plain.prt");
    delete plain->Save(false, false);
    // Makes the assembly current again, so that the NULL_TAG query further down asks about it and
    // not about the part created last.
    ASSERT_EQ(UF_PART_set_display_part(assembly), 0);
    auto* part = dynamic_cast<NXOpen::Part*>(basePartOf(assembly));
    NXOpen::PartLoadStatus* status = nullptr;
    const tag_t catalogueComponent =
        part->ComponentAssembly()
            ->AddComponent(file("catalogue.prt"), "", "CAT", {0, 0, 0}, {}, -1, &status)
            ->Tag();
    delete status;
    const tag_t plainComponent =
        part->ComponentAssembly()
            ->AddComponent(file("plain.prt"), "", "PLAIN", {0, 0, 0}, {}, -1, &status)
            ->Tag();
    delete status;
    EXPECT_TRUE(isInCatalogueComponent(catalogueComponent));
    EXPECT_FALSE(isInCatalogueComponent(plainComponent));
    EXPECT_FALSE(isInCatalogueComponent(NULL_TAG)) << "the assembly itself carries none";
    // The identity is emptied after the component was placed. The answer changes at once, so it
    // depends on the part's present attribute, and an attribute with an empty MIDENT does not
    // count as an identity.
    ugPartAttrC blank = record("");
    setKivoAttr(child->Tag(), blank);
    EXPECT_FALSE(isInCatalogueComponent(catalogueComponent)) << "an empty MIDENT";
}

} // namespace
