// What the roads of the part creation from templates share: the call's inputs and the warning
// that a document could not be made.
#pragma once

#include "model/doc/mDocumentCreationOptionsC.h"

#include "runtime/com/mzComStringC.h"

/// The inputs of one createPartFromTemplate call; lives on its stack.
struct partTemplateCallS {
    mDocumentCreationOptionsC options;
    double designUnitBase = 0.0;
    const mzComStringC& seed;
    const mzComStringC& target;
    mzComStringC& errorText;
};

/// The Teamcenter roads (old interface or NX Open), with their tail (item name copy, save under
/// ApplyAttributeFix). The new part's tag or 0 with errorText set.
unsigned int createPartFromTeamcenter(partTemplateCallS& call);

/// The text of a document NX made no part for: the translated "Dokument kann nicht aus Template
/// erstellt werden", ": '", the target and "'".
mzComStringC documentNotMadeText(const mzComStringC& target);

/// The level-0 creation warning "Geometry engine; document '<target>'" with the text.
void warnDocumentNotMade(const mzComStringC& target, const mzComStringC& text);
