// The NX part object as the 3D commands use it: the PART command hands it to the commands below
// it as build data through the reader, each feature command records its NX tags under its node,
// a copy taken during the build keeps its own lists, and a name used twice finds the first.

#include "geomcore/ugReader3dC.h"

#include "vormlib/ugPartC.h"

#include "model/meta/metaTreeApi.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "metaTestSupport.h"

namespace {

using metaTestSupport::parsed;
using metaTestSupport::text;

std::vector<unsigned int> tagsOf(const tagEntryS& entry) {
    std::vector<unsigned int> tags;
    for (uint64_t i = 0; i < entry.tags.count(); ++i) {
        tags.push_back(entry.tags.at(i));
    }
    return tags;
}

struct buildS {
    std::optional<ugPartC> part;
    std::optional<ugPartC> afterFirstFeature;
    unsigned int nextTag = 1;
};

// Runs the content with the build's part object as data, as the PART and ITEMS commands do.
class partLikeCommandC : public metaComC {
public:
    partLikeCommandC(const char* keyword, buildS& build)
        : metaComC(mzComStringC(keyword)), m_build(build) {}
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override {
        if (data == nullptr) {
            m_build.part.emplace(metaObjectC(metaApi::getParent(node), 0), -1);
            data = &*m_build.part;
        }
        for (metaTreePtrT child = node; child != 0; child = metaApi::getNext(child)) {
            reader.exeNode(child, data, 0);
        }
    }

private:
    buildS& m_build;
};

// A feature that makes two NX objects.
class featureCommandC : public metaComC {
public:
    explicit featureCommandC(buildS& build) : metaComC(mzComStringC("BASE")), m_build(build) {}
    void execute(metaReaderC&, metaTreePtrT node, void* data) override {
        auto* part = static_cast<ugPartC*>(data);
        const m3dFeatGenC feature(metaApi::getParent(node), 0);
        part->addFeatureTag(m_build.nextTag++, feature);
        part->addFeatureTag(m_build.nextTag++, feature);
        if (!m_build.afterFirstFeature) {
            m_build.afterFirstFeature.emplace(*part);
        }
    }

private:
    buildS& m_build;
};

TEST(ugPartCInABuild, featuresRecordUnderTheirNodesAndACopyKeepsItsOwnLists) {
    metaObjectC tree =
        parsed("PART(NAME(\"p\") ITEMS(BASE(NAME(\"Pad\")) SKETCH() BASE(NAME(\"Pad\"))))");
    buildS build;
    {
        ugReader3dC reader;
        reader.addCommand(new partLikeCommandC("PART", build));
        reader.addCommand(new partLikeCommandC("ITEMS", build));
        reader.addCommand(new featureCommandC(build));
        reader.execute(tree.getNodeHandle(), nullptr);
    }
    ASSERT_TRUE(build.part);
    const ugPartC& part = *build.part;
    ASSERT_EQ(part.featureTags.count(), 2U) << "one record per feature node";
    EXPECT_EQ(tagsOf(part.featureTags.at(0)), (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(tagsOf(part.featureTags.at(1)), (std::vector<unsigned int>{3, 4}));
    tagEntryS found;
    ASSERT_EQ(part.findFeatureTags(text("Pad"), found), 1);
    EXPECT_EQ(tagsOf(found), (std::vector<unsigned int>{1, 2})) << "the first of the two";
    ASSERT_TRUE(build.afterFirstFeature);
    ASSERT_EQ(build.afterFirstFeature->featureTags.count(), 1U);
    EXPECT_EQ(tagsOf(build.afterFirstFeature->featureTags.at(0)),
              (std::vector<unsigned int>{1, 2}));
    EXPECT_EQ(part.getNodeHandle(), tree.getNodeHandle());
    EXPECT_FALSE(part.owns());
}

} // namespace
