// Right-hand sides copied from one part into another: the names in them replaced, and a
// length's converted from one part's unit to the other's so that it keeps its physical size.
#pragma once

#include <functional>
#include <string>

namespace nxstandin {

using wordMapT = std::function<std::string(const std::string& word)>;
using wordTestT = std::function<bool(const std::string& word)>;

/* The right-hand side with every word (a name, or a number's digits) replaced by what named
   answers for it; quoted strings stay as they are. */
std::string withNames(const std::string& rhs, const wordMapT& named);

/* A length's right-hand side of a part of fromUnits as one of a part of toUnits (UF_PART_METRIC
   or UF_PART_ENGLISH), names replaced by renamed: a number is converted; a formula reads each
   length it names (isLength; in the new part they are in its unit) back in the old unit and
   converts its result, so "depth+2" stays depth plus 2 of the old units; a formula that is one
   length's name, and any formula between parts of one unit, only has its names replaced. A
   "//" comment stays at the end. */
std::string lengthInOtherUnits(const std::string& rhs, int fromUnits, int toUnits,
                               const wordTestT& isLength, const wordMapT& renamed);

} // namespace nxstandin
