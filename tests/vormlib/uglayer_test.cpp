// Work layers and layer categories from the creation options: the layer a scope makes the work
// layer per object type (lower-case settings only, -1 passes to "default", lower-case keys are
// no settings), the restore at scope end, after an exception and when NX fails, the layer
// states, the categories in name order with the default one taking every layer, and the call
// texts a refused layer call is reported with.
#include "vormlib/uglayer.h"

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/metaObjectC.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_layer.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "metaTestSupport.h"
#include "vormlibFixture.h"

using namespace vormlibTest;

namespace {

using settingsT = std::vector<std::pair<std::string, std::string>>;

// The tests turn key and value pairs into a parsed document, pass its options to the layer
// functions, and compare the work layer, layer states and categories of the work part before,
// during and after. SetUp makes layer 5 the work layer, so a 5 in an expectation means that no
// setting applied or that the old layer was restored. One document is held at a time, so finish
// with its options before calling settings() again.
class uglayerTest : public vormlibTestC {
protected:
    void SetUp() override {
        // The base set-up comes first, because the layer call below acts on the work part.
        vormlibTestC::SetUp();
        // A work layer of its own, so that a switch to layer 1 shows.
        ASSERT_EQ(UF_LAYER_set_status(5, UF_LAYER_WORK_LAYER), 0);
    }

    // The settings of a document holding the (KEY, VAL) pairs, keys as written.
    mDocumentCreationOptionSettingsC settings(const settingsT& pairs) {
        std::string body;
        // The pair {"LAYER_1", "solid:10:1:B"} becomes CREAOPTSET(KEY("LAYER_1")
        // VAL("solid:10:1:B")). Nothing is escaped, so a quote inside a key or value would break
        // the document text.
        for (const auto& [key, value] : pairs) {
            body += "CREAOPTSET(KEY(\"" + key + "\") VAL(\"" + value + "\")) ";
        }
        m_document = metaTestSupport::parsed("PART(CREAOPTS(CREAOPTSETS(" + body + ")))");
        return mDocumentCreationOptionsC(
                   m_document.childByKey(mDocumentCreationOptionsC::keyword()), 0)
            .getSettings();
    }

    nxstandin::inspect::layersInfoC layers() const {
        return nxstandin::inspect::layers(workPart());
    }

    // Root of the document made by the latest settings() call; each call replaces it.
    metaObjectC m_document;
};

// A value reads type:layer:status:categories. Here solids go to layer 10 and other types fall back
// to layer 1.
const settingsT kSolidAndDefault = {{"LAYER_1", "solid:10:1:Bodies"}, {"LAYER_2", "default:1:1:"}};

TEST_F(uglayerTest, theScopeMakesTheLayerOfTheTypeTheWorkLayerAndGivesTheOldOneBack) {
    // The cases fix how a layer is chosen. The asked type is matched without regard to case, so
    // "SOLID" finds "solid", but a setting written "Solid" is not found. Among settings of the
    // same type the first one counts, so 10 beats 20, while among defaults the last one counts, so
    // 8 beats 7.
    struct caseS {
        const char* label;
        settingsT settings;
        const char* type;
        // Work layer expected while the scope lives; 5 means that neither the type nor a default
        // gave a layer.
        int during;
    };
    // clang-format off
    const caseS cases[] = {
        {"solid",                     kSolidAndDefault,                             "solid",  10},
        {"another type",              kSolidAndDefault,                             "plane",  1},
        {"asked in capitals",         kSolidAndDefault,                             "SOLID",  10},
        {"the default type",          kSolidAndDefault,                             "default", 1},
        {"setting with a capital",    {{"LAYER_1", "Solid:10:1:"}, {"LAYER_2", "default:1:1:"}},
                                                                                    "solid",  1},
        {"layer -1 passes",           {{"LAYER_1", "solid:-1:1:"}, {"LAYER_2", "default:1:1:"}},
                                                                                    "solid",  1},
        {"first of the type wins",    {{"LAYER_1", "solid:10:1:"}, {"LAYER_2", "solid:20:1:"}},
                                                                                    "solid",  10},
        {"last default wins",         {{"LAYER_1", "default:7:1:"}, {"LAYER_2", "default:8:1:"}},
                                                                                    "plane",  8},
        {"lower-case key",            {{"layer_1", "solid:10:1:"}},                 "solid",  5},
        {"upper-case key",            {{"LAYER_1", "solid:10:1:"}},                 "solid",  10},
        {"other prefix",              {{"XLAYER_1", "solid:10:1:"}},                "solid",  5},
        {"no layer, no default",      {{"LAYER_1", "solid:10:1:"}},                 "plane",  5},
    };
    // clang-format on
    for (const caseS& c : cases) {
        mDocumentCreationOptionSettingsC options = settings(c.settings);
        // Switching the work layer also changes the state of the layer left behind, so the whole
        // state map is kept for comparison and not just the work layer.
        const nxstandin::inspect::layersInfoC before = layers();
        {
            // The scope needs a name: an unnamed temporary would end with this statement and
            // restore the layer before the check.
            const ugSaveLayerC scope(text(c.type), options);
            EXPECT_EQ(layers().workLayer, c.during) << c.label;
        }
        EXPECT_EQ(layers().workLayer, 5) << c.label << ": restored";
        EXPECT_EQ(layers().states, before.states) << c.label << ": layer states restored";
    }
}

TEST_F(uglayerTest, theSwitchedLayerGetsItsEarlierStatusBack) {
    // Becoming the work layer replaces the reference status of layer 10, so the scope has to
    // remember that status as well as the old work layer 5.
    ASSERT_EQ(UF_LAYER_set_status(10, UF_LAYER_REFERENCE_LAYER), 0);
    mDocumentCreationOptionSettingsC options = settings(kSolidAndDefault);
    ugSaveLayerC scope(text("solid"), options);
    EXPECT_EQ(layers().workLayer, 10);
    EXPECT_EQ(scope.cleanUp(), 1);
    EXPECT_EQ(layers().workLayer, 5);
    EXPECT_EQ(layers().states.at(10), UF_LAYER_REFERENCE_LAYER);
    // Restored once: a user's later change survives the second clean-up and the destructor.
    ASSERT_EQ(UF_LAYER_set_status(7, UF_LAYER_WORK_LAYER), 0);
    // The second call has nothing left to restore and still answers 1.
    EXPECT_EQ(scope.cleanUp(), 1);
    EXPECT_EQ(layers().workLayer, 7);
}

TEST_F(uglayerTest, theWorkLayerComesBackWhenAnExceptionLeavesTheScope) {
    mDocumentCreationOptionSettingsC options = settings(kSolidAndDefault);
    try {
        // The destructor runs while the stack unwinds, before the handler is entered; no explicit
        // clean-up call is made.
        const ugSaveLayerC scope(text("solid"), options);
        ASSERT_EQ(layers().workLayer, 10);
        throw std::runtime_error("builder failed");
    } catch (const std::runtime_error&) {
        // expected
    }
    EXPECT_EQ(layers().workLayer, 5);
}

TEST_F(uglayerTest, scopesNestAndRestoreInReverseOrder) {
    mDocumentCreationOptionSettingsC options =
        settings({{"LAYER_1", "sketch:20:1:"}, {"LAYER_2", "axis:30:1:"}});
    {
        // The work layer goes from 5 to 20 to 30 and back. The inner scope remembers 20, not 5, so
        // ending the scopes in any other order would leave the wrong layer.
        const ugSaveLayerC sketch(text("sketch"), options);
        {
            const ugSaveLayerC axis(text("axis"), options);
            EXPECT_EQ(layers().workLayer, 30);
        }
        EXPECT_EQ(layers().workLayer, 20);
    }
    EXPECT_EQ(layers().workLayer, 5);
}

TEST_F(uglayerTest, aFailedRestoreAnswersZeroAndWritesNxsMessageToStandardOutput) {
    mDocumentCreationOptionSettingsC options = settings(kSolidAndDefault);
    ugSaveLayerC scope(text("solid"), options);
    // Set only after the scope has switched to layer 10, so the failure hits the restore and not
    // the switch.
    nxstandin::testctl::failNext("UF_LAYER_set_status", NX_ERR_INVALID_LAYER);
    // Capturing has to begin before the clean-up, which writes its message straight to standard
    // output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(scope.cleanUp(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Restore worklayer: layer number out of range\n");
    EXPECT_EQ(layers().workLayer, 10) << "NX refused the restore";
    EXPECT_FALSE(nxstandin::inspect::syslog().empty()) << "the failure is echoed";
}

TEST_F(uglayerTest, layerStatesAreSetForStatusesOneToFour) {
    // Status 4 makes layer 10 inactive, 3 makes layer 11 a reference layer and 1 makes layer 15
    // the work layer. The statuses 0 and 7 and the empty one are passed over, so layers 12, 13 and
    // 14 must not appear in the expected states.
    mDocumentCreationOptionSettingsC options = settings({
        {"LAYER_1", "solid:10:4:"},
        {"LAYER_2", "plane:11:3:"},
        {"LAYER_3", "axis:300:3:"}, // refused by NX, the next settings still apply
        {"LAYER_4", "csys:12:0:"},
        {"LAYER_5", "thread:13:7:"},
        {"LAYER_6", "sketch:14:"},
        {"LAYER_7", "loop:15:1:"},
    });
    setLayerStatus(options);
    const nxstandin::inspect::layersInfoC after = layers();
    EXPECT_EQ(after.workLayer, 15);
    const std::map<int, int> expected = {
        {10, UF_LAYER_INACTIVE_LAYER}, {11, UF_LAYER_REFERENCE_LAYER}, {15, UF_LAYER_WORK_LAYER}};
    // Compares the whole map, so a state set on an unexpected layer fails too. Layer 5, the work
    // layer until now, has no entry any more.
    EXPECT_EQ(after.states, expected);
    EXPECT_FALSE(nxstandin::inspect::syslog().empty()) << "layer 300 is reported";
}

TEST_F(uglayerTest, categoriesAreMadeInNameOrderAndTheDefaultOneTakesEveryLayer) {
    // Category A gets layer 20 and B gets 10 and 20. The empty name between the two commas makes
    // no category, and C, named by no layer setting, exists only as the default.
    mDocumentCreationOptionSettingsC options = settings({
        {"LAYER_1", "solid:10:1:B"},
        {"LAYER_2", "plane:20:1:A,,B"},
        {"LAYER_3", ":30:1:B"},      // no object type: in no mask
        {"LAYER_4", "axis:300:1:A"}, // out of range: in no mask
        {"DEFAULTCATEGORYNAME", "C"},
    });
    createLayerCategory(options);
    const std::vector<nxstandin::inspect::layerCategoryInfoC> categories = layers().categories;
    // A fatal check, because the lines below index three entries. A category made for the empty
    // name would raise the count.
    ASSERT_EQ(categories.size(), 3U);
    EXPECT_EQ(categories[0].name, "A");
    EXPECT_EQ(categories[0].description, "A");
    EXPECT_EQ(categories[0].layers, (std::vector<int>{20}));
    EXPECT_EQ(categories[1].name, "B");
    EXPECT_EQ(categories[1].layers, (std::vector<int>{10, 20}));
    EXPECT_EQ(categories[2].name, "C");
    // The default category gathers the layers of the other masks, so 30 and 300 are missing here
    // as well.
    EXPECT_EQ(categories[2].layers, (std::vector<int>{10, 20}));
}

TEST_F(uglayerTest, anExistingCategoryIsLeftAsItIs) {
    UF_LAYER_category_info_t info{};
    info.name = "A";
    info.descr = "kept";
    // The mask counts from 0, so index 49 stands for layer 50, the one expected back below.
    info.layer_mask[49] = true;
    tag_t existing = NULL_TAG;
    ASSERT_EQ(UF_LAYER_create_category(&info, &existing), 0);
    // The first setting would put layer 10 into A, which already exists with layer 50. The second
    // shows that finding an existing category does not keep later ones from being made.
    mDocumentCreationOptionSettingsC options =
        settings({{"LAYER_1", "solid:10:1:A"}, {"LAYER_2", "plane:20:1:Z"}});
    createLayerCategory(options);
    const std::vector<nxstandin::inspect::layerCategoryInfoC> categories = layers().categories;
    ASSERT_EQ(categories.size(), 2U);
    EXPECT_EQ(categories[0].name, "A");
    // Description and mask are both checked, since replacing or extending the category would
    // change at least one of them.
    EXPECT_EQ(categories[0].description, "kept");
    EXPECT_EQ(categories[0].layers, (std::vector<int>{50}));
    EXPECT_EQ(categories[1].name, "Z");
    EXPECT_TRUE(nxstandin::inspect::syslog().empty()) << "nothing was refused";
}

// A refused layer call is reported with its call text as written at its site, each in the
// system log NX's echo writes.
TEST_F(uglayerTest, aRefusedLayerCallIsReportedWithItsOwnCallText) {
    struct caseS {
        const char* call;
        // The function that reaches the call; both take the options alone, so one pointer type
        // serves all cases.
        void (*apply)(mDocumentCreationOptionSettingsC&);
        // Expected call text. The spacing inside the parentheses differs from call to call and is
        // part of the comparison.
        const char* reported;
    };
    // Creating a category goes through two NX calls, the lookup of its name and then the creation,
    // so createLayerCategory is tested once for each.
    const caseS cases[] = {
        {"UF_LAYER_set_status", setLayerStatus,
         "UF_LAYER_set_status( actLayer.layerNumber, ugLayerStatus )"},
        {"UF_LAYER_ask_category_tag", createLayerCategory,
         "UF_LAYER_ask_category_tag(categoryInfo.name, &categoryTag)"},
        {"UF_LAYER_create_category", createLayerCategory,
         "UF_LAYER_create_category( &categoryInfo, &categoryTag )"},
    };
    for (const caseS& c : cases) {
        // The system log keeps growing over the cases, so its length is noted and only later lines
        // are searched. Otherwise a text reported by an earlier case could satisfy a later one.
        const size_t before = nxstandin::inspect::syslog().size();
        // A category of the call's own name: one made by an earlier case is not made again.
        mDocumentCreationOptionSettingsC options =
            settings({{"LAYER_1", std::string("solid:10:2:") + c.call}});
        // Set right before the tested function, so that no other use of the call takes the
        // failure.
        nxstandin::testctl::failNext(c.call, NX_ERR_INVALID_LAYER);
        c.apply(options);
        const std::vector<std::string> lines = nxstandin::inspect::syslog();
        std::string log;
        for (size_t i = before; i < lines.size(); ++i) {
            log += lines[i] + "\n";
        }
        EXPECT_NE(log.find(c.reported), std::string::npos) << c.call << ":\n" << log;
    }
}

TEST_F(uglayerTest, readsOneRecordPerLayerSettingInOrder) {
    // LAYER_2 stands before LAYER_1 on purpose: the records follow the order of the document and
    // not the numbers in the keys. OTHER is no layer setting and gives no record, which leaves
    // two.
    mDocumentCreationOptionSettingsC options =
        settings({{"LAYER_2", "solid:10:2:a,b:extra"}, {"OTHER", "x"}, {"LAYER_1", "plane"}});
    pageMemC<layerSettingS> records;
    readLayerSettings(options, &records);
    ASSERT_EQ(records.count(), 2U);
    EXPECT_EQ(records.at(0).objectType.toUtf8(), "solid");
    EXPECT_EQ(records.at(0).layerNumber, 10);
    EXPECT_EQ(records.at(0).status, 2);
    // The text "a,b" gives two names; the part after the next colon, "extra", does not become a
    // category.
    ASSERT_EQ(records.at(0).categories.count(), 2U);
    EXPECT_EQ(records.at(0).categories.at(1).toUtf8(), "b");
    EXPECT_EQ(records.at(1).objectType.toUtf8(), "plane");
    // The value "plane" has no colon, so only the object type is filled and the number reads as 0.
    EXPECT_EQ(records.at(1).layerNumber, 0) << "a missing part reads empty";
    EXPECT_EQ(records.at(1).categories.count(), 0U);
}

} // namespace
