// Tests of the module descriptor: the formats are added with their children in a fixed order,
// repeated names make repeated items, and the information is written in place.

#include "model/iface/mDllIfaceInfoC.h"
#include "model/iface/mFormatListsC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

// The tags of the node's children, in order.
std::vector<std::string> childTags(metaTreePtrT node) {
    // Only the direct children are listed, not what lies below them, so a test can check which
    // groups a call created without spelling out their content.
    std::vector<std::string> tags;
    for (metaTreePtrT child = metaApi::getFirstChild(node); child != 0;
         child = metaApi::getNext(child)) {
        tags.push_back(metaApi::getTag(child).toUtf8());
    }
    return tags;
}

// Gives each test a fresh, empty descriptor node. The fixture owns the tree through m_root and
// hands out views of it, so a test can take several descriptors and they all write to the same
// node.
class mBaseDllCTest : public metaTreeTestC {
protected:
    void SetUp() override {
        // The base set-up runs first, because the parse below already builds a tree.
        metaTreeTestC::SetUp();
        m_root = parsed("IFACEDLL()");
    }
    void TearDown() override {
        // Assigning an empty object releases the tree before the base class tears down what it set
        // up; left to the destructor, the release would come after that.
        m_root = metaObjectC();
        metaTreeTestC::TearDown();
    }

    mBaseDllC descriptor() { return mBaseDllC(m_root.getNodeHandle(), 0); }

    metaObjectC m_root;
};

TEST_F(mBaseDllCTest, anOutputFormatHoldsItsValuesInTheirOrder) {
    mBaseDllC root = descriptor();
    // The arguments do not come in the order of storage: the mode is passed first and stored last,
    // as OUTMODE(2) behind the description.
    const mOutFormatItemC item = root.addOutFormat(2, text("STEP"), text("3D"), text("stp"),
                                                   text("step.bmp"), text("STEP AP214"));
    // Only the group that is needed appears; adding an output format creates no IOPAIRS.
    EXPECT_EQ(childTags(m_root.getNodeHandle()), std::vector<std::string>{"OUTFMTS"});
    EXPECT_EQ(rendered(m_root.getNodeHandle()),
              "IFACEDLL(OUTFMTS(OUTFMT(NAME(\"STEP\") GROUP(\"3D\") FILEEXT(\"stp\") "
              "TOOLBARBMP(\"step.bmp\") DESC(\"STEP AP214\") OUTMODE(2))))");
    EXPECT_EQ(item.getNodeHandle(), root.getOutFormats().at(0).getNodeHandle());
}

TEST_F(mBaseDllCTest, anInputFormatStandsInItsOwnPair) {
    mBaseDllC root = descriptor();
    // The result is the pair, not the INFMT inside it. Here the mode stands second, right behind
    // the name, unlike in an output format. The bitmap without text still gets its child, so the
    // number of children does not depend on the values.
    mIoPairC pair =
        root.addInFormat(3, text("IGES"), text("3D"), text("igs"), text(""), text("IGES 5.3"));
    EXPECT_EQ(rendered(m_root.getNodeHandle()),
              "IFACEDLL(IOPAIRS(IOPAIR(INFMT(NAME(\"IGES\") INMODE(3) GROUP(\"3D\") "
              "FILEEXT(\"igs\") TOOLBARBMP(\"\") DESC(\"IGES 5.3\")))))");
    EXPECT_EQ(pair.getNodeHandle(), root.getIoPairs().at(0).getNodeHandle());
}

TEST_F(mBaseDllCTest, twoFormatsOfOneNameAreTwoItems) {
    mBaseDllC root = descriptor();
    root.addOutFormat(0, text("STL"), text(""), text("stl"), text(""), text("first"));
    // The name is no key: a second STL is appended and does not overwrite the first, even though
    // their group and extension agree as well.
    root.addOutFormat(1, text("STL"), text(""), text("stl"), text(""), text("second"));
    EXPECT_EQ(root.getOutFormats().count(), 2);
}

TEST_F(mBaseDllCTest, theInformationIsOverwrittenInPlace) {
    mBaseDllC root = descriptor();
    root.setInfo(text("vormnx"), text("1.0"), text("NX interface"), text("2026-01-01"));
    // The second call sets all four values again. Each must replace the text in its own child, as
    // an appended one would make the rendered node longer.
    const mDllIfaceInfoC info =
        root.setInfo(text("vormnx"), text("2.0"), text("NX interface module"), text("2026-12-16"));
    EXPECT_EQ(rendered(info.getNodeHandle()),
              "INFO(NAME(\"vormnx\") VERSION(\"2.0\") DESC(\"NX interface module\") "
              "DATE(\"2026-12-16\"))");
}

TEST_F(mBaseDllCTest, anEmptyDescriptorBuildsNothing) {
    // A descriptor without a node has nowhere to add anything, so both calls answer an object
    // without a node and callers can test for that.
    mBaseDllC empty;
    EXPECT_EQ(empty.addOutFormat(0, text("A"), text(""), text(""), text(""), text("")).hasNode(),
              0);
    EXPECT_EQ(empty.setInfo(text("a"), text("b"), text("c"), text("d")).hasNode(), 0);
}

} // namespace
