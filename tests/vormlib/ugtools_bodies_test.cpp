// The bodies and objects of a part: solid bodies of a part, the visible bodies of a piece part
// and of an assembly (through a clearance data set that an existing one survives), the first
// body, and the objects the kind words name.
#include "vormlib/ugbodies.h"

#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Body.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestControl.h"
#include "nxstandin/TestQueries.h"
#include "uf_assem.h"
#include "uf_clear.h"
#include "uf_layer.h"
#include "uf_obj.h"
#include "uf_part.h"

#include "vormlibFixture.h"

#include <array>
#include <string>
#include <vector>

using namespace vormlibTest;

namespace {

std::vector<tag_t> tagsOfBodies(const std::vector<NXOpen::Body*>& bodies) {
    std::vector<tag_t> tags;
    for (const NXOpen::Body* body : bodies) {
        tags.push_back(body->Tag());
    }
    return tags;
}

std::vector<tag_t> tagsOfBodies(const pageMemC<unsigned int>& objects) {
    std::vector<tag_t> tags;
    for (uint64_t i = 0; i < objects.count(); ++i) {
        tags.push_back(objects.at(i));
    }
    return tags;
}

tag_t datasetOf(tag_t part) {
    tag_t dataset = NULL_TAG;
    EXPECT_EQ(UF_CLEAR_find_dataset(part, kBodyCountDataset, &dataset), 0);
    return dataset;
}

class bodiesTest : public vormlibTestC {
protected:
    NXOpen::Part* work() const {
        return dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(workPart()));
    }
    // A block of the work part and its body's tag.
    tag_t blockBody(double lx, double ly, double lz, const std::array<double, 3>& origin) {
        const size_t before = getAllBodiesfromPart(workPart()).size();
        nxstandin::testctl::makeBlock(workPart(), lx, ly, lz, origin);
        const std::vector<tag_t> bodies = getAllBodiesfromPart(workPart());
        EXPECT_EQ(bodies.size(), before + 1);
        return bodies.empty() ? NULL_TAG : bodies.back();
    }
    // An assembly of one component whose part holds one block; the work part is the assembly.
    NXOpen::Part* assemblyOfOneBlock() {
        NXOpen::BasePart* child = newPart("child.prt");
        nxstandin::testctl::makeBlock(child->Tag(), 10, 10, 10);
        delete child->Save(false, false);
        NXOpen::BasePart* assembly = newPart("assembly.prt");
        NXOpen::PartLoadStatus* status = nullptr;
        assembly->ComponentAssembly()->AddComponent(file("child.prt"), "", "CHILD", {100, 0, 0}, {},
                                                    -1, &status);
        delete status;
        return dynamic_cast<NXOpen::Part*>(assembly);
    }
};

TEST_F(bodiesTest, solidBodiesOfAPartInCreationOrder) {
    EXPECT_TRUE(getAllBodiesfromPart(NULL_TAG).empty());
    EXPECT_EQ(getSolidBody(workPart()), NULL_TAG);
    const tag_t first = blockBody(40, 20, 10, {0, 0, 0});
    const tag_t second = blockBody(5, 5, 5, {100, 0, 0});
    EXPECT_EQ(getAllBodiesfromPart(workPart()), (std::vector<tag_t>{first, second}));
    EXPECT_EQ(getSolidBody(workPart()), first);
    EXPECT_EQ(tagsOfBodies(getAllBodiesInModel(work(), false, false)),
              (std::vector<tag_t>{first, second}));
    EXPECT_TRUE(getAllBodiesInModel(nullptr, true, true).empty());
}

TEST_F(bodiesTest, aFailedCycleStepIsTriedOnceMore) {
    const tag_t body = blockBody(40, 20, 10, {0, 0, 0});
    nxstandin::testctl::failNext("UF_OBJ_cycle_objs_in_part", 1);
    EXPECT_EQ(getSolidBody(workPart()), NULL_TAG) << "a failure before the first object ends it";
    nxstandin::testctl::failNext("UF_OBJ_ask_type_and_subtype", 1);
    EXPECT_EQ(getSolidBody(workPart()), NULL_TAG) << "an unreadable type skips the object";
    EXPECT_EQ(getSolidBody(workPart()), body);
}

TEST_F(bodiesTest, hiddenBodiesAreLeftOutUnlessAskedFor) {
    const tag_t visible = blockBody(10, 10, 10, {0, 0, 0});
    const tag_t blanked = blockBody(10, 10, 10, {20, 0, 0});
    const tag_t onHiddenLayer = blockBody(10, 10, 10, {40, 0, 0});
    ASSERT_EQ(UF_OBJ_set_blank_status(blanked, UF_OBJ_BLANKED), 0);
    ASSERT_EQ(UF_OBJ_set_layer(onHiddenLayer, 20), 0);
    ASSERT_EQ(UF_LAYER_set_status(20, UF_LAYER_INACTIVE_LAYER), 0);
    EXPECT_EQ(tagsOfBodies(getAllBodiesInModel(work(), false, false)), std::vector<tag_t>{visible});
    EXPECT_EQ(tagsOfBodies(getAllBodiesInModel(work(), false, true)),
              (std::vector<tag_t>{visible, blanked, onHiddenLayer}));
}

TEST_F(bodiesTest, anAssemblyAnswersItsComponentsBodiesAsOccurrences) {
    NXOpen::Part* assembly = assemblyOfOneBlock();
    ASSERT_NE(assembly, nullptr);
    const std::vector<NXOpen::Body*> bodies = getAllBodiesInModel(assembly, false, false);
    ASSERT_EQ(bodies.size(), 1U);
    EXPECT_TRUE(UF_ASSEM_is_occurrence(bodies[0]->Tag())) << "the component's body, as occurrence";
    EXPECT_EQ(datasetOf(assembly->Tag()), NULL_TAG) << "the data set made for the call is gone";
    EXPECT_TRUE(nxstandin::inspect::undoMarks().empty());

    // A data set the user made stays, and is the one read.
    tag_t userSet = NULL_TAG;
    ASSERT_EQ(UF_CLEAR_create_dataset(assembly->Tag(), kBodyCountDataset, &userSet), 0);
    EXPECT_EQ(getAllBodiesInModel(assembly, false, false).size(), 1U);
    EXPECT_EQ(datasetOf(assembly->Tag()), userSet);
}

TEST_F(bodiesTest, kindWordsNameTheirObjects) {
    const tag_t part = workPart();
    const tag_t body = blockBody(40, 20, 10, {0, 0, 0});
    pageMemC<unsigned int> lines;
    cycleObjectsInPart(part, UF_line_type, lines);
    ASSERT_EQ(lines.count(), 4U) << "the block's four profile lines";
    ASSERT_EQ(UF_OBJ_set_font(lines.at(2), UF_OBJ_FONT_CENTERLINE), 0);
    const tag_t axis = nxstandin::testctl::makeObject(part, UF_datum_axis_type, 0, "A");
    const tag_t plane = nxstandin::testctl::makeObject(part, UF_datum_plane_type, 0, "P");
    const tag_t sketch = nxstandin::testctl::makeObject(part, UF_sketch_type, 0, "S");
    const tag_t arc = nxstandin::testctl::makeObject(part, UF_circle_type, 0, "C");
    const tag_t rigid = nxstandin::testctl::makeObject(part, UF_rigid_body_type, 0, "R");
    const tag_t port = nxstandin::testctl::makeObject(part, UF_route_port_type, 0, "PORT");
    const tag_t thread = nxstandin::testctl::makeFeature(part, "SYMBOLIC_THREAD", "");
    struct caseS {
        const char* word;
        std::vector<tag_t> objects;
    };
    const caseS cases[] = {
        {"axis", {axis}},
        {"plane", {plane}},
        {"sketch", {sketch}},
        {"curve", {arc, lines.at(0), lines.at(1), lines.at(2), lines.at(3)}},
        {"solid", {body, rigid}},
        {"centerline", {lines.at(2)}},
        {"thread", {thread}},
        {"symbolic_thread", {thread}},
        {"pattern", {}},
        {"pattern feature", {}},
        {"port", {port}},
        {"fittingport", {port}},
        {"Axis", {}},
        {"", {}},
    };
    for (const caseS& c : cases) {
        pageMemC<unsigned int> objects;
        EXPECT_EQ(getObjectsByType(part, text(c.word), objects), c.objects.size()) << c.word;
        EXPECT_EQ(tagsOfBodies(objects), c.objects) << c.word;
    }
    // The filters run over the whole list: what the caller had in it is filtered too.
    pageMemC<unsigned int> objects;
    objects.append(axis);
    EXPECT_EQ(getObjectsByType(part, text("centerline"), objects), 1U);
    EXPECT_EQ(tagsOfBodies(objects), std::vector<tag_t>{lines.at(2)});
}

TEST_F(bodiesTest, thePatternWordNamesPatternFeaturesOnly) {
    const tag_t part = workPart();
    const tag_t block = nxstandin::testctl::makeBlock(part, 10, 10, 10);
    const tag_t thread = nxstandin::testctl::makeFeature(part, "SYMBOLIC_THREAD", "");
    const tag_t pattern = nxstandin::testctl::makeLinearPattern(part, block, 3, 20, {1, 0, 0});
    ASSERT_EQ(getAllBodiesfromPart(part).size(), 3U) << "the block and its two copies";
    // The pattern's instance features and their copies are features of other kinds.
    // Both spellings of each kind: the short word and NX's feature type name.
    const struct {
        const char* word;
        tag_t feature;
    } cases[] = {{"pattern", pattern},
                 {"pattern feature", pattern},
                 {"thread", thread},
                 {"symbolic_thread", thread}};
    for (const auto& c : cases) {
        pageMemC<unsigned int> found;
        EXPECT_EQ(getObjectsByType(part, text(c.word), found), 1U) << c.word;
        EXPECT_EQ(tagsOfBodies(found), std::vector<tag_t>{c.feature}) << c.word;
    }
}

} // namespace
