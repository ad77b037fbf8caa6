// Injected failures, NX-allocated memory and lists, customer defaults and NX variables.
#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Expression.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_modl.h"
#include "uf_obj.h"

#include <cstring>

using NXOpen::BasePart;
using NXOpen::Session;

class injectedFailures : public nxSessionTest {};

// An injected failure is tied to a call by name and used up once it has struck. The failing call
// returns the given code and leaves its output alone, and the next call works normally.
TEST_F(injectedFailures, failOnceLeavingOutputsThenRunAgain) {
    BasePart* part =
        Session::GetSession()->Parts()->NewBase(file("i.prt"), BasePart::UnitsMillimeters);
    part->Expressions()->CreateExpression("Number", "L=25");
    nxstandin::testctl::failNext("UF_MODL_ask_exp", 990777);
    // Filled beforehand so that any write by the failing call would be noticed.
    char text[NX_EXPRESSION_BUFSIZE] = "untouched";
    EXPECT_EQ(UF_MODL_ask_exp("L", text), 990777);
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(UF_MODL_ask_exp("L", text), 0);
    EXPECT_STREQ(text, "L=25");

    // The last two arguments let one call through and then fail one. The first FindObject
    // therefore works, the second throws and the third works again.
    nxstandin::testctl::failNext("ExpressionCollection::FindObject", 512044, 1, 1);
    EXPECT_NO_THROW(part->Expressions()->FindObject("L")) << "skipped call runs";
    try {
        part->Expressions()->FindObject("L");
        FAIL() << "no exception";
    } catch (const NXOpen::NXException& e) {
        EXPECT_EQ(e.ErrorCode(), 512044);
    }
    EXPECT_NO_THROW(part->Expressions()->FindObject("L"));

    // Recording starts only here, so the journal holds none of the earlier calls.
    nxstandin::testctl::recordCalls(true);
    UF_MODL_ask_exp("L", text);
    EXPECT_EQ(nxstandin::inspect::callJournal(), std::vector<std::string>{"UF_MODL_ask_exp"});
}

// A default that is set comes back as allocated text that the caller frees, and one that is not
// set comes back as null with a success code.
TEST_F(injectedFailures, customerDefaultsAreAllocatedAndUnsetOnesAreNull) {
    // Points to itself only to be something other than null, so the null checked below must have
    // been written by the call.
    char* value = reinterpret_cast<char*>(&value);
    ASSERT_EQ(UF_get_customer_default("UG_initialUnits", 0, &value), 0);
    EXPECT_EQ(value, nullptr);
    nxstandin::testctl::setCustomerDefault("UG_initialUnits", "Metric");
    ASSERT_EQ(UF_get_customer_default("UG_initialUnits", 0, &value), 0);
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "Metric");
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 1u);
    UF_free(value);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);

    // The default is still set, so the call needs memory and fails. It has to report this and
    // leave the output null.
    nxstandin::testctl::failNextAllocation();
    value = nullptr;
    EXPECT_EQ(UF_get_customer_default("UG_initialUnits", 0, &value), NX_ERR_NO_MEMORY);
    EXPECT_EQ(value, nullptr);
}

// A value in the variable table wins over the environment, and a name found in neither gives null
// with a success code.
TEST_F(injectedFailures, variablesComeFromTheTableThenTheEnvironment) {
    testSupport::scopedEnvironmentC base("UGII_BASE_DIR", "/opt/nx");
    testSupport::scopedEnvironmentC unset("RQ_MASS_REFSET", std::nullopt);
    struct {
        const char* label;
        const char* name;
        const char* expected;
    } cases[] = {
        {"environment", "UGII_BASE_DIR", "/opt/nx"},
        {"unset", "RQ_MASS_REFSET", nullptr},
    };
    for (const auto& c : cases) {
        char* value = reinterpret_cast<char*>(&value);
        ASSERT_EQ(UF_translate_variable(c.name, &value), 0) << c.label;
        if (c.expected) {
            EXPECT_STREQ(value, c.expected) << c.label;
        } else {
            EXPECT_EQ(value, nullptr) << c.label;
        }
    }
    nxstandin::testctl::setVariable("UGII_BASE_DIR", "/build/nxbase");
    nxstandin::testctl::setVariable("RQ_MASS_REFSET", "MODEL");
    char* value = nullptr;
    ASSERT_EQ(UF_translate_variable("UGII_BASE_DIR", &value), 0);
    EXPECT_STREQ(value, "/build/nxbase");
    ASSERT_EQ(UF_translate_variable("RQ_MASS_REFSET", &value), 0);
    EXPECT_STREQ(value, "MODEL");
    // Unlike customer defaults, these texts are not the caller's to free.
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u) << "the session owns the text";
    // Removing the table entry brings the environment's value back.
    nxstandin::testctl::setVariable("UGII_BASE_DIR", std::nullopt);
    ASSERT_EQ(UF_translate_variable("UGII_BASE_DIR", &value), 0);
    EXPECT_STREQ(value, "/opt/nx");
    EXPECT_EQ(UF_translate_variable(nullptr, &value), NX_ERR_INVALID_ARGUMENT);
}

// Covers who frees what: lists are deleted through their handle, returned strings are freed by the
// caller, and an array of strings is freed in one call.
TEST_F(injectedFailures, listsAndReturnedArraysAreAllFreed) {
    uf_list_p_t list = NULL_TAG;
    ASSERT_EQ(UF_MODL_create_list(&list), 0);
    ASSERT_EQ(UF_MODL_put_list_item(list, 7), 0);
    ASSERT_EQ(UF_MODL_put_list_item(list, 7), 0);
    int count = 0;
    ASSERT_EQ(UF_MODL_ask_list_count(list, &count), 0);
    EXPECT_EQ(count, 2) << "duplicates are kept";
    tag_t item = 42;
    // Indexes start at 0, so with two items 2 is just past the end. The output keeps its 42.
    EXPECT_EQ(UF_MODL_ask_list_item(list, 2, &item), NX_ERR_LIST_INDEX);
    EXPECT_EQ(item, 42u);
    EXPECT_EQ(nxstandin::inspect::liveLists(), 1u);
    // Takes the address of the handle so that it can be reset to NULL_TAG after the deletion.
    ASSERT_EQ(UF_MODL_delete_list(&list), 0);
    EXPECT_EQ(list, NULL_TAG);
    EXPECT_EQ(nxstandin::inspect::liveLists(), 0u);

    char* name = nullptr;
    double rgb[3] = {};
    ASSERT_EQ(UF_DISP_ask_color(6, UF_DISP_rgb_model, &name, rgb), 0);
    EXPECT_STREQ(name, "Yellow");
    int closest = -1;
    // Close to colour 6 but not equal to it, so the search has to find the nearest entry and not
    // an exact match.
    const double nearlyYellow[3] = {0.9, 0.95, 0.1};
    ASSERT_EQ(UF_DISP_ask_closest_color(UF_DISP_rgb_model, nearlyYellow,
                                        UF_DISP_CCM_EUCLIDEAN_DISTANCE, &closest),
              0);
    EXPECT_EQ(closest, 6);
    char** texts = static_cast<char**>(UF_allocate_memory(2 * sizeof(char*), nullptr));
    // The array takes over the name returned above, so two allocations are live.
    // UF_free_string_array frees the string and the array and accepts the null entry. The name
    // must not be freed separately after this.
    texts[0] = name;
    texts[1] = nullptr;
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 2u);
    UF_free_string_array(2, texts);
    EXPECT_EQ(nxstandin::inspect::liveAllocations(), 0u);

    int stack = 0;
    UF_free(&stack); // not ours: refused and logged, never freed
    EXPECT_EQ(nxstandin::inspect::syslog().size(), 1u);
}
