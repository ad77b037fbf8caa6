// Tests of the PART command with the content its items make: the ITEMS node runs with the part
// object as data inside the new part, and each recorded feature that carries a face colour gets
// it after the items are built. A recording ITEMS command stands in for the feature builders.

#include "geomcore/meta3dCommands.h"
#include "geomcore/ugReader3dC.h"

#include "vormlib/ugPartC.h"

#include "model/features/m3dFeatGenC.h"
#include "model/meta/metaTreeApi.h"

#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "partCommandFixture.h"

namespace {

using namespace partCommandTest;
namespace inspect = nxstandin::inspect;

struct itemsRunS {
    int runs = 0;
    bool workPartIsBuilt = false;
    tag_t part = NULL_TAG;
};

// Makes a block per child of ITEMS in the part being built and records its feature under it.
class recordingItemsC : public metaComC {
public:
    explicit recordingItemsC(itemsRunS& run) : metaComC(mzComStringC("ITEMS")), m_run(run) {}
    void execute(metaReaderC&, metaTreePtrT node, void* data) override {
        auto* part = static_cast<ugPartC*>(data);
        ++m_run.runs;
        m_run.part = part->ugActivePart;
        m_run.workPartIsBuilt = UF_ASSEM_ask_work_part() == part->ugActivePart;
        double x = 100.0;
        for (metaTreePtrT child = node; child != 0; child = metaApi::getNext(child)) {
            const tag_t block =
                nxstandin::testctl::makeBlock(part->ugActivePart, 5.0, 5.0, 5.0, {x, 0.0, 0.0});
            x += 10.0;
            part->addFeatureTag(block, m3dFeatGenC(child, 0));
        }
    }

private:
    itemsRunS& m_run;
};

class partItems : public partCommandTestC {};

TEST_F(partItems, theItemsRunInTheNewPartAndColouredFeaturesGetTheirColour) {
    metaObjectC tree = build3dTest::parsedTree(
        partText(partSettings("items.prt") + build3dTest::setting("poolPath", pool()),
                 "ITEMS(BASE(NAME(\"red\")) BASE(NAME(\"plain\")))"));
    metaObjectC items(metaObjectC(tree.childNamedAt(mzComStringC("ITEMS")), 0));
    m3dFeatGenC red(items.childAtPosition(0), 0);
    const double colour[3] = {1.0, 0.0, 0.0};
    red.setFaceColour(colour);

    itemsRunS run;
    nxCreation3dS state = nxCreation3dS::createForLocal();
    localData3dC ctrl(state);
    ugReader3dC reader;
    reader.ctrl = &ctrl;
    reader.addCommand(new recordingItemsC(run)); // found before the registered ITEMS
    registerBuild3dCommands(reader);
    reader.execute(tree.getNodeHandle(), nullptr);

    EXPECT_EQ(run.runs, 1);
    EXPECT_TRUE(run.workPartIsBuilt) << "the new part is the work part while its items run";
    ASSERT_NE(run.part, NULL_TAG);
    const std::vector<inspect::featureInfoC> features = inspect::features(run.part);
    EXPECT_EQ(std::count_if(features.begin(), features.end(),
                            [](const inspect::featureInfoC& f) { return f.type == "FACE_COLOR"; }),
              1)
        << "the coloured feature only";
    EXPECT_EQ(state.out.lastPartFileName.toUtf8(), pool() + "/items.prt");
}

} // namespace
