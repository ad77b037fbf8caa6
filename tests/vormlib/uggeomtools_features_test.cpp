// Extrude and revolve features checked by the geometry they build: volumes and faces, the limits
// of each side index (the extrude's draft negated with the end), limits that name a part
// expression and follow it, booleans with the target body, the draft threshold, and refusals:
// the warning, the error text in its translation, the preference restored and nothing left
// alive; a revolve without centre line refused before any builder is made.
#include "vormlib/uggeomtools.h"

#include "vormlib/ugPartC.h"

#include "buildercommon/errorC.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/m3d/m3dPartExprC.h"
#include "model/meta/metaObjectC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Preferences.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_modl.h"
#include "uf_part.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "creationWarnings.h"
#include "kivoCoreTestAccess.h"
#include "metaTestSupport.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

using booleanT = NXOpen::GeometricUtilities::BooleanOperation;

// The four lines run from corner to corner, each starting where the one before ended, and the last
// returns to (x0, y0). The loop is closed and runs anticlockwise when x0 < x1 and y0 < y1.
std::string rectangle(double x0, double y0, double x1, double y1) {
    auto p = [](double x, double y) {
        return "POINT(" + std::to_string(x) + " " + std::to_string(y) + ")";
    };
    return "LOOP(LINE(" + p(x0, y0) + " " + p(x1, y0) + ") LINE(" + p(x1, y0) + " " + p(x1, y1) +
           ") LINE(" + p(x1, y1) + " " + p(x0, y1) + ") LINE(" + p(x0, y1) + " " + p(x0, y0) + "))";
}

// One neutral part: a sketch "S" and a feature "F" of it, with the options and, when asked, the
// parameter linked to the part expression "L".
struct featureCaseS {
    std::string keyword = "BASE";
    std::string type = "EXTRUDE";
    // The first number is the depth, or the angle for a revolve, and the other two select the
    // side. With the default sketch the block is 40 * 30 * 20 = 24000, the volume many tests start
    // from.
    std::string param = "20 0 0";
    std::string draft = "0";
    std::string sketchBody = rectangle(0, 0, 40, 30);
    bool usePartExpressions = false;
    // Linking is separate from usePartExpressions, so a case can have the link in place with the
    // option off and show that the plain number is then used.
    bool linkExpression = false;
};

class featuresTest : public vormlibTestC {
protected:
    // Prepares what a feature call needs: the parsed tree, the sketch and feature nodes, the part
    // object and the sketch's curves. It has to run before ugFeatureExtrude or ugFeatureRevolve,
    // since those get the members filled here.
    void build(const featureCaseS& wanted) {
        m_tree = metaTestSupport::parsed(
            "PART(NAME(\"work\") CREAOPTS(CREAOPTATTRMAP(PAIR(CREAOPTATTRMAPKEY(\"ANY\") "
            "EXTATTRLIST(EXTATTRSTR(NAME(\"L\") TYPE(\"DM\"))))) CREAOPTSETS(CREAOPTSET(KEY("
            "\"USEPARTEXPRESSIONS\") VAL(\"" +
            std::string(wanted.usePartExpressions ? "1" : "0") +
            "\")))) ITEMS(SKETCH(NAME(\"S\") " + wanted.sketchBody + ") " + wanted.keyword +
            "(NAME(\"F\") TYP(" + wanted.type + ") USED(\"S\") PARAM(" + wanted.param +
            ") EXTDFTANGLE(" + wanted.draft +
            "))) PARTEXPR(PARTEXPRREFS(PARTEXPRREF(MOREF() EXPR(\"L\") PARTEXPRREFDEP(\"L\")))))");
        metaObjectC items(m_tree.childByKey(text("ITEMS")), 0);
        m_sketch = m3dSketchC(items.childByKey(text("SKETCH")), 0);
        // The feature is looked up by the same keyword that was written into the text above, so a
        // case that changes the keyword still finds its node.
        m_featureNode = items.childByKey(text(wanted.keyword));
        if (wanted.linkExpression) {
            metaObjectC feature(m_featureNode, 0);
            // The expression reference is written with an empty MOREF and is pointed at the
            // feature's PARAM node here. This ties the expression "L" to the depth, and it is done
            // before the part object is made.
            m3dPartC(m_tree.getNodeHandle(), 0)
                .getExpressions()
                .getExprRefs()
                .getExprRef(0)
                .getReference()
                .setTarget(feature.childByKey(text("PARAM")));
        }
        m_part = std::make_unique<ugPartC>(metaObjectC(m_tree.getNodeHandle(), 0), -1);
        // The work part is asked at this moment because freshPart may have changed it since the
        // test began. A tag kept from the start could name another part than the one the feature
        // is built in.
        m_part->ugActivePart = current();
        // The list is replaced so that a second build in one test starts without the curve tags of
        // the first.
        m_curves = pageMemC<unsigned int>();
        mDocumentCreationOptionSettingsC options =
            mDocumentCreationOptionsC(m_tree.childByKey(text("CREAOPTS")), 0).getSettings();
        int32_t count = 0;
        (void)nxCreateSketch(m_sketch, nullptr, 0, options, count, m_curves, nullptr);
    }
    // Builds the input and makes the feature in one step, with a body of its own unless a mode is
    // given. A test that must change the part object in between calls build() and ugFeatureExtrude
    // itself.
    NXOpen::Features::Feature* extrude(const featureCaseS& wanted,
                                       booleanT::BooleanType mode = booleanT::BooleanTypeCreate) {
        build(wanted);
        m3dFeatExtrudeC ext(m_featureNode, 0);
        return ugFeatureExtrude(ext, m_sketch, m_curves, m_part.get(), mode);
    }
    // The default case describes an extrude, so a caller sets the type, the angle and a sketch
    // with a CENTER line. Without that line the call throws.
    NXOpen::Features::Feature* revolve(const featureCaseS& wanted,
                                       booleanT::BooleanType mode = booleanT::BooleanTypeCreate) {
        build(wanted);
        m3dFeatRotateC rot(m_featureNode, 0);
        return ugFeatureRevolve(rot, m_sketch, m_curves, m_part.get(), mode);
    }

    // A new part that becomes the work part, for a case of its own.
    void freshPart(const std::string& name) {
        // Making the new part the displayed one also makes it the work part, so current() and the
        // helpers built on it answer for it from here on.
        ASSERT_EQ(UF_PART_set_display_part(newPart(name)->Tag()), 0);
    }
    // The work part now (a case may make a part of its own).
    static tag_t current() { return NXOpen::Session::GetSession()->Parts()->Work()->Tag(); }
    static std::vector<nxstandin::inspect::bodyInfoC> bodies() {
        return nxstandin::inspect::bodies(current());
    }
    // The sum runs over the bodies of the current work part, so blocks made as targets count as
    // well. Tests with a target therefore expect its volume plus or minus that of the tool.
    static double totalVolume() {
        double volume = 0.0;
        for (const nxstandin::inspect::bodyInfoC& body : bodies()) {
            volume += body.volume;
        }
        return volume;
    }
    static std::vector<std::string> expressionTexts() {
        std::vector<std::string> texts;
        for (const nxstandin::inspect::expressionInfoC& e :
             nxstandin::inspect::expressions(current())) {
            texts.push_back(e.rhs);
        }
        return texts;
    }
    static bool hasExpression(const std::string& rhs) {
        const std::vector<std::string> texts = expressionTexts();
        // Right-hand sides are compared as text and the name is not looked at: "20" and "L" are
        // different answers even when L has the value 20. That is how the tests tell a number from
        // a reference.
        return std::find(texts.begin(), texts.end(), rhs) != texts.end();
    }
    static NXOpen::Preferences::PartModeling* modeling() {
        // The preferences belong to a part and are fetched anew on each call, so a value set after
        // freshPart goes to the new part.
        return partOf(current())->Preferences()->Modeling();
    }
    // Records the calls from now on; callsWith counts those since then that contain the text.
    void recordFromHere() {
        // Remembering the length of the journal separates the calls of this test from earlier
        // entries. The mark is set before recording starts, so the first recorded call is counted.
        m_journalMark = nxstandin::inspect::callJournal().size();
        nxstandin::testctl::recordCalls(true);
    }
    int callsWith(const std::string& text) const {
        const std::vector<std::string> journal = nxstandin::inspect::callJournal();
        int count = 0;
        for (size_t i = m_journalMark; i < journal.size(); ++i) {
            // An entry counts once however often it holds the text, and a part of a name is
            // enough: "Builder" matches a call on whichever builder class.
            count += journal[i].find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    metaObjectC m_tree;
    m3dSketchC m_sketch;
    metaTreePtrT m_featureNode = 0;
    std::unique_ptr<ugPartC> m_part;
    pageMemC<unsigned int> m_curves;
    size_t m_journalMark = 0;
};

TEST_F(featuresTest, aRectangleExtrudedMakesTheBlock) {
    NXOpen::Features::Feature* feature = extrude(featureCaseS{});
    ASSERT_NE(feature, nullptr);
    const std::vector<nxstandin::inspect::bodyInfoC> made = bodies();
    ASSERT_EQ(made.size(), 1U);
    // The volume is 40 * 30 * 20 for the default depth of 20, and the six faces show that no extra
    // edges or draft split the sides.
    EXPECT_NEAR(made[0].volume, 24000.0, 1e-6);
    EXPECT_EQ(made[0].faceCount, 6);
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(featuresTest, theSideIndexPicksTheLimitsAndNegatesTheDraftWithTheEnd) {
    struct caseS {
        const char* label;
        const char* param;
        double zMin;
        double zMax;
        const char* start;
        const char* end;
        const char* draft;
    };
    // clang-format off
    const caseS cases[] = {
        {"x: 0 to d",  "20 0 0", 0.0,   20.0, "0",   "20",  "3"},
        {"y: 0 to -d", "20 1 0", -20.0, 0.0,  "0",   "-20", "-3"},
        {"z: -d to d", "20 0 1", -20.0, 20.0, "-20", "20",  "3"},
    };
    // clang-format on
    int index = 0;
    for (const caseS& c : cases) {
        freshPart("side" + std::to_string(index++) + ".prt");
        featureCaseS wanted;
        // Each case asks for the same depth of 20 and draft of 3, so the two side numbers alone
        // decide limits and sign.
        wanted.param = c.param;
        wanted.draft = "3";
        ASSERT_NE(extrude(wanted), nullptr) << c.label;
        const std::vector<nxstandin::inspect::bodyInfoC> made = bodies();
        ASSERT_EQ(made.size(), 1U) << c.label;
        // Entries 2 and 5 of the box are the lowest and highest z. They confirm on the body what
        // the expression texts below say about the limits.
        EXPECT_NEAR(made[0].box[2], c.zMin, 1e-6) << c.label;
        EXPECT_NEAR(made[0].box[5], c.zMax, 1e-6) << c.label;
        const std::vector<std::string> texts = expressionTexts();
        EXPECT_TRUE(hasExpression(c.start)) << c.label << ": start";
        EXPECT_TRUE(hasExpression(c.end)) << c.label << ": end";
        // In the case that runs down to -20 the draft becomes "-3" together with the end. The
        // other two end at +20 and keep "3".
        EXPECT_TRUE(hasExpression(c.draft)) << c.label << ": draft";
    }
}

TEST_F(featuresTest, withPartExpressionsTheEndLimitNamesTheExpressionAndFollowsIt) {
    struct caseS {
        const char* label;
        const char* param;
        bool option;
        const char* end;
    };
    // For the downward side the end is the negated name "-L", so the link is kept and the sign is
    // carried by the formula. The last case has the link but not the option, and gets the number
    // 20.
    const caseS cases[] = {
        {"x", "20 0 0", true, "L"},
        {"y", "20 1 0", true, "-L"},
        {"option off", "20 0 0", false, "20"},
    };
    int index = 0;
    for (const caseS& c : cases) {
        freshPart("expr" + std::to_string(index++) + ".prt");
        featureCaseS wanted;
        wanted.param = c.param;
        wanted.usePartExpressions = c.option;
        wanted.linkExpression = true;
        ASSERT_NE(extrude(wanted), nullptr) << c.label;
        EXPECT_TRUE(hasExpression(c.end)) << c.label;
        EXPECT_TRUE(hasExpression("0")) << c.label << ": the start stays a number";
    }
}

TEST_F(featuresTest, theBodyFollowsAChangeOfTheExpression) {
    featureCaseS wanted;
    wanted.usePartExpressions = true;
    wanted.linkExpression = true;
    ASSERT_NE(extrude(wanted), nullptr);
    EXPECT_NEAR(totalVolume(), 24000.0, 1e-6);
    // Setting the expression does not rebuild the model by itself; the update on the next line
    // does. The depth then follows L from 20 to 30, and 40 * 30 * 30 = 36000.
    partOf(current())->Expressions()->FindObject("L")->SetRightHandSide("30");
    ASSERT_EQ(UF_MODL_update(), 0);
    EXPECT_NEAR(totalVolume(), 36000.0, 1e-6);
}

TEST_F(featuresTest, uniteAndSubtractChangeTheTargetByTheToolsVolume) {
    struct caseS {
        const char* label;
        booleanT::BooleanType mode;
        std::string loop;
        double volume;
        size_t bodies;
    };
    // Each tool is 10 * 10 * 20 = 2000. The unite tool touches the block at x = 40 and becomes one
    // body with it, the subtract tool lies inside it, and the create tool stands clear at x = 100
    // as a second body.
    const caseS cases[] = {
        {"unite", booleanT::BooleanTypeUnite, rectangle(40, 0, 50, 10), 24000.0 + 2000.0, 1},
        {"subtract", booleanT::BooleanTypeSubtract, rectangle(5, 5, 15, 15), 24000.0 - 2000.0, 1},
        {"create", booleanT::BooleanTypeCreate, rectangle(100, 0, 110, 10), 24000.0 + 2000.0, 2},
    };
    int index = 0;
    for (const caseS& c : cases) {
        freshPart("bool" + std::to_string(index++) + ".prt");
        // The target has to exist before the feature is made. It measures 40 * 30 * 20 = 24000,
        // and the part is new for each case, so body count and volume start from this block alone.
        nxstandin::testctl::makeBlock(current(), 40.0, 30.0, 20.0);
        featureCaseS wanted;
        wanted.sketchBody = c.loop;
        ASSERT_NE(extrude(wanted, c.mode), nullptr) << c.label;
        EXPECT_NEAR(totalVolume(), c.volume, 1e-6) << c.label;
        EXPECT_EQ(bodies().size(), c.bodies) << c.label;
    }
}

TEST_F(featuresTest, thePartObjectsTargetBodyWinsOverTheFirstBody) {
    nxstandin::testctl::makeBlock(current(), 10.0, 10.0, 10.0);
    nxstandin::testctl::makeBlock(current(), 10.0, 10.0, 10.0, {100.0, 0.0, 0.0});
    featureCaseS wanted;
    wanted.sketchBody = rectangle(100, 0, 105, 10);
    build(wanted);
    // The part object is made by build(), so the target can be set just after it and before the
    // feature call. The second block is chosen because taking the first body would be the
    // fallback.
    m_part->targetBody = bodies().at(1).tag;
    m3dFeatExtrudeC ext(m_featureNode, 0);
    ASSERT_NE(
        ugFeatureExtrude(ext, m_sketch, m_curves, m_part.get(), booleanT::BooleanTypeSubtract),
        nullptr);
    EXPECT_NEAR(bodies().at(0).volume, 1000.0, 1e-6);
    // The tool is 20 high but the block just 10, so the cut removes 5 * 10 * 10 = 500 of its 1000.
    // The first block keeps its full volume.
    EXPECT_NEAR(bodies().at(1).volume, 500.0, 1e-6);
}

TEST_F(featuresTest, aDraftAtOrBelowTheToleranceSetsNoDraft) {
    struct caseS {
        const char* draft;
        bool drafted;
    };
    // The size of the draft counts without its sign: -0.5 equals the tolerance and sets none, just
    // like 0.5, while 0.6 is above it.
    const caseS cases[] = {{"0.5", false}, {"-0.5", false}, {"0.25", false}, {"0.6", true}};
    int index = 0;
    for (const caseS& c : cases) {
        freshPart("draft" + std::to_string(index++) + ".prt");
        // The tolerance is set on the new part before the feature is built, because the draft is
        // measured against that part's own preference.
        modeling()->SetDistanceToleranceData(0.5);
        featureCaseS wanted;
        wanted.draft = c.draft;
        ASSERT_NE(extrude(wanted), nullptr) << c.draft;
        // A drafted side leans, so the volume leaves 24000; an undrafted block keeps it. The next
        // line checks the same decision by the presence of the draft's expression.
        EXPECT_EQ(std::fabs(totalVolume() - 24000.0) > 1e-6, c.drafted) << c.draft;
        EXPECT_EQ(hasExpression(c.draft), c.drafted) << c.draft;
    }
}

TEST_F(featuresTest, aRevolveAboutTheCentreLineMakesTheCylinder) {
    featureCaseS wanted;
    wanted.type = "ROTATE";
    wanted.param = "360 0 0";
    // The rectangle is 5 wide and 10 high with one side on the axis, so a full turn gives a
    // cylinder of pi * 25 * 10 = 250 pi.
    wanted.sketchBody = rectangle(0, 0, 5, 10) + " CENTER(POINT(0 0) POINT(0 10))";
    ASSERT_NE(revolve(wanted), nullptr);
    EXPECT_NEAR(totalVolume(), 250.0 * std::numbers::pi, 1e-6);
}

TEST_F(featuresTest, aRevolveWithModeZeroHasNoTarget) {
    nxstandin::testctl::makeBlock(current(), 40.0, 30.0, 20.0);
    featureCaseS wanted;
    wanted.type = "ROTATE";
    wanted.param = "360 0 0";
    // The axis is at x = 100, so the cylinder spans x = 95 to 105 and stays clear of the block
    // that ends at 40. Two bodies with their volumes added show that the block was not used as a
    // target.
    wanted.sketchBody = rectangle(100, 0, 105, 10) + " CENTER(POINT(100 0) POINT(100 10))";
    ASSERT_NE(revolve(wanted), nullptr);
    EXPECT_EQ(bodies().size(), 2U);
    EXPECT_NEAR(totalVolume(), 24000.0 + 250.0 * std::numbers::pi, 1e-6);
}

// The translated text is held twice, as UTF-16 for the translation table and as UTF-8 for
// comparing with the error message. The warning has its own English text, which does not go
// through that table.
struct refusalS {
    const char* label;
    bool isRevolve;
    const char16_t* domain;
    const char16_t* german;
    const char16_t* translated;
    const char* translatedUtf8;
    const char* warning;
};

TEST_F(featuresTest, aRefusedCommitWarnsThrowsTheTranslatedTextAndRestoresEverything) {
    const refusalS cases[] = {
        {"extrude", false, u"RurEvoZurido_md", u"Extrusion fehlgeschlagen", u"Extrusion failed",
         "Extrusion failed", "Failed to create extrude 'F'. Reason: "},
        {"revolve", true, u"vormnx1926_64", u"Rotation fehlgeschlagen", u"Revolve failed",
         "Revolve failed", "Failed to create rotate 'F'. Reason: "},
    };
    for (const refusalS& c : cases) {
        // The entry is a local of the loop body and lives until the end of the case, so it is in
        // place when the error text is put together.
        const kivoCoreTestAccess::translationEntryC translation(c.domain, c.german, c.translated);
        // The preference is set to true first because the build turns it off. If it began as
        // false, a missing restore could not be seen.
        modeling()->SetOptimizeCurve(true);
        featureCaseS wanted;
        if (c.isRevolve) {
            wanted.type = "ROTATE";
            wanted.param = "360 0 0";
            wanted.sketchBody = rectangle(0, 0, 5, 10) + " CENTER(POINT(0 0) POINT(0 10))";
        }
        markLog();
        // The commit is the failing step, so section, builder and preference are already in use
        // when the refusal comes, and the checks below cover their clean-up.
        nxstandin::testctl::failNext("FeatureBuilder::CommitFeature", NX_ERR_SECTION_DEGENERATE);
        recordFromHere();
        try {
            (void)(c.isRevolve ? revolve(wanted) : extrude(wanted));
            ADD_FAILURE() << c.label << ": no error";
        } catch (const errorC& error) {
            const std::string message = error.message().toUtf8();
            // The error names the part, then the translated text, then the feature. NX's reason
            // follows and is not compared.
            const std::string expected = "Part '" + partOf(current())->Leaf().str() + "'; " +
                                         c.translatedUtf8 + ": 'F'. Reason: ";
            EXPECT_NE(message.find(expected), std::string::npos) << c.label << ": " << message;
        }
        nxstandin::testctl::recordCalls(false);
        const std::vector<warningS> w = warningsIn(lines());
        ASSERT_EQ(w.size(), 1U) << c.label;
        EXPECT_EQ(w[0].level, 25) << c.label;
        EXPECT_EQ(w[0].message.rfind(c.warning, 0), 0U) << c.label << ": " << w[0].message;
        EXPECT_TRUE(modeling()->OptimizeCurve()) << c.label << ": restored";
        EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0) << c.label;
        // Exactly one destroy is expected: none would leave the section alive, and a second would
        // touch a section already gone.
        EXPECT_EQ(callsWith("Section::Destroy"), 1) << c.label << ": the section is destroyed";
        EXPECT_TRUE(bodies().empty()) << c.label;
    }
}

TEST_F(featuresTest, theModellingPreferenceIsOffDuringTheBuildAndRestoredAfterIt) {
    modeling()->SetOptimizeCurve(true);
    recordFromHere();
    ASSERT_NE(extrude(featureCaseS{}), nullptr);
    nxstandin::testctl::recordCalls(false);
    EXPECT_TRUE(modeling()->OptimizeCurve());
    // The section is destroyed after a successful build too, not just on the way out of an error.
    EXPECT_EQ(callsWith("Section::Destroy"), 1);
}

TEST_F(featuresTest, anExceptionOfAnUnguardedStepAlsoRestoresThePreferenceAndTheSection) {
    modeling()->SetOptimizeCurve(true);
    // Creating the direction comes before the commit, and its failure is not turned into an
    // errorC: the NXException reaches the caller unchanged. Restoring the preference and
    // destroying the section must therefore not depend on the handling of a refused commit.
    nxstandin::testctl::failNext("DirectionCollection::CreateDirection", NX_ERR_INVALID_ARGUMENT);
    recordFromHere();
    EXPECT_THROW(extrude(featureCaseS{}), NXOpen::NXException);
    nxstandin::testctl::recordCalls(false);
    EXPECT_TRUE(modeling()->OptimizeCurve());
    EXPECT_EQ(callsWith("Section::Destroy"), 1);
    EXPECT_EQ(nxstandin::inspect::liveBuilders(), 0);
}

TEST_F(featuresTest, aRevolveWithoutCentreLineFailsBeforeAnyBuilderIsMade) {
    struct caseS {
        const char* label;
        std::string centre;
    };
    // A missing CENTER and one whose two points are equal are treated alike, since neither gives a
    // direction to turn about.
    const caseS cases[] = {{"no centre line", ""},
                           {"centre line of no length", " CENTER(POINT(0 0) POINT(0 0))"}};
    for (const caseS& c : cases) {
        featureCaseS wanted;
        wanted.type = "ROTATE";
        wanted.param = "360 0 0";
        wanted.sketchBody = rectangle(0, 0, 5, 10) + c.centre;
        markLog();
        // Recording starts before revolve(), which also builds the sketch. The zero counts below
        // therefore cover the making of the sketch curves as well as the feature call.
        recordFromHere();
        try {
            (void)revolve(wanted);
            ADD_FAILURE() << c.label << ": no error";
        } catch (const errorC& error) {
            // The whole message is compared, so this error carries no part name and no reason from
            // NX, unlike that of a refused commit. The warning has the same text.
            EXPECT_EQ(error.message().toUtf8(), "Revolve without axis: 'F'") << c.label;
        }
        nxstandin::testctl::recordCalls(false);
        EXPECT_EQ(callsWith("Builder"), 0) << c.label;
        EXPECT_EQ(callsWith("CreateSection"), 0) << c.label;
        const std::vector<warningS> w = warningsIn(lines());
        ASSERT_EQ(w.size(), 1U) << c.label;
        EXPECT_EQ(w[0].level, 25) << c.label;
        EXPECT_EQ(w[0].message, "Revolve without axis: 'F'") << c.label;
    }
}

} // namespace
