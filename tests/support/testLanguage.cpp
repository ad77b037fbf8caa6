// Every test binary runs in the program's source language: the messages its tests expect are the
// German texts the sources hold, whatever language the shell that starts the binary has. A test
// of another language sets the user's language for its own scope (testSupport::
// scopedEnvironmentC on LC_ALL).
#include <cstdlib>

namespace {

[[maybe_unused]] const bool kGermanMessages = [] {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    return true;
}();

} // namespace
