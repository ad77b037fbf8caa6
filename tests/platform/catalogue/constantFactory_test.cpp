// Tests of the constant factory: the names a root asks for give distinct numbers per group
// (attribute classes, representation types and feature states single bits), the groups list their
// names in table order, and an unknown name fails.

#include "catalogueFixture.h"

#include <set>

namespace {

using namespace catalogueTest;
using kivocat::variantC;
namespace testctl = kivocat::testctl;

struct constantS {
    const char16_t* group;
    const char16_t* name;
    int32_t number;
};

const constantS kTable[] = {
#define KIVOCAT_CONSTANT(group, name, number) {u## #group, u## #name, number},
#include "kivocat/constants.def"
#undef KIVOCAT_CONSTANT
};

class constantFactoryTest : public catalogueFixtureC {};

TEST_F(constantFactoryTest, everyNameGivesItsNumberAndNumbersAreDistinctPerGroup) {
    const variantC factory = running("iface.cadconstantfactory");
    EXPECT_EQ(std::size(kTable), 48U) << "the names a root asks for at its construction";
    std::map<std::u16string, std::set<int32_t>> numbers;
    for (const constantS& c : kTable) {
        const std::u16string method = u"Get" + std::u16string(c.group) + u"Constant";
        const testctl::callResultS r = testctl::call(factory, method, {text(c.name)});
        ASSERT_EQ(r.result.kind(), kivocat::kindE::I4) << kivocat::toUtf8(c.name);
        EXPECT_EQ(r.result.i4(), c.number) << kivocat::toUtf8(c.name);
        EXPECT_TRUE(numbers[c.group].insert(c.number).second) << kivocat::toUtf8(c.name);
        // The groups whose values callers combine with or.
        const std::u16string group = c.group;
        if (group == u"AttributeClass" || group == u"RepresentationType" ||
            group == u"FeatureStatus") {
            EXPECT_EQ(c.number & (c.number - 1), 0) << "a single bit: " << kivocat::toUtf8(c.name);
        }
    }
    EXPECT_EQ(errorText(testctl::call(factory, u"GetModelTypeConstant", {text(u"X")})),
              "1 catalogue: unknown constant 'X'");
    const testctl::callResultS types = testctl::call(factory, u"GetModelTypes");
    ASSERT_EQ(types.result.kind(), kivocat::kindE::Arr);
    std::vector<std::string> names;
    for (const variantC& name : types.result.elements()) {
        names.push_back(rendered(name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"\"INVALID\"", "\"UNKNOWN\"", "\"PART\"",
                                               "\"ASSEMBLY\"", "\"DRAWING\""}));
    EXPECT_EQ(testctl::call(factory, u"GetFeatureStates").result.elements().size(), 8U);
}

} // namespace
