// The published form of a class record's own rows, for the tests of the interfaces' tables.
#pragma once

#include "runtime/com/proxyClassInfo.h"

#include <string>
#include <vector>

namespace proxiesTest {

/// "Name/count:result(argument,...)" of every own row of record, in table order; kinds are
/// int, bool, double, string, variant and array (others by their type name); a row of another
/// kind than a method call ends in " kind!".
std::vector<std::string> rowsOf(const proxyClassInfo* record);

} // namespace proxiesTest
