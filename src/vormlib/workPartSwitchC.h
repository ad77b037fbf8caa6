// workPartSwitchC, the scope that runs an operation in another part's context: it remembers NX's
// work occurrence (or work part), switches to the given part and makes the remembered one
// current again when it ends, also when the operation leaves by an exception.
#pragma once

#include "uf_defs.h"

/// Lives on the stack of the operation it guards; never copied. Scopes nest and restore in
/// reverse order (an inner scope restores the part the outer one switched to). NX's thread only.
/// Never throws: failures of its checked calls are reported by UF_CALL_CARE and otherwise let
/// be.
class workPartSwitchC {
public:
    /// Remembers the current work occurrence, or the work part when there is none; switches
    /// nothing.
    workPartSwitchC();
    /// Remembers as above, then, when wPart is not 0 and not the remembered part: makes a
    /// descendant of the work part the work occurrence (or work part), any other part the
    /// display part (which NX also makes the work part).
    explicit workPartSwitchC(tag_t wPart);
    /// restorePart.
    ~workPartSwitchC();
    workPartSwitchC(const workPartSwitchC&) = delete;
    workPartSwitchC& operator=(const workPartSwitchC&) = delete;

    /// Makes the remembered part current again (nothing when it is 0): as the work occurrence or
    /// work part when it lies under the display part, else as the display part. May run more
    /// than once. Traced as "restorePart()".
    void restorePart();
    /// From now on the scope restores nothing: the part it switched to stays current when it
    /// ends (a builder whose new part stays the work part after a successful build).
    void keepSwitchedPart() { m_orgPart = NULL_TAG; }

private:
    void switchTo(tag_t wPart);
    void restoreBody();

    tag_t m_orgPart = NULL_TAG;
};
