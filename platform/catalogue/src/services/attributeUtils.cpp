// "iface.cadattributeutils": the attribute lists of a model object. Which attributes an object
// has is the CAD side's business, so every member answers an empty array unless a test scripts
// it; the filtered forms take the optional last integer as a separate count.

#include "internal/periphery.h"

namespace kivocat::internal {

namespace {

struct listMemberS {
    const char16_t* name;
    int argc;
};

// The lists by member name and argument count ("GetAttributesByNameFilteredRecursive" is
// spelt with one "s" on the wire).
constexpr listMemberS kMembers[] = {
    {u"GetAttributes", 1},
    {u"GetAttributesRecursive", 1},
    {u"GetAttributesFiltered", 3},
    {u"GetAttributesFiltered", 4},
    {u"GetAttributesFilteredRecursive", 3},
    {u"GetAttributesFilteredRecursive", 4},
    {u"GetAttributesByName", 2},
    {u"GetAttributesByNameRecursive", 2},
    {u"GetAttributesByNameFiltered", 4},
    {u"GetAttributesByNameFiltered", 5},
    {u"GetAttributesByNameFilteredRecursive", 4},
    {u"GetAttributesByNameFilteredRecursive", 5},
    {u"GetModelRepresentationAttributesCombined", 3},
};

} // namespace

objectRefC makeAttributeUtils() {
    objectRefC utils = makeObject(u"iface.cadattributeutils");
    for (const listMemberS& member : kMembers) {
        utils->method(
            member.name, [](callS&) { return variantC(std::vector<variantC>{}); }, member.argc);
    }
    return utils;
}

} // namespace kivocat::internal
