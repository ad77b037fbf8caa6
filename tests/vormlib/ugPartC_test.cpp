// The NX part object's tag bookkeeping: entries are found by the node they view (two features of
// one NAME keep separate entries), the finds compare NAME with case and empty the out entry when
// nothing matches, copies keep their own lists, and a fresh object starts with the build's flags.
#include "vormlib/ugPartC.h"

#include "model/meta/metaObjectC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metaTestSupport.h"

namespace {

std::vector<unsigned int> entryTags(const tagEntryS& entry) {
    std::vector<unsigned int> tags;
    for (uint64_t i = 0; i < entry.tags.count(); ++i) {
        tags.push_back(entry.tags.at(i));
    }
    return tags;
}

class ugPartBookkeeping : public metaTestSupport::metaTreeTestC {
protected:
    void SetUp() override {
        metaTreeTestC::SetUp();
        m_tree = metaTestSupport::parsed(
            R"(PART(NAME("bracket") ITEMS(BASE(NAME("Pad")) CUT(NAME("Pad")) BASE(NAME("pocket")) )"
            R"(BASE() SKETCH(NAME("Profile")))))");
        metaObjectC items(m_tree.childNamedAt(metaTestSupport::text("ITEMS")), 0);
        for (int32_t i = 0; i < items.childCount(); ++i) {
            m_features.emplace_back(items.childAtPosition(static_cast<uint32_t>(i)), 0);
        }
    }
    void TearDown() override {
        m_features.clear();
        m_tree = metaObjectC();
        metaTreeTestC::TearDown();
    }

    // The document node as the PART command hands it over: a view.
    metaObjectC documentView() const { return metaObjectC(m_tree.getNodeHandle(), 0); }

    metaObjectC m_tree;
    std::vector<m3dFeatGenC> m_features; // Pad, Pad (a second feature), pocket, unnamed, sketch
};

TEST_F(ugPartBookkeeping, aFreshObjectStartsWithTheBuildsFlagsAndNoEntries) {
    const ugPartC part(documentView(), -1);
    EXPECT_EQ(part.getNodeHandle(), m_tree.getNodeHandle());
    EXPECT_FALSE(part.owns()) << "the document node stays the caller's";
    EXPECT_EQ(part.firstBody, 1);
    EXPECT_EQ(part.globalSketchCount, 0);
    EXPECT_EQ(part.targetBody, 0U);
    EXPECT_EQ(part.ugActivePart, 0U);
    EXPECT_EQ(part.reverseLoops, 0);
    EXPECT_EQ(part.partColorIndex, 0);
    EXPECT_TRUE(part.templateName.isEmpty());
    EXPECT_EQ(part.featureTags.count() + part.sketchTags.count() + part.paramsToRemove.count() +
                  part.ugSketchItems.count(),
              0U);
}

TEST_F(ugPartBookkeeping, tagsOfOneNodeShareAnEntryAndAnotherNodeOfTheSameNameGetsItsOwn) {
    ugPartC part(documentView(), -1);
    part.addFeatureTag(11, m_features[0]);
    part.addFeatureTag(12, m_features[0]);
    part.addFeatureTag(11, m_features[0]);
    part.addFeatureTag(21, m_features[1]);
    ASSERT_EQ(part.featureTags.count(), 2U);
    EXPECT_EQ(entryTags(part.featureTags.at(0)), (std::vector<unsigned int>{11, 12, 11}))
        << "in recording order, a repeated tag held twice";
    EXPECT_EQ(entryTags(part.featureTags.at(1)), std::vector<unsigned int>{21});
    EXPECT_FALSE(part.featureTags.at(0).feature.owns());

    tagEntryS found;
    ASSERT_EQ(part.findFeatureTags(metaTestSupport::text("Pad"), found), 1);
    EXPECT_EQ(entryTags(found), (std::vector<unsigned int>{11, 12, 11})) << "the first recorded";
    EXPECT_EQ(found.feature.getNodeHandle(), m_features[0].getNodeHandle());
}

TEST_F(ugPartBookkeeping, findsCompareTheNameWithCaseAndEmptyTheOutEntryWhenNothingMatches) {
    ugPartC part(documentView(), -1);
    tagEntryS found;
    found.tags.append(99);
    EXPECT_EQ(part.findFeatureTags(metaTestSupport::text("Pad"), found), 0) << "no entries at all";
    EXPECT_EQ(found.tags.count(), 0U) << "the earlier tags are gone";

    part.addFeatureTag(31, m_features[2]);
    part.addFeatureTag(41, m_features[3]);
    found.tags.append(99);
    EXPECT_EQ(part.findFeatureTags(metaTestSupport::text("Pocket"), found), 0);
    EXPECT_EQ(found.tags.count(), 0U);
    ASSERT_EQ(part.findFeatureTags(metaTestSupport::text(""), found), 1)
        << "a feature without NAME";
    EXPECT_EQ(entryTags(found), std::vector<unsigned int>{41});
    EXPECT_EQ(metaObjectC(m_features[3]).hasChildNamed(metaTestSupport::text("NAME")), 0)
        << "the search reads NAME without adding it";
}

TEST_F(ugPartBookkeeping, sketchesKeepTheirOwnList) {
    ugPartC part(documentView(), -1);
    const m3dSketchC sketch(m_features[4].getNodeHandle(), 0);
    part.addSketchTag(51, sketch);
    part.addSketchTag(52, sketch);
    tagEntryS found;
    EXPECT_EQ(part.findFeatureTags(metaTestSupport::text("Profile"), found), 0);
    ASSERT_EQ(part.findSketchTags(metaTestSupport::text("Profile"), found), 1);
    EXPECT_EQ(entryTags(found), (std::vector<unsigned int>{51, 52}));
}

TEST_F(ugPartBookkeeping, aCopyKeepsItsOwnListsWhenTheSourceRecordsMore) {
    ugPartC part(documentView(), -1);
    part.addFeatureTag(1, m_features[0]);
    part.addFeatureTag(2, m_features[1]);
    part.addFeatureTag(3, m_features[2]);
    part.addParamToRemove(7);
    part.templateName = metaTestSupport::text("seed.prt");
    const ugPartC copy(part);
    part.addFeatureTag(4, m_features[3]);
    part.addFeatureTag(5, m_features[0]);
    part.addParamToRemove(8);
    EXPECT_EQ(part.featureTags.count(), 4U);
    ASSERT_EQ(copy.featureTags.count(), 3U);
    EXPECT_EQ(entryTags(copy.featureTags.at(0)), std::vector<unsigned int>{1});
    EXPECT_EQ(copy.paramsToRemove.count(), 1U);
    EXPECT_EQ(copy.templateName.toUtf8(), "seed.prt");
    EXPECT_EQ(copy.getNodeHandle(), m_tree.getNodeHandle()) << "the same document";
}

TEST(appendTags, appendsEveryTagInOrder) {
    pageMemC<unsigned int> source;
    pageMemC<unsigned int> target;
    target.append(1);
    for (unsigned int tag = 2; tag < 12; ++tag) {
        source.append(tag);
    }
    appendTags(source, target);
    ASSERT_EQ(target.count(), 11U);
    for (unsigned int i = 0; i < 11; ++i) {
        EXPECT_EQ(target.at(i), i + 1);
    }
}

} // namespace
