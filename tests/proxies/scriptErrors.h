// What a call into a wrapper threw, in one readable line, for the tests of script wrappers.
#pragma once

#include <functional>
#include <string>

namespace proxiesTest {

/// "source|description" of what call threw (a pending script error or a cadExceptionC),
/// "source|description|code" for an execute error, "nothing" when it returned.
std::string thrownBy(const std::function<void()>& call);

} // namespace proxiesTest
