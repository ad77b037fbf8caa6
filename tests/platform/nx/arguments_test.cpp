// Every C entry point checks its arguments: null outputs, null texts and dead or foreign tags
// answer an error code and never crash. Also the cross-thread guard of the session.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_attr.h"
#include "uf_disp.h"
#include "uf_layer.h"
#include "uf_modl.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_tag.h"
#include "uf_text.h"
#include "uf_ui.h"
#include "uf_undo.h"

#include <functional>
#include <thread>

using NXOpen::BasePart;
using NXOpen::Session;

class cArguments : public nxSessionTest {};

TEST_F(cArguments, nullPointersAndBadTagsAnswerCodes) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("a.prt"), BasePart::UnitsMillimeters);
    tag_t p = part->Tag();
    tag_t dead = nxstandin::testctl::makeObject(p, UF_point_type, 0, "");
    ASSERT_EQ(UF_OBJ_delete_object(dead), 0);
    tag_t obj = nxstandin::testctl::makeObject(p, UF_point_type, 0, "");
    const tag_t never = 123456789;
    tag_t t = NULL_TAG;
    int i = 0;
    char text[NX_FILE_SPEC_BUFSIZE];
    char* out = nullptr;
    double rgb[3] = {};
    UF_ATTR_value_t value{};
    value.type = UF_ATTR_string; // with a null text

    struct {
        const char* label;
        std::function<int()> call;
        int code;
    } const cases[] = {
        {"fail message buffer", [] { return UF_get_fail_message(0, nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"customer default name", [&] { return UF_get_customer_default(nullptr, 0, &out); },
         NX_ERR_INVALID_ARGUMENT},
        {"variable output", [] { return UF_translate_variable("HOME", nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"callback function",
         [&] {
             void* h;
             return UF_add_callback_function(2, nullptr, nullptr, &h);
         },
         NX_ERR_INVALID_ARGUMENT},
        {"callback handle", [] { return UF_remove_callback_function(nullptr); },
         NX_ERR_INVALID_CALLBACK},
        {"text mode output", [] { return UF_TEXT_ask_text_mode(nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"units of an object", [&] { return UF_PART_ask_units(obj, &i); },
         NX_ERR_WRONG_OBJECT_TYPE},
        {"units output", [&] { return UF_PART_ask_units(p, nullptr); }, NX_ERR_INVALID_ARGUMENT},
        {"part name of dead tag", [&] { return UF_PART_ask_part_name(dead, text); },
         NX_ERR_INVALID_TAG},
        {"display part of never-given tag", [&] { return UF_PART_set_display_part(never); },
         NX_ERR_INVALID_TAG},
        {"work part of an object", [&] { return UF_ASSEM_set_work_part(obj); },
         NX_ERR_WRONG_OBJECT_TYPE},
        {"description text", [&] { return UF_PART_set_description(p, nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"display name", [&] { return UF_PART_file_name_for_display(nullptr, &out); },
         NX_ERR_INVALID_ARGUMENT},
        {"owning part of dead", [&] { return UF_OBJ_ask_owning_part(dead, &t); },
         NX_ERR_OBJECT_DEAD},
        {"cycle output", [&] { return UF_OBJ_cycle_objs_in_part(p, 2, nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"cycle from foreign tag",
         [&] {
             t = never;
             return UF_OBJ_cycle_objs_in_part(p, 2, &t);
         },
         NX_ERR_INVALID_TAG},
        {"cycle by null name",
         [&] {
             t = NULL_TAG;
             return UF_OBJ_cycle_by_name_and_type(p, nullptr, 2, false, &t);
         },
         NX_ERR_INVALID_ARGUMENT},
        {"name buffer", [&] { return UF_OBJ_ask_name(obj, nullptr); }, NX_ERR_INVALID_ARGUMENT},
        {"set name of dead", [&] { return UF_OBJ_set_name(dead, "x"); }, NX_ERR_OBJECT_DEAD},
        {"layer 0", [&] { return UF_OBJ_set_layer(obj, 0); }, NX_ERR_INVALID_LAYER},
        {"layer 257", [&] { return UF_OBJ_set_layer(obj, 257); }, NX_ERR_INVALID_LAYER},
        {"colour 216", [&] { return UF_OBJ_set_color(obj, 216); }, NX_ERR_INVALID_ARGUMENT},
        {"blank status 2", [&] { return UF_OBJ_set_blank_status(obj, 2); },
         NX_ERR_INVALID_ARGUMENT},
        {"display properties", [&] { return UF_OBJ_ask_display_properties(obj, nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"layer status 5", [] { return UF_LAYER_set_status(3, 5); }, NX_ERR_INVALID_LAYER_STATUS},
        {"work layer made inactive", [] { return UF_LAYER_set_status(1, 4); },
         NX_ERR_WORK_LAYER_STATUS},
        {"category record", [&] { return UF_LAYER_create_category(nullptr, &t); },
         NX_ERR_INVALID_ARGUMENT},
        {"list never made", [&] { return UF_MODL_ask_list_count(never, &i); }, NX_ERR_INVALID_TAG},
        {"delete list output", [] { return UF_MODL_delete_list(nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"expression name", [&] { return UF_MODL_ask_exp(nullptr, text); },
         NX_ERR_INVALID_ARGUMENT},
        {"expression string of a point", [&] { return UF_MODL_ask_exp_tag_string(obj, &out); },
         NX_ERR_WRONG_OBJECT_TYPE},
        {"attribute text", [&] { return UF_ATTR_assign(obj, "T", value); },
         NX_ERR_INVALID_ARGUMENT},
        {"attribute file name",
         [&] {
             UF_ATTR_part_attr_t* a;
             return UF_ATTR_ask_part_attrs_in_file(nullptr, &i, &a);
         },
         NX_ERR_INVALID_ARGUMENT},
        {"undo mark output", [] { return UF_UNDO_set_mark(1, nullptr, nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"status text", [] { return UF_UI_set_status(nullptr); }, NX_ERR_INVALID_ARGUMENT},
        {"listing open output", [] { return UF_UI_is_listing_window_open(nullptr); },
         NX_ERR_INVALID_ARGUMENT},
        {"colour model 1", [&] { return UF_DISP_ask_color(1, 1, &out, rgb); },
         NX_ERR_INVALID_ARGUMENT},
        {"colour index -1", [&] { return UF_DISP_ask_color(-1, 0, &out, rgb); },
         NX_ERR_INVALID_ARGUMENT},
        {"closest colour method", [&] { return UF_DISP_ask_closest_color(0, rgb, 7, &i); },
         NX_ERR_INVALID_ARGUMENT},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.code) << c.label;
    }
    EXPECT_EQ(UF_TAG_ask_handle_of_tag(dead), nullptr);
    EXPECT_EQ(UF_PART_ask_part_tag(nullptr), NULL_TAG);
    EXPECT_FALSE(UF_PART_is_modified(obj));
    EXPECT_FALSE(UF_OBJ_is_displayable(never));
    UF_free(nullptr);
    UF_free_string_array(3, nullptr);
}

TEST_F(cArguments, withoutAWorkPartTheWorkPartCallsSaySo) {
    int layer = -1;
    EXPECT_EQ(UF_LAYER_ask_work_layer(&layer), NX_ERR_NO_WORK_PART);
    EXPECT_EQ(layer, -1);
    tag_t t = NULL_TAG;
    EXPECT_EQ(UF_OBJ_cycle_by_name("x", &t), NX_ERR_NO_WORK_PART);
    char text[NX_EXPRESSION_BUFSIZE];
    EXPECT_EQ(UF_MODL_ask_exp("L", text), NX_ERR_NO_WORK_PART);
}

TEST_F(cArguments, handlesSurviveSaveAndReopen) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("h.prt"), BasePart::UnitsMillimeters);
    tag_t point = nxstandin::testctl::makeObject(part->Tag(), UF_point_type, 0, "P");
    char* handle = UF_TAG_ask_handle_of_tag(point);
    ASSERT_NE(handle, nullptr);
    std::string before = handle;
    UF_free(handle);
    delete part->Save(false, true);
    BasePart* reopened = Session::GetSession()->Parts()->OpenBase(file("h.prt"), nullptr);
    tag_t again = NULL_TAG;
    ASSERT_EQ(UF_OBJ_cycle_by_name_and_type(reopened->Tag(), "P", UF_point_type, false, &again), 0);
    EXPECT_NE(again, point) << "tags are given at load";
    handle = UF_TAG_ask_handle_of_tag(again);
    EXPECT_EQ(before, handle);
    UF_free(handle);
}

// Calls from several threads are serialised by the session lock: nothing is lost or torn.
TEST_F(cArguments, callsFromSeveralThreadsAreSerialised) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("t.prt"), BasePart::UnitsMillimeters);
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int n = 0; n < kThreads; ++n) {
        threads.emplace_back([&, n] {
            for (int k = 0; k < kEach; ++k) {
                UF_ATTR_value_t value{};
                value.type = UF_ATTR_integer;
                value.value.integer = k;
                std::string title = "T" + std::to_string(n);
                UF_ATTR_assign(part->Tag(), title.c_str(), value);
                uf_list_p_t list = NULL_TAG;
                UF_MODL_create_list(&list);
                UF_MODL_put_list_item(list, part->Tag());
                UF_MODL_delete_list(&list);
                UF_print_syslog(title.c_str(), false);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(part->GetUserAttributes().size(), static_cast<size_t>(kThreads));
    EXPECT_EQ(nxstandin::inspect::syslog().size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(nxstandin::inspect::liveLists(), 0u);
}
