// The variant value of variant tokens: constructors, equality and the type keywords.
#include "core/treeVariantC.h"

namespace metatree {

treeVariantC treeVariantC::makeNull() {
    treeVariantC value;
    value.m_type = variantTypeE::Null;
    return value;
}

treeVariantC treeVariantC::makeBool(bool flag) {
    treeVariantC value;
    value.m_type = variantTypeE::Bool;
    value.m_integer = flag ? 1 : 0;
    return value;
}

treeVariantC treeVariantC::makeI4(std::int32_t number) {
    treeVariantC value;
    value.m_type = variantTypeE::I4;
    value.m_integer = number;
    return value;
}

treeVariantC treeVariantC::makeI8(std::int64_t number) {
    treeVariantC value;
    value.m_type = variantTypeE::I8;
    value.m_integer = number;
    return value;
}

treeVariantC treeVariantC::makeR8(double number) {
    treeVariantC value;
    value.m_type = variantTypeE::R8;
    value.m_real = number;
    return value;
}

treeVariantC treeVariantC::makeStr(std::u16string_view text) {
    treeVariantC value;
    value.m_type = variantTypeE::Str;
    value.m_text = text;
    return value;
}

treeVariantC treeVariantC::makeDate(double days) {
    treeVariantC value;
    value.m_type = variantTypeE::Date;
    value.m_real = days;
    return value;
}

treeVariantC treeVariantC::makeCy(std::int64_t tenThousandths) {
    treeVariantC value;
    value.m_type = variantTypeE::Cy;
    value.m_integer = tenThousandths;
    return value;
}

bool treeVariantC::operator==(const treeVariantC& other) const {
    return m_type == other.m_type && m_integer == other.m_integer && m_real == other.m_real &&
           m_text == other.m_text;
}

std::string_view variantTypeName(variantTypeE type) {
    switch (type) {
    case variantTypeE::Empty:
        return "empty";
    case variantTypeE::Null:
        return "null";
    case variantTypeE::Bool:
        return "bool";
    case variantTypeE::I4:
        return "i4";
    case variantTypeE::I8:
        return "i8";
    case variantTypeE::R8:
        return "r8";
    case variantTypeE::Str:
        return "str";
    case variantTypeE::Date:
        return "date";
    case variantTypeE::Cy:
        return "cy";
    }
    return "empty";
}

} // namespace metatree
