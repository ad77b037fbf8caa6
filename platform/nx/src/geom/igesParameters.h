// The global section and the parameter data of an IGES file, read before the kernel's reader
// loads it: the reader takes a number too large for a double as infinity (on which its
// translation never ends), allocates what a count says before it sees whether the file holds
// that much (a trimmed surface of ten million boundaries: gigabytes and a minute before its
// refusal), and reads a file without a global section in inches.
#pragma once

#include <string>

namespace nxstandin {

/* The first fault of the file's global section or parameter data, "" when none: no global
   section; a real that no double holds or that lies outside the range (the half side of the
   modelling cube, in the file's numbers), or a count larger than the parameters that follow it,
   named by the entity's directory entry, its parameter record and the parameter's place
   ("D7 (P4): parameter 3, '1.D400', is out of range (no double holds it)"). Records the
   directory misplaces are left to the pointer checks and the reader. */
std::string igesParameterProblem(const std::string& text, double range);

} // namespace nxstandin
