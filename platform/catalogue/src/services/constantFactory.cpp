// "iface.cadconstantfactory": the numbers of the constant table by group and name, and each
// group's names in table order. An unknown name fails, so a caller's lenient read is reachable.

#include "internal/services.h"

namespace kivocat::internal {

namespace {

struct constantS {
    const char16_t* group;
    const char16_t* name;
    int32_t number;
};

// clang-format off
const constantS kConstants[] = {
#define KIVOCAT_CONSTANT(group, name, number) {u## #group, u## #name, number},
#include "kivocat/constants.def"
#undef KIVOCAT_CONSTANT
};

// The members: the look-up of one name and the list of a group's names.
const struct { const char16_t* group; const char16_t* lookup; const char16_t* list; } kGroups[] = {
    {u"AttributeClass",     u"GetAttributeClassConstant",     u"GetAttributeClasses"},
    {u"AttributeType",      u"GetAttributeTypeConstant",      u"GetAttributeTypes"},
    {u"ModelType",          u"GetModelTypeConstant",          u"GetModelTypes"},
    {u"RepresentationType", u"GetRepresentationTypeConstant", u"GetRepresentationTypes"},
    {u"FeatureStatus",      u"GetFeatureStatusConstant",      u"GetFeatureStates"},
};
// clang-format on

variantC lookup(callS& c, std::u16string_view group) {
    const std::u16string name = c.textArg(0);
    for (const constantS& constant : kConstants) {
        if (constant.group == group && constant.name == name) {
            return variantC(constant.number);
        }
    }
    c.fail(u"unknown constant '" + name + u"'");
}

variantC names(std::u16string_view group) {
    std::vector<variantC> out;
    for (const constantS& constant : kConstants) {
        if (constant.group == group) {
            out.emplace_back(constant.name);
        }
    }
    return variantC(std::move(out));
}

} // namespace

objectRefC makeConstantFactory() {
    objectRefC factory = makeObject(u"iface.cadconstantfactory");
    for (const auto& g : kGroups) {
        const std::u16string group = g.group;
        factory->method(
            g.lookup, [group](callS& c) { return lookup(c, group); }, 1);
        factory->method(
            g.list, [group](callS&) { return names(group); }, 0);
    }
    return factory;
}

} // namespace kivocat::internal
