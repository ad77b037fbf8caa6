// Sections made through the C interface from rule records the caller fills (curves or edges),
// the colour of a feature's faces, and the type checks of part and list queries.
#include "nxModelFixture.h"

#include "uf.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <algorithm>
#include <vector>

// The helpers keep the memory rules of the C interface in one place: lists are copied into vectors
// and deleted, and section records are filled from memory the interface allocated. The tests can
// then compare the count of live allocations before and after, and any block not given back shows.
class sectionsAndColors : public nxModelTest {
protected:
    /* The tags of a list the C interface answered (the list is deleted). */
    static std::vector<tag_t> itemsOf(uf_list_p_t list) {
        // Stays 0 if the count fails, so the vector is then empty and the loop does not run.
        int count = 0;
        EXPECT_EQ(UF_MODL_ask_list_count(list, &count), 0);
        std::vector<tag_t> items(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(UF_MODL_ask_list_item(list, i, &items[static_cast<size_t>(i)]), 0);
        }
        // The list was passed by value, so only this copy of the handle is updated. The caller's
        // variable still names the deleted list and must not be used again.
        UF_MODL_delete_list(&list);
        return items;
    }

    /* A section record as a caller fills it: NX-allocated arrays of one rule whose objects are
       an NX-allocated copy of the caller's selection. */
    static UF_SC_section_data_t sectionData(int type, const std::vector<tag_t>& objects) {
        // Has no defined content until the call below initializes it.
        UF_SC_section_data_t data;
        EXPECT_EQ(UF_MODL_initialize_section_data(&data), 0);
        int rc = 0;
        data.num_rules = 1;
        // The record's arrays must come from UF_allocate_memory, because UF_MODL_free_section_data
        // gives them back and refuses memory from elsewhere.
        data.rule_types = static_cast<int*>(UF_allocate_memory(sizeof(int), &rc));
        data.rules =
            static_cast<UF_SC_input_data_t*>(UF_allocate_memory(sizeof(UF_SC_input_data_t), &rc));
        // Has to run before the objects are set, as it leaves the rule with no objects and a null
        // pointer.
        EXPECT_EQ(UF_MODL_init_sc_input_data(type, data.rules), 0);
        EXPECT_EQ(data.rules[0].num_objects, 0);
        EXPECT_EQ(data.rules[0].objects, nullptr);
        data.rule_types[0] = type;
        data.rules[0].num_objects = static_cast<int>(objects.size());
        // An empty selection keeps the null pointer, so such a record holds two blocks, the rule
        // types and the rules, instead of three.
        if (!objects.empty()) {
            data.rules[0].objects =
                static_cast<tag_t*>(UF_allocate_memory(sizeof(tag_t) * objects.size(), &rc));
            std::copy(objects.begin(), objects.end(), data.rules[0].objects);
        }
        return data;
    }

    /* Makes the section of one rule and frees the record; answers the code. */
    static int makeSection(int type, std::vector<tag_t> objects, tag_t* section) {
        // The objects must not be empty, since front() below needs a first one. The vector is
        // taken by value so that it can be overwritten without touching the test's selection.
        UF_SC_section_data_t data = sectionData(type, objects);
        int code = UF_MODL_create_section(objects.front(), 1, &data, NULL_TAG, nullptr, nullptr,
                                          false, section);
        objects.assign(objects.size(), NULL_TAG); // the caller's array is its own again
        // Runs whether or not the section was made, because a refused creation leaves the record
        // with the caller.
        EXPECT_EQ(UF_MODL_free_section_data(&data), 0);
        return code;
    }
};

TEST_F(sectionsAndColors, sectionsKeepCopiesOfCurvesOrEdges) {
    tag_t block = nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    tag_t body = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_body(block, &body), 0);
    uf_list_p_t edgeList = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_body_edges(body, &edgeList), 0);
    std::vector<tag_t> edges = itemsOf(edgeList);
    std::vector<tag_t> curves;
    // These lines are loose curves above the block, which is 10 high, and not edges of it.
    for (NXOpen::Curve* curve : rectangle(0, 0, 10, 10, 20)) {
        curves.push_back(curve->Tag());
    }
    struct caseC {
        const char* label;
        int type;
        std::vector<tag_t> objects;
        const char* ruleInFile;
    };
    const caseC cases[] = {
        {"curves", UF_SC_CURVE_DUMB_CURVES, curves, "\"curveDumb\""},
        {"edges", UF_SC_EDGE_DUMB_EDGES, {edges[0], edges[1]}, "\"edgeDumb\""},
    };
    // Taken after the lists were deleted, so each pass of the loop must come back to exactly this
    // number.
    size_t allocations = nxstandin::inspect::liveAllocations();
    for (const caseC& c : cases) {
        tag_t section = NULL_TAG;
        ASSERT_EQ(makeSection(c.type, c.objects, &section), 0) << c.label;
        int type = 0;
        int subtype = -1;
        ASSERT_EQ(UF_OBJ_ask_type_and_subtype(section, &type, &subtype), 0) << c.label;
        EXPECT_EQ(type, UF_section_type) << c.label;
        // Looks for the rule's quoted name in the text of the part file, which tells a rule of
        // curves from a rule of edges. By then the record and the array it was filled from are
        // gone.
        EXPECT_NE(nxstandin::inspect::partFileText(part()->Tag()).find(c.ruleInFile),
                  std::string::npos)
            << c.label << ": the section keeps its objects after the caller's array changed";
        EXPECT_EQ(nxstandin::inspect::liveAllocations(), allocations)
            << c.label << ": freeing the record frees its arrays";
    }
}

TEST_F(sectionsAndColors, sectionRecordsRefuseWhatTheyCannotHold) {
    UF_SC_input_data_t input{};
    // A rule type the call does not accept is refused at once, before any record is built with it.
    EXPECT_EQ(UF_MODL_init_sc_input_data(31, &input), NX_ERR_INVALID_ARGUMENT);
    // A new part becomes the work part, so the fixture's part is made the work part again below.
    // The line then belongs to a part other than the one the section would go into.
    NXOpen::BasePart* other = NXOpen::Session::GetSession()->Parts()->NewBase(
        file("other.prt"), NXOpen::BasePart::UnitsMillimeters);
    tag_t foreign = nxstandin::testctl::makeObject(other->Tag(), UF_line_type, 0, "L");
    NXOpen::Session::GetSession()->Parts()->SetWork(part());
    tag_t section = NULL_TAG;
    EXPECT_EQ(makeSection(UF_SC_CURVE_DUMB_CURVES, {foreign}, &section), NX_ERR_INVALID_ARGUMENT);
    EXPECT_EQ(section, NULL_TAG) << "no section is made";
}

TEST_F(sectionsAndColors, sectionDataIsNXsToFreeAndSectionsKeepTheirOwnObjects) {
    std::vector<tag_t> selection;
    for (NXOpen::Curve* curve : rectangle(0, 0, 10, 20, 0)) {
        selection.push_back(curve->Tag());
    }
    ASSERT_EQ(selection.size(), 4U);
    // Counted after the lines were made, so that only the record's blocks are measured.
    const size_t before = nxstandin::inspect::liveAllocations();
    UF_SC_section_data_t data = sectionData(UF_SC_CURVE_DUMB_CURVES, selection);
    tag_t section = NULL_TAG;
    ASSERT_EQ(
        UF_MODL_create_section(selection[0], 1, &data, NULL_TAG, nullptr, nullptr, false, &section),
        0);
    int type = 0;
    int subtype = -1;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(section, &type, &subtype), 0);
    EXPECT_EQ(type, 113);
    // Copies the pointers and not the arrays, so after the free below this copy names blocks that
    // are no longer allocated.
    const UF_SC_section_data_t stale = data;
    ASSERT_EQ(UF_MODL_free_section_data(&data), 0);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), before)
        << "the rule types, the record and its copy of the objects are freed";
    // Compares content and order after the record was freed, so the section cannot be reading the
    // caller's arrays.
    EXPECT_EQ(nxstandin::inspect::sectionObjects(section), selection)
        << "the section holds its own copies";

    // The blocks must be recognised as already given back, and the call must answer an error
    // instead of freeing them again.
    UF_SC_section_data_t again = stale;
    EXPECT_EQ(UF_MODL_free_section_data(&again), NX_ERR_WRONG_OBJECT_TYPE) << "a second free";
    tag_t local[1] = {selection[0]};
    // Made without objects, so it holds two blocks of its own. These are the + 2 in the count
    // after the refused free.
    UF_SC_section_data_t foreign = sectionData(UF_SC_CURVE_DUMB_CURVES, {});
    foreign.rules[0].num_objects = 1;
    foreign.rules[0].objects = local; // memory NX did not allocate
    EXPECT_EQ(UF_MODL_free_section_data(&foreign), NX_ERR_WRONG_OBJECT_TYPE);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), before + 2) << "nothing of it was freed";
    // The array on the stack has to be taken out before the record can be freed. The object count
    // still says 1, and with a null pointer the call accepts that.
    foreign.rules[0].objects = nullptr;
    EXPECT_EQ(UF_MODL_free_section_data(&foreign), 0);

    // An empty rule is a valid record but makes no section. The record remains the caller's to
    // free after the refusal.
    UF_SC_section_data_t empty = sectionData(UF_SC_CURVE_DUMB_CURVES, {});
    tag_t none = NULL_TAG;
    EXPECT_EQ(
        UF_MODL_create_section(selection[0], 1, &empty, NULL_TAG, nullptr, nullptr, false, &none),
        NX_ERR_SECTION_EMPTY);
    EXPECT_EQ(none, NULL_TAG) << "no section is made";
    EXPECT_EQ(UF_MODL_free_section_data(&empty), 0);
    // Covers all the records of this test: back at the first count, none of their blocks is left.
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), before);
}

TEST_F(sectionsAndColors, featureColourIsTheOneColourOfItsFaces) {
    tag_t block = nxstandin::testctl::makeBlock(part()->Tag(), 40, 20, 10);
    uf_list_p_t faceList = NULL_TAG;
    ASSERT_EQ(UF_MODL_ask_feat_faces(block, &faceList), 0);
    std::vector<tag_t> faces = itemsOf(faceList);
    for (tag_t face : faces) {
        ASSERT_EQ(UF_OBJ_set_color(face, 6), 0);
    }
    // Preset outside the range of a colour component, so a value that was not written would show.
    double rgb[3] = {-1, -1, -1};
    ASSERT_EQ(UF_MODL_ask_feat_color(block, rgb), 0);
    EXPECT_EQ(rgb[0], 1.0) << "palette entry 6 is yellow";
    EXPECT_EQ(rgb[1], 1.0);
    EXPECT_EQ(rgb[2], 0.0);

    // One face now differs from the others, which turns the block that just answered into the
    // mixed case below. The successful query therefore has to come first.
    ASSERT_EQ(UF_OBJ_set_color(faces[0], 2), 0);
    // A feature without faces answers the same code as mixed colours, while an object that is no
    // feature at all is refused for its type.
    tag_t datum = nxstandin::testctl::makeFeature(part()->Tag(), "ABSOLUTE_DATUM_PLANE", "");
    tag_t point = nxstandin::testctl::makeObject(part()->Tag(), UF_point_type, 0, "P");
    struct {
        const char* label;
        tag_t feature;
        int code;
    } const refusals[] = {
        {"mixed colours", block, NX_ERR_NO_SINGLE_COLOR},
        {"no faces", datum, NX_ERR_NO_SINGLE_COLOR},
        {"not a feature", point, NX_ERR_WRONG_OBJECT_TYPE},
    };
    for (const auto& r : refusals) {
        double kept[3] = {-1, -1, -1};
        EXPECT_EQ(UF_MODL_ask_feat_color(r.feature, kept), r.code) << r.label;
        EXPECT_EQ(kept[0], -1) << r.label << ": the output is untouched";
    }
}

TEST_F(sectionsAndColors, partAndListQueriesRefuseOtherObjects) {
    tag_t point = nxstandin::testctl::makeObject(part()->Tag(), UF_point_type, 0, "P");
    struct {
        const char* label;
        tag_t tag;
        int code;
    } const cases[] = {
        {"another object", point, NX_ERR_WRONG_OBJECT_TYPE},
        {"an unknown tag", 12, NX_ERR_INVALID_TAG},
    };
    // Both queries must tell an existing object of the wrong kind from a tag that names nothing,
    // and must leave the preset -3 in place either way.
    for (const auto& c : cases) {
        int units = -3;
        EXPECT_EQ(UF_PART_ask_units(c.tag, &units), c.code) << c.label;
        EXPECT_EQ(units, -3) << c.label;
        int count = -3;
        // Lists are handed over as tags here, so any tag can be passed where a list is expected,
        // and the call has to check its type.
        EXPECT_EQ(UF_MODL_ask_list_count(c.tag, &count), c.code) << c.label;
        EXPECT_EQ(count, -3) << c.label;
    }
    int units = 0;
    // The same query succeeds on a real part, so the refusals above come from the tags and not
    // from the call.
    ASSERT_EQ(UF_PART_ask_units(part()->Tag(), &units), 0);
    EXPECT_EQ(units, UF_PART_METRIC);
}
