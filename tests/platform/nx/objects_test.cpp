// Tags, object types, status and the error-code table of the C interface.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <cstring>
#include <set>

using NXOpen::BasePart;
using NXOpen::Session;

// Checks how tags behave through the C interface: the type, owner and status they answer, how
// deletion and undo retire them, how cycling walks a part, and how error codes become messages.
// The object tests each create their own part in the fresh session of the base fixture and fill it
// with bare objects from the test control, so no modelling is needed. The message test at the end
// uses no fixture, so no session reset or temporary folder surrounds it.
class objectRecords : public nxSessionTest {};

TEST_F(objectRecords, answerTypesAndKeepPresetsForUnknownTags) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    tag_t point = nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "P");

    // Presets that no successful answer here equals, so a value the call failed to write would
    // show.
    int type = -3;
    int subtype = -2;
    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(part->Tag(), &type, &subtype), 0);
    EXPECT_EQ(type, UF_part_type);
    EXPECT_EQ(subtype, 0);
    tag_t owner = NULL_TAG;
    // A part is its own owner.
    ASSERT_EQ(UF_OBJ_ask_owning_part(part->Tag(), &owner), 0);
    EXPECT_EQ(owner, part->Tag());

    ASSERT_EQ(UF_OBJ_ask_type_and_subtype(point, &type, &subtype), 0);
    EXPECT_EQ(type, UF_point_type);
    EXPECT_EQ(subtype, 0);

    struct {
        const char* label;
        tag_t tag;
    } const unknown[] = {{"null tag", NULL_TAG}, {"small integer", 3}, {"never given", 999999}};
    for (const auto& c : unknown) {
        // Set again for each row, so a value written in one round cannot disturb the next.
        type = -3;
        subtype = -2;
        EXPECT_NE(UF_OBJ_ask_type_and_subtype(c.tag, &type, &subtype), 0) << c.label;
        EXPECT_EQ(type, -3) << c.label;
        EXPECT_EQ(subtype, -2) << c.label;
        EXPECT_EQ(UF_OBJ_ask_status(c.tag), UF_OBJ_UNKNOWN) << c.label;
    }
    EXPECT_NE(UF_OBJ_ask_type_and_subtype(point, nullptr, &subtype), 0);
}

TEST_F(objectRecords, tagsAreNeverReusedAfterDeleteOrUndo) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    // Tags start no lower than 100001, so a small integer such as 3 can serve as an unknown tag.
    EXPECT_GE(part->Tag(), 100001u);
    std::set<tag_t> seen{part->Tag()};

    tag_t first = nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "");
    EXPECT_EQ(UF_OBJ_ask_status(first), UF_OBJ_ALIVE);
    ASSERT_EQ(UF_OBJ_delete_object(first), 0);
    EXPECT_EQ(UF_OBJ_ask_status(first), UF_OBJ_DELETED);
    int type = -3;
    int subtype = -2;
    // A deleted tag stays known: it has its own error code and the status deleted, not unknown,
    // and the outputs keep their presets.
    EXPECT_EQ(UF_OBJ_ask_type_and_subtype(first, &type, &subtype), NX_ERR_OBJECT_DEAD);
    EXPECT_EQ(type, -3);
    seen.insert(first);

    UF_UNDO_mark_id_t mark = 0;
    ASSERT_EQ(UF_UNDO_set_mark(UF_UNDO_invisible, nullptr, &mark), 0);
    // Made after the mark, so undoing to the mark retires it just as an explicit delete would.
    tag_t undone = nxstandin::testctl::makeObject(part->Tag(), UF_line_type, 0, "");
    ASSERT_EQ(UF_UNDO_undo_to_mark(mark, nullptr), 0);
    EXPECT_EQ(UF_OBJ_ask_status(undone), UF_OBJ_DELETED);
    seen.insert(undone);

    // The set already holds the part, the deleted point and the undone line, so a repeat of those
    // or among the five new tags fails the insert.
    for (int i = 0; i < 5; ++i) {
        tag_t next = nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "");
        EXPECT_TRUE(seen.insert(next).second) << "tag " << next << " was given twice";
        EXPECT_GE(next, 100001u);
    }
    EXPECT_EQ(UF_OBJ_delete_object(part->Tag()), NX_ERR_WRONG_OBJECT_TYPE);
}

TEST_F(objectRecords, cycleInCreationOrderAndByName) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    tag_t p1 = nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "A");
    nxstandin::testctl::makeObject(part->Tag(), UF_line_type, 0, "A");
    tag_t face =
        nxstandin::testctl::makeObject(part->Tag(), UF_solid_type, UF_solid_face_subtype, "");
    tag_t body = nxstandin::testctl::makeObject(part->Tag(), UF_solid_type, 0, "");
    tag_t p2 = nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "B");
    (void)face;

    std::vector<tag_t> points;
    tag_t at = NULL_TAG;
    // The tag is both cursor and answer: NULL_TAG starts the cycle and also ends it, so p1 and p2
    // take three calls.
    do {
        ASSERT_EQ(UF_OBJ_cycle_objs_in_part(part->Tag(), UF_point_type, &at), 0);
        if (at != NULL_TAG) {
            points.push_back(at);
        }
    } while (at != NULL_TAG);
    EXPECT_EQ(points, (std::vector<tag_t>{p1, p2}));

    // The face was made before the body, so a cycle that ignored subtypes would answer the face
    // first.
    at = NULL_TAG;
    ASSERT_EQ(UF_OBJ_cycle_objs_in_part(part->Tag(), UF_solid_type, &at), 0);
    EXPECT_EQ(at, body) << "type 70 cycles bodies, not faces";

    at = NULL_TAG;
    ASSERT_EQ(UF_OBJ_cycle_by_name_and_type(part->Tag(), "A", UF_line_type, false, &at), 0);
    EXPECT_NE(at, NULL_TAG);
    // Continues from the line just found; the point also named A does not count, so the cycle
    // ends.
    ASSERT_EQ(UF_OBJ_cycle_by_name_and_type(part->Tag(), "A", UF_line_type, false, &at), 0);
    EXPECT_EQ(at, NULL_TAG);

    char name[NX_OBJECT_NAME_BUFSIZE] = "preset";
    ASSERT_EQ(UF_OBJ_set_name(p1, std::string(384, 'x').c_str()), 0);
    // 384 characters is the longest name; one more is refused and the earlier name stays.
    EXPECT_EQ(UF_OBJ_set_name(p1, std::string(385, 'x').c_str()), NX_ERR_INVALID_NAME);
    ASSERT_EQ(UF_OBJ_ask_name(p1, name), 0);
    EXPECT_EQ(std::strlen(name), 384u);
}

TEST(failMessages, everyCodeHasOneTextAndUnknownCodesSayWhich) {
    struct rowC {
        int code;
        const char* name;
    };
// Turns each table entry into a row of its value and its name as a string, dropping the text.
#define NX_ERROR(name, value, text) {value, #name},
    const rowC rows[] = {
#include "nx_codes.def"
    };
    std::set<int> codes;
    for (const rowC& row : rows) {
        EXPECT_TRUE(codes.insert(row.code).second) << row.name << " repeats " << row.code;
        char message[NX_FAIL_MESSAGE_BUFSIZE] = "";
        EXPECT_EQ(UF_get_fail_message(row.code, message), 0) << row.name;
        EXPECT_GT(std::strlen(message), 0u) << row.name;
        char translated[NX_FAIL_MESSAGE_BUFSIZE] = "";
        EXPECT_EQ(UF_get_translated_fail_message(row.code, translated), 0) << row.name;
        EXPECT_STREQ(message, translated) << row.name;
    }
    char message[NX_FAIL_MESSAGE_BUFSIZE] = "";
    // An unknown code returns 1 but still fills the message, with the number in it.
    EXPECT_EQ(UF_get_fail_message(4242, message), 1);
    EXPECT_STREQ(message, "Unknown error code 4242");
}
