// NX's own dialogs as the plug-in shows them: an information box, an interactive selection of
// one object and a question with two or three buttons. The unit's two text resources are the
// module's observers of its translation domain (vormnxResource and vormnxTranslator of the
// runtime), which the load makes.
#pragma once

#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"

#include "NXOpen/Selection.h"

#include <vector>

namespace NXOpen {
class TaggedObject;
}

/// NX's message box, title "Kivoworks", type information (2). Traced as a frame.
void showInfoMessage(mzComStringC message);

/// One object picked under the masks (scope as given, action 3), its point into retPoint and
/// NX's response into dlgResponse. Answers -1 for back (1), -2 for cancel (2), 1 for a pick (4
/// or more), and for OK (3) 1 when allowEmptySelection is not 0, else 0. Without a work part:
/// "Kein aktives Teil gefunden!" shown through the catalogue's message display, -2, nothing
/// set. An NX error during the pick: a creation warning of level 25 ("Object Selection") with
/// NX's message, 2. Traced as a frame.
int selectionDialog(const mzComStringC& dialogTitle, const mzComStringC& dialogMessage,
                    std::vector<NXOpen::Selection::MaskTriple> selectionMask,
                    NXOpen::TaggedObject** selectedObject, vectorC3d<double>& retPoint,
                    NXOpen::Selection::Response& dlgResponse, int allowEmptySelection,
                    NXOpen::Selection::SelectionScope scope);

/// NX's question dialog: labelYes answers 2, labelNo 1, labelCancel 0 (shown only when not
/// empty). Answers the pressed button's response; 0 when NX's call failed (reported by the
/// checked NX call). Traced as a frame.
int choiceDialog(mzComStringC dialogHeader, mzComStringC dialogQuestion, mzComStringC labelYes,
                 mzComStringC labelNo, mzComStringC labelCancel);
