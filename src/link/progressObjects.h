// The catalogue's progress objects (a progress bar and a marquee made by its "progress.factory")
// and their range and text.
#pragma once

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzIDispatchC.h"

namespace KivoCadXchg {

/// "CreateProgress"(low, high, step, flag as 0 or 1) of a new "progress.factory": the progress
/// object, or an empty one when the factory cannot be made or answers no object.
mzIDispatchC createProgress(double low, double high, double step, bool flag);
/// "CreateMarquee"() of a new "progress.factory": the marquee, or an empty one.
mzIDispatchC createMarquee();
/// "SetRange" with one or two numbers, "SetText" with the text; the outcome is not looked at.
void setProgressRange(const mzIDispatchC& progress, double high);
void setProgressRange(const mzIDispatchC& progress, double low, double high);
void setProgressText(const mzIDispatchC& progress, const mzComStringC& text);

} // namespace KivoCadXchg
