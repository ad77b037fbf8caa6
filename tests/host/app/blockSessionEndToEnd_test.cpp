// The catalogue's session on a built part from end to end, every call by name as the catalogue
// makes it: the block reached through "iface.ugnx" and its document by name, its model and its
// one representation; the attribute list; a new attribute; the datum plane among the features; a
// new axis; the STL export; the save; the part closed and opened again with the attribute and
// the axis in it; and a family member made from a catalogue attribute.

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "blockSessionFixture.h"
#include "exportFiles.h"
#include "kivocat/ScriptObject.h"

namespace {

using namespace hostTest;
using kivocat::variantC;

// Attributes by name, the first of each name.
using attributesByNameT = std::map<std::string, variantC>;

class blockSessionEndToEnd : public blockSessionFixtureC {
protected:
    // The objects of the block the course works on.
    struct blockS {
        variantC document;
        variantC model;
        variantC representation;
    };

    blockS reachBlock();
    void expectBlockAttributes(const variantC& owner);
    void addNote(const variantC& representation);
    void expectPlaneFeature(const variantC& representation);
    void createAxis(const variantC& representation);
    void exportStl(const variantC& representation);
    void save(const variantC& document);
    blockS reopenBlock(const variantC& document);
    void expectAxis(const variantC& representation);
    void expectNote(const variantC& representation);
    void addFamilyMember(const blockS& block);

    attributesByNameT attributesOf(const variantC& owner);
    int32_t classOf(std::initializer_list<const char16_t*> names) {
        return constant(u"AttributeClass", names);
    }
    int32_t typeOf(const char16_t* name) { return constant(u"AttributeType", {name}); }
    int32_t representationType(std::initializer_list<const char16_t*> names) {
        return constant(u"RepresentationType", names);
    }
};

// The document by name, its root model definition (a part) and that model's only
// representation (an ordinary solid).
blockSessionEndToEnd::blockS blockSessionEndToEnd::reachBlock() {
    blockS block;
    block.document = answer(m_root, u"GetDocumentByName", {variantC(u"block")});
    const std::string fileName = text(answer(block.document, u"GetFileName"));
    EXPECT_TRUE(fileName.ends_with("block.prt")) << fileName;
    EXPECT_EQ(fileName, blockFile().string());
    const variantC modified = answer(block.document, u"IsModified");
    EXPECT_EQ(modified.kind(), kivocat::kindE::Bool);
    EXPECT_FALSE(modified.boolean()) << "the block was saved as it is";

    block.model = answer(block.document, u"GetRootModelDefinition");
    EXPECT_EQ(answer(block.model, u"GetModelType").i4(), constant(u"ModelType", {u"PART"}));
    const std::vector<variantC> representations = elementsOf(block.model, u"GetRepresentations");
    EXPECT_EQ(representations.size(), 1U);
    block.representation = representations.empty() ? variantC() : representations.front();
    EXPECT_EQ(answer(block.representation, u"GetRepresentationType").i4(),
              representationType({u"STATIC", u"SOLID", u"GENERIC"}));
    EXPECT_EQ(text(answer(block.representation, u"GetName")), "block");
    return block;
}

attributesByNameT blockSessionEndToEnd::attributesOf(const variantC& owner) {
    attributesByNameT found;
    for (const variantC& attribute : elementsOf(owner, u"GetAttributes")) {
        (void)found.emplace(text(answer(attribute, u"GetName")), attribute);
    }
    return found;
}

// The identity, the user attributes, L as a dimension, the mass properties of the steel block
// (whose mass the catalogue reads in grams) and its colour; its surface looked up as "Area".
void blockSessionEndToEnd::expectBlockAttributes(const variantC& owner) {
    const attributesByNameT attributes = attributesOf(owner);
    for (const char* name : {"MIdent", "QTR_MAT", "LEN", "L", "Volume", "Mass"}) {
        ASSERT_TRUE(attributes.contains(name)) << name;
    }
    EXPECT_EQ(text(answer(attributes.at("MIdent"), u"GetValue")), kBlockIdent);
    EXPECT_EQ(text(answer(attributes.at("QTR_MAT"), u"GetValue")), "S235");
    const int32_t dimension = classOf({u"CAD", u"DIMENSION"});
    EXPECT_EQ(answer(attributes.at("L"), u"GetAttributeClass").i4() & dimension, dimension);
    double volume = 0.0;
    double mass = 0.0;
    EXPECT_TRUE(answer(attributes.at("Volume"), u"GetValue").toDouble(&volume));
    EXPECT_TRUE(answer(attributes.at("Mass"), u"GetValue").toDouble(&mass));
    EXPECT_NEAR(volume, 100.0 * 50.0 * 20.0, 1e-4);
    EXPECT_NEAR(mass, volume * kBlockDensity * 1000.0, 1e-6);
    EXPECT_TRUE(attributes.contains("Color_R")) << "the block's body is displayed";
    const std::vector<variantC> area =
        elementsOf(owner, u"GetAttributesFilteredByName", {variantC(u"Area")});
    ASSERT_EQ(area.size(), 1U);
    double squareMillimetres = 0.0;
    EXPECT_TRUE(answer(area[0], u"GetValue").toDouble(&squareMillimetres));
    EXPECT_NEAR(squareMillimetres, 2.0 * (100.0 * 50.0 + 100.0 * 20.0 + 50.0 * 20.0), 16.0);
}

void blockSessionEndToEnd::addNote(const variantC& representation) {
    const variantC note = answer(representation, u"AddAttribute",
                                 {variantC(u"QTR_NOTE"), variantC(classOf({u"CAD", u"PARAMETER"})),
                                  variantC(typeOf(u"STRING")), variantC(u"hello")});
    EXPECT_EQ(text(answer(note, u"GetName")), "QTR_NOTE");
    EXPECT_EQ(text(answer(note, u"GetValue")), "hello");
}

void blockSessionEndToEnd::expectPlaneFeature(const variantC& representation) {
    std::vector<std::string> types;
    for (const variantC& feature : elementsOf(representation, u"GetFeatures")) {
        types.push_back(text(answer(feature, u"GetFeatureType")));
    }
    EXPECT_NE(std::find(types.begin(), types.end(), "cadPlaneFeatureDefinitionC"), types.end())
        << "the block's datum plane";
}

void blockSessionEndToEnd::createAxis(const variantC& representation) {
    const variantC axis = answer(representation, u"CreateAbsoluteAxis",
                                 {variantC(u"AX"), point(10.0, 0.0, 0.0), point(0.0, 0.0, 1.0)});
    EXPECT_EQ(text(answer(axis, u"GetFeatureType")), "cadAxisFeatureDefinitionC");
    EXPECT_EQ(coordinatesOf(answer(axis, u"GetPoint")), (std::array<double, 3>{10.0, 0.0, 0.0}));
    EXPECT_EQ(coordinatesOf(answer(axis, u"GetDirection")), (std::array<double, 3>{0.0, 0.0, 1.0}));
}

// An export without "UnitBase": the file in the block's millimetres, and the unit told back.
void blockSessionEndToEnd::exportStl(const variantC& representation) {
    const std::filesystem::path target = partsFolder() / "out" / "block.stl";
    std::filesystem::create_directories(target.parent_path());
    const variantC parameters = dictionary();
    const variantC exported =
        answer(representation, u"ExportToFile",
               {variantC(kivocat::fromUtf8(target.string())), variantC(u"stl"), parameters});
    EXPECT_EQ(exported.i4(), 1);
    double unitBase = 0.0;
    EXPECT_TRUE(item(parameters, u"UnitBase").toDouble(&unitBase));
    EXPECT_EQ(unitBase, 1.0);
    const std::array<double, 3> extent = testSupport::stlExtent(target);
    EXPECT_NEAR(extent[0], 100.0, 1e-9);
    EXPECT_NEAR(extent[1], 50.0, 1e-9);
    EXPECT_NEAR(extent[2], 20.0, 1e-9);
}

void blockSessionEndToEnd::save(const variantC& document) {
    EXPECT_EQ(answer(document, u"Save").i4(), 0);
    EXPECT_FALSE(answer(document, u"IsModified").boolean());
}

// Closes the block through the root and opens its file again; the block as reached anew.
blockSessionEndToEnd::blockS blockSessionEndToEnd::reopenBlock(const variantC& document) {
    EXPECT_EQ(answer(m_root, u"CloseDocument", {document}).i4(), 1);
    EXPECT_NE(refusal(m_root, u"GetDocumentByName", {variantC(u"block")}), "")
        << "the block is no longer loaded";
    const variantC opened =
        answer(m_root, u"OpenDocument", {variantC(kivocat::fromUtf8(blockFile().string()))});
    EXPECT_EQ(text(answer(opened, u"GetFileName")), blockFile().string());
    return reachBlock();
}

void blockSessionEndToEnd::expectAxis(const variantC& representation) {
    const variantC axis = answer(representation, u"GetFeatureByName", {variantC(u"AX")});
    ASSERT_NE(axis.object(), nullptr) << "the axis was saved with the block";
    EXPECT_EQ(text(answer(axis, u"GetFeatureType")), "cadAxisFeatureDefinitionC");
    EXPECT_EQ(coordinatesOf(answer(axis, u"GetPoint")), (std::array<double, 3>{10.0, 0.0, 0.0}));
    EXPECT_EQ(coordinatesOf(answer(axis, u"GetDirection")), (std::array<double, 3>{0.0, 0.0, 1.0}));
}

void blockSessionEndToEnd::expectNote(const variantC& representation) {
    const std::vector<variantC> notes =
        elementsOf(representation, u"GetAttributesFilteredByName", {variantC(u"QTR_NOTE")});
    ASSERT_EQ(notes.size(), 1U);
    EXPECT_EQ(text(answer(notes[0], u"GetValue")), "hello");
}

// B80 from the catalogue attribute LEN (a parameter of type DOUBLE) with the value 80: its part
// beside the block, the block a template of two representations, B80 a family instance that
// takes no attribute and whose document is not saved.
void blockSessionEndToEnd::addFamilyMember(const blockS& block) {
    kivocat::objectRefC length = kivocat::makeObject(u"test.catalogueAttribute");
    length->value(u"GetObjectType", variantC(u"cadAttributeC"))
        .value(u"GetName", variantC(u"LEN"))
        .value(u"GetAttributeClass", variantC(classOf({u"PARAMETER"})))
        .value(u"GetAttributeType", variantC(typeOf(u"DOUBLE")));
    const variantC member =
        answer(block.model, u"AddFamilyTableRepresentation",
               {variantC(u"B80"), variantC(std::vector<variantC>{variantC(length)}),
                dictionary({{u"LEN", variantC(80.0)}})});
    EXPECT_TRUE(std::filesystem::exists(partsFolder() / "B80.prt"));

    std::vector<std::string> names;
    for (const variantC& representation : elementsOf(block.model, u"GetRepresentations")) {
        names.push_back(text(answer(representation, u"GetFamilyTableMemberName")));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"block", "B80"}));
    const int32_t instance = representationType({u"FAMILYINSTANCE"});
    EXPECT_EQ(answer(member, u"GetRepresentationType").i4() & instance, instance);
    const attributesByNameT memberAttributes = attributesOf(member);
    ASSERT_TRUE(memberAttributes.contains("LEN"));
    EXPECT_EQ(text(answer(memberAttributes.at("LEN"), u"GetValue")), "80.00000000000000")
        << "the member's row value";
    EXPECT_EQ(refusal(member, u"AddAttribute",
                      {variantC(u"QTR_NOTE2"), variantC(classOf({u"CAD", u"PARAMETER"})),
                       variantC(typeOf(u"STRING")), variantC(u"no")}),
              "Proxies: Invalid Operation. Cannot add attribute to a family instance.");

    const variantC memberDocument = answer(m_root, u"GetDocumentByName", {variantC(u"B80")});
    const size_t warned = warnings().size();
    EXPECT_EQ(answer(memberDocument, u"Save").i4(), -1);
    const std::vector<std::string> after = warnings();
    ASSERT_EQ(after.size(), warned + 1);
    EXPECT_EQ(after.back(), "25 Geometry engine; part: " + (partsFolder() / "B80.prt").string() +
                                ": Cannot save a family instance.");
}

TEST_F(blockSessionEndToEnd, reachesTheBlockItsModelAndItsRepresentationByName) {
    (void)reachBlock();
}

TEST_F(blockSessionEndToEnd, findsThePlaneAddsAnAxisExportsSavesAndFindsTheAxisAfterReopening) {
    const blockS block = reachBlock();
    expectPlaneFeature(block.representation);
    createAxis(block.representation);
    exportStl(block.representation);
    save(block.document);
    const blockS reopened = reopenBlock(block.document);
    expectAxis(reopened.representation);
}

TEST_F(blockSessionEndToEnd, listsTheIdentityUserAttributesDimensionsAndMass) {
    const blockS block = reachBlock();
    expectBlockAttributes(block.model);
    expectBlockAttributes(block.representation);
}

TEST_F(blockSessionEndToEnd, makesTheFamilyMemberB80BesideTheBlock) {
    addFamilyMember(reachBlock());
}

// The whole course in one session, in the catalogue's order.
TEST_F(blockSessionEndToEnd, runsTheWholeCourse) {
    const blockS block = reachBlock();
    expectBlockAttributes(block.representation);
    addNote(block.representation);
    expectPlaneFeature(block.representation);
    createAxis(block.representation);
    exportStl(block.representation);
    save(block.document);
    const blockS reopened = reopenBlock(block.document);
    expectNote(reopened.representation);
    expectAxis(reopened.representation);
    addFamilyMember(reopened);
}

} // namespace
