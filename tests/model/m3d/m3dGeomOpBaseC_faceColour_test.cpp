// Tests of the face colour of a feature: what setFaceColour writes getFaceColour reads back,
// whatever colour entries the sets held before; two entries make the colour undecided; entries are
// chosen by their payload's exact class name, so an entry that merely mentions the class survives;
// the values are stored unchanged; without annotation sets reading and removing change nothing.

#include "model/features/m3dFeatBaseC.h"

#include "model/m3d/annotationPayload.h"
#include "model/m3d/m3dAnnotationC.h"

#include "m3dTestSupport.h"
#include "metaTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using m3dTestSupport::childTags;
using m3dTestSupport::childText;
using metaTestSupport::metaTreeTestC;
using metaTestSupport::parsed;
using metaTestSupport::rendered;
using metaTestSupport::text;

using m3dGeomOpBaseCFaceColourTest = metaTreeTestC;

std::string colourPayload(const char* className, const std::string& components) {
    return std::string("RCCINS(NAME(\"") + className + "\") RCIPL(" + components + "))";
}

std::string component(const char* name, double value) {
    return std::string("RCIPD(NAME(\"") + name + "\") VALUE(" + std::to_string(value) + ")) ";
}

const std::string kRed = colourPayload("SYS_FaceAttributeColor",
                                       component("R", 1) + component("G", 0) + component("B", 0));
// A text attribute whose value names the colour class.
const std::string kMention = "RCCINS(NAME(\"SYS_FaceAttributeText\") RCIPL(RCIPS(NAME(\"TEXT\")"
                             " VALUE(\"see SYS_FaceAttributeColor\"))))";

// A feature whose sets hold one entry per payload: entries of the feature set first, then one face
// entry per face payload.
metaObjectC featureWith(const std::vector<std::string>& featureEntries,
                        const std::vector<std::string>& faceEntries) {
    std::string sets = "BASE(NAME(\"b\") ANNOTATIONSETS(ANNOTATIONSETFEAT(";
    for (size_t i = 0; i < featureEntries.size(); ++i) {
        sets += "ANNOTATIONFEAT() ";
    }
    sets += ") ANNOTATIONSETFACE(";
    for (size_t i = 0; i < faceEntries.size(); ++i) {
        sets += "ANNOTATIONFACE(POINT3D(0 0 0)) ";
    }
    metaObjectC tree = parsed(sets + ")))");
    const metaObjectC list(tree.childNamedAt(mzComStringC("ANNOTATIONSETS")), 0);
    const std::vector<std::string>* payloads[] = {&featureEntries, &faceEntries};
    for (int32_t set = 0; set < 2; ++set) {
        const metaObjectC entries(list.childAtPosition(static_cast<uint32_t>(set)), 0);
        for (size_t i = 0; i < payloads[set]->size(); ++i) {
            m3dAnnotationC(entries.childAtPosition(static_cast<uint32_t>(i)), 0)
                .setFacdString(text((*payloads[set])[i]));
        }
    }
    return tree;
}

// The FACD texts of the set's entries, in order.
std::vector<std::string> payloadsOf(metaTreePtrT feature, const char* setTag) {
    const metaObjectC list(metaObjectC(feature, 0).childNamedAt(mzComStringC("ANNOTATIONSETS")), 0);
    const metaObjectC set(list.childNamedAt(mzComStringC(setTag, -1)), 0);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < set.childCount(); ++i) {
        texts.push_back(m3dAnnotationC(set.childAtPosition(static_cast<uint32_t>(i)), 0)
                            .getFacdString()
                            .toUtf8());
    }
    return texts;
}

TEST_F(m3dGeomOpBaseCFaceColourTest, whatIsSetIsReadBackAsTheOneColour) {
    metaObjectC tree = featureWith({"A1", kRed, kMention, kRed}, {});
    m3dFeatBaseC feature(tree.getNodeHandle(), 0);
    const double written[3] = {0.2, 0.4, 0.6};
    feature.setFaceColour(written);

    double colour[3] = {-1, -1, -1};
    ASSERT_TRUE(feature.getFaceColour(colour));
    EXPECT_EQ(colour[0], 0.2);
    EXPECT_EQ(colour[1], 0.4);
    EXPECT_EQ(colour[2], 0.6);
    const std::vector<std::string> entries = payloadsOf(tree.getNodeHandle(), "ANNOTATIONSETFEAT");
    ASSERT_EQ(entries.size(), 3u) << "both old colour entries gone, one new one appended";
    EXPECT_EQ(entries[0], "A1");
    EXPECT_EQ(entries[1], kMention) << "an entry that only mentions the class survives";
    metaObjectC payload = parsed(entries[2]);
    EXPECT_EQ(rendered(payload.getNodeHandle()),
              "RCCINS(NAME(\"SYS_FaceAttributeColor\") RCIPL(RCIPD(NAME(\"R\") VALUE(0.2))"
              " RCIPD(NAME(\"G\") VALUE(0.4)) RCIPD(NAME(\"B\") VALUE(0.6))))");
}

TEST_F(m3dGeomOpBaseCFaceColourTest, twoColourEntriesLeaveTheColourUndecidedUntilTheNextSet) {
    metaObjectC tree = featureWith({kRed}, {kMention, kRed});
    m3dFeatBaseC feature(tree.getNodeHandle(), 0);
    double colour[3] = {-1, -1, -1};
    EXPECT_FALSE(feature.getFaceColour(colour));
    EXPECT_EQ(colour[0], -1.0);
    EXPECT_EQ(colour[1], -1.0);
    EXPECT_EQ(colour[2], -1.0) << "the caller's values stay untouched";

    const double written[3] = {0, 0.5, 1};
    feature.setFaceColour(written);
    ASSERT_TRUE(feature.getFaceColour(colour)) << "the set removed the face set's entry too";
    EXPECT_EQ(colour[1], 0.5);
    EXPECT_EQ(payloadsOf(tree.getNodeHandle(), "ANNOTATIONSETFACE"),
              (std::vector<std::string>{kMention}));
}

TEST_F(m3dGeomOpBaseCFaceColourTest, theReaderTakesWhatTheRecordHolds) {
    struct caseS {
        const char* label;
        std::string payload;
        bool found;
        double r, g, b;
    };
    const caseS cases[] = {
        {"a record without G reads green 0",
         colourPayload("SYS_FaceAttributeColor", component("B", 0.75) + component("R", 0.5)), true,
         0.5, 0, 0.75},
        {"values outside 0 to 1 stay as stored",
         colourPayload("SYS_FaceAttributeColor",
                       component("R", 2.5) + component("G", -1) + component("B", 0)),
         true, 2.5, -1, 0},
        {"another letter case is another class",
         colourPayload("sys_faceattributecolor", component("R", 1)), false, -1, -1, -1},
        {"an unparsable record is none", "RCCINS(NAME(\"SYS_FaceAttributeColor\")", false, -1, -1,
         -1},
    };
    for (const caseS& c : cases) {
        metaObjectC tree = featureWith({c.payload}, {});
        double colour[3] = {-1, -1, -1};
        EXPECT_EQ(m3dFeatBaseC(tree.getNodeHandle(), 0).getFaceColour(colour), c.found) << c.label;
        EXPECT_EQ(colour[0], c.r) << c.label;
        EXPECT_EQ(colour[1], c.g) << c.label;
        EXPECT_EQ(colour[2], c.b) << c.label;
    }
}

TEST_F(m3dGeomOpBaseCFaceColourTest, storedValuesRoundTripUnchanged) {
    metaObjectC tree = parsed("BASE(NAME(\"b\"))");
    m3dFeatBaseC feature(tree.getNodeHandle(), 0);
    const double written[3] = {2.5, -1, 1.0 / 3.0};
    feature.setFaceColour(written);
    double colour[3] = {};
    ASSERT_TRUE(feature.getFaceColour(colour));
    EXPECT_EQ(colour[0], 2.5);
    EXPECT_EQ(colour[1], -1.0);
    EXPECT_EQ(colour[2], 1.0 / 3.0) << "the text form keeps every bit";
    EXPECT_EQ(childTags(tree.getNodeHandle()),
              (std::vector<std::string>{"NAME", "ANNOTATIONSETS"}));
}

TEST_F(m3dGeomOpBaseCFaceColourTest, removeTakesEveryColourEntryAndNothingElse) {
    metaObjectC bare = parsed("BASE(NAME(\"b\"))");
    m3dFeatBaseC plain(bare.getNodeHandle(), 0);
    double colour[3] = {-1, -1, -1};
    EXPECT_FALSE(plain.getFaceColour(colour));
    EXPECT_FALSE(plain.removeFaceColour());
    EXPECT_EQ(rendered(bare.getNodeHandle()), "BASE(NAME(\"b\"))") << "nothing is created";

    metaObjectC tree = featureWith({kMention, kRed}, {kRed});
    m3dFeatBaseC feature(tree.getNodeHandle(), 0);
    EXPECT_TRUE(feature.removeFaceColour());
    EXPECT_EQ(payloadsOf(tree.getNodeHandle(), "ANNOTATIONSETFEAT"),
              (std::vector<std::string>{kMention}));
    EXPECT_TRUE(payloadsOf(tree.getNodeHandle(), "ANNOTATIONSETFACE").empty());
    EXPECT_FALSE(feature.getFaceColour(colour));
    EXPECT_FALSE(feature.removeFaceColour()) << "nothing left to remove";

    metaObjectC faceOnly = parsed("BASE(ANNOTATIONSETS(ANNOTATIONSETFACE()))");
    EXPECT_FALSE(m3dFeatBaseC(faceOnly.getNodeHandle(), 0).removeFaceColour());
    EXPECT_EQ(childText(faceOnly.getNodeHandle(), "ANNOTATIONSETS"),
              "ANNOTATIONSETS(ANNOTATIONSETFACE() ANNOTATIONSETFEAT())");
}

} // namespace
