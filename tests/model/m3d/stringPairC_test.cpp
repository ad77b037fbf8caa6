// Tests of the containers of the assembly model: the string pair, paged sequences of mate views
// and of string pairs, and the typed containers over members, connection points and mates.

#include "model/m3d/assemblyTextOps.h"
#include "model/m3d/m3dAnnotationSetsC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dMateC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/stringPairC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/pageMemC.h"

#include "metaTestSupport.h"

#include <gtest/gtest.h>

namespace {

using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::text;

// The text operations under the assembly model's names answer as the text value's own.
TEST(assemblyTextOps, answerAsTheTextValueDoes) {
    const mzComStringC text("a@b@c");
    struct searchS {
        const char* label;
        int32_t found;
        int32_t expected;
    };
    const searchS searches[] = {
        {"first @", findText(text, mzComStringC("@")), 1},
        {"last @", findLastText(text, mzComStringC("@")), 3},
        {"no #", findText(text, mzComStringC("#")), -1},
        {"no # from the end", findLastText(text, mzComStringC("#")), -1},
        {"case counts", findText(text, mzComStringC("B")), -1},
        {"length", textLength(text), 5},
    };
    for (const searchS& c : searches) {
        EXPECT_EQ(c.found, c.expected) << c.label;
    }
    EXPECT_EQ(copyConstructString(text), text);
    mzComStringC out;
    EXPECT_EQ(&copyStringInto(text, out), &out);
    EXPECT_EQ(out, text);
    EXPECT_TRUE(stringsEqualSwapped(text, out));
    EXPECT_FALSE(stringsEqualSwapped(text, mzComStringC("A@b@c")));
    EXPECT_EQ(numberText(out, 255, 16), mzComStringC("ff"));
    EXPECT_TRUE(textNotEmpty(text));
    EXPECT_FALSE(textNotEmpty(mzComStringC()));
}

TEST(stringPairC, holdsOneTextTwiceOrTwoTexts) {
    const stringPairC empty;
    EXPECT_TRUE(empty.first.isEmpty());
    EXPECT_TRUE(empty.second.isEmpty());
    const stringPairC path(text("2@1"));
    EXPECT_EQ(path.first.toUtf8(), "2@1");
    EXPECT_EQ(path.second.toUtf8(), "2@1");

    pageMemC<stringPairC> pairs;
    pairs.append(path);
    pairs.at(0).second = text("2");
    const pageMemC<stringPairC> copy(pairs);
    EXPECT_EQ(copy.at(0).first.toUtf8(), "2@1");
    EXPECT_EQ(copy.at(0).second.toUtf8(), "2");
    EXPECT_EQ(path.second.toUtf8(), "2@1") << "the appended pair was a copy";
}

using assemblyContainersTest = metaTreeTestC;

TEST_F(assemblyContainersTest, copiedSequencesOfMateViewsViewTheSameNodes) {
    metaObjectC mates = parsed("MATES(TRANSZ() TRANSZ() TRANSZ() TRANSZ() TRANSZ() TRANSZ()"
                               " TRANSZ() TRANSZ() TRANSZ())");
    pageMemC<m3dMateC> views;
    for (int32_t i = 0; i < mates.childCount(); ++i) {
        views.append(m3dMateC(mates.childAtPosition(static_cast<uint32_t>(i)), 0));
    }
    const pageMemC<m3dMateC> copy(views);
    ASSERT_EQ(copy.count(), 9u);
    for (uint64_t i = 0; i < copy.count(); ++i) {
        EXPECT_EQ(copy.at(i).getNodeHandle(), views.at(i).getNodeHandle()) << i;
        EXPECT_FALSE(copy.at(i).owns()) << i;
    }
}

TEST_F(assemblyContainersTest, keyContainersCountOnlyTheirKeywordListsCountAll) {
    metaObjectC tree = parsed("ASSEMBLY(MEMBER(NAME(\"m1\")) CONNECT(CONNPOINT() CONNPOINT())"
                              " MATES(TRANSZ() ROTATEZ()) MEMBER(NAME(\"m2\")) NAME(\"a\"))");
    const metaObjKeyContainerTemplateC<m3dMemberC> members(tree.getNodeHandle(), 0);
    EXPECT_EQ(members.count(), 2);
    EXPECT_EQ(members.at(1).getNodeHandle(), tree.childAtPosition(3));
    const metaObjKeyContainerTemplateC<m3dConnPointC> points(tree.childAtPosition(1), 0);
    EXPECT_EQ(points.count(), 2);
    const metaObjListObjectCommonBaseTemplateC<m3dMateC> mates(tree.childAtPosition(2), 0);
    EXPECT_EQ(mates.count(), 2);
    EXPECT_EQ(mates.at(1).getNodeHandle(),
              metaApi::getNext(metaApi::getFirstChild(tree.childAtPosition(2))));
}

// A list façade whose list part comes first names its node through the shared base, and every
// view tells whether it owns its node.
TEST(assemblyContainers, listFacadesNameTheirNodeAndTellWhetherTheyOwnIt) {
    metaObjectC tree = parsed("ANNOTATIONSETS(ANNOTATIONSETFACE())");
    const m3dAnnotationSetsC sets(tree.getNodeHandle(), 0);
    EXPECT_EQ(getListFacadeNodeHandle(sets), tree.getNodeHandle());
    EXPECT_FALSE(static_cast<const metaObjectVirtualDataBaseC&>(sets).ownsNode());
    EXPECT_TRUE(static_cast<const metaObjectVirtualDataBaseC&>(tree).ownsNode());
}

} // namespace
