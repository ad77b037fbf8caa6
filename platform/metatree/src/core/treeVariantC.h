// The value a variant token of a meta tree holds: a small tagged value with the types the
// neutral text can write (empty, null, bool, i4, i8, r8, str, date, cy). The service's
// interface maps it to and from the core library's variants.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace metatree {

enum class variantTypeE : std::uint8_t { Empty, Null, Bool, I4, I8, R8, Str, Date, Cy };

// A value type; copies are independent. Not locked: one object is used by one thread at a time.
// A date is a double counting days (automation date); a currency is a decimal held as an
// integer count of ten-thousandths.
class treeVariantC {
public:
    treeVariantC() = default;

    static treeVariantC makeNull();
    static treeVariantC makeBool(bool value);
    static treeVariantC makeI4(std::int32_t value);
    static treeVariantC makeI8(std::int64_t value);
    static treeVariantC makeR8(double value);
    static treeVariantC makeStr(std::u16string_view value);
    static treeVariantC makeDate(double days);
    // A currency amount given in ten-thousandths (12.5 is 125000).
    static treeVariantC makeCy(std::int64_t tenThousandths);

    variantTypeE type() const { return m_type; }
    bool asBool() const { return m_integer != 0; }
    // The integer of an i4, i8 or bool, and the ten-thousandths of a cy; 0 for other types.
    std::int64_t asInteger() const { return m_integer; }
    // The double of an r8 or date; 0 for other types.
    double asReal() const { return m_real; }
    const std::u16string& asText() const { return m_text; }

    // Equal type and equal value (doubles compared by value, so a NaN equals no NaN).
    bool operator==(const treeVariantC& other) const;

private:
    variantTypeE m_type = variantTypeE::Empty;
    std::int64_t m_integer = 0;
    double m_real = 0.0;
    std::u16string m_text;
};

// The keyword of a variant type in the neutral text ("empty", "i4", ...).
std::string_view variantTypeName(variantTypeE type);

} // namespace metatree
