// Resource texts of the catalogue: the text of a resource key in the catalogue's language.
#pragma once

#include "link/linkState.h"

#include "runtime/com/mzComStringC.h"

namespace KivoCadComm {

/// "TranslateResourceText"(input, application) on the menu service, once per call, inside a
/// context scope: the text exactly as the catalogue gives it; the empty text (error shown) when
/// the call fails or the answer is no text. Traced as "translateResourceText(input)".
mzComStringC translateResourceText(const mzComStringC& input,
                                   const mzComStringC& application = currentApplicationName());

} // namespace KivoCadComm
