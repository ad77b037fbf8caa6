// The core library's string service object, handed out by the getter getStringService, and
// the access to its texts that the library's other services use for their text arguments.
#pragma once

#include <string>

#include "kivocore/mzIStringService.h"

// The one string service of the process; never null, never freed.
mzIStringService* kivoStringService();

// The units of a text of this service (0 reads as the empty text); false for a handle that is
// no live text, or while the string service's failure switch is on.
bool kivoReadText(mzStringHandle handle, std::u16string* units);
// Writes a new text of this service into *out; false (nothing written) when out is null or
// the failure switch is on.
bool kivoMakeText(std::u16string units, mzStringHandle* out);
// The answer rule of text out cells of the other services: a cell holding 0 receives a new
// text, a cell holding a text has that text replaced. False (nothing written) when out is
// null, the cell holds no live text or the failure switch is on.
bool kivoPutText(std::u16string units, mzStringHandle* out);
// Frees a text this library made for its own use and sets the cell to 0.
void kivoFreeText(mzStringHandle* cell);
