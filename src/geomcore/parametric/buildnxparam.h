// The part-family builder: a parametric catalogue document (root PDOC) becomes one saved NX part
// that is a part-family template, one member per model instance, with the document hooks around
// the save and the part's name left in the build state.
#pragma once

#include "geomcore/nxCreation3dS.h"

#include "model/meta/metaObjectC.h"

#include <cstdint>

/// A class with one operation and no data.
class nxParametricDocument {
public:
    /// Builds the family template of the document and answers 0; every failure is thrown.
    /// The creation options are set up by the catalogue ("Couldn't setup creation options",
    /// errorC). The part name is the pool folder ("poolpath", environment references expanded)
    /// joined with "FileName" (a name that leaves the pool is refused, errorC), under Teamcenter
    /// the bare "FileName". A loaded or opened part of that name that is a family template is
    /// the result untouched (nothing built, no hook, the display as it was); a plain part of
    /// that name, and an open failure ("Msg_offline_003" with the template path), throw
    /// KivoCadProxies::cadExceptionC(-1, "NX"). Otherwise the primitives' input check runs over
    /// the whole document (its errorC before any part exists), the design unit base converts
    /// the document, the display is suppressed, the part is made from "TemplateName" and made
    /// the work part (and stays so), the family is filled (fillParametricPartFamily), and the
    /// part is saved between the hooks "DocBeforeSave", "DocOnSave" and "DocAfterSave" (the
    /// document object from the active scripting root's "GetDocumentByName", one context value
    /// for the three, the display on for the save) unless its file exists and it has no unsaved
    /// change. ctrl.out.lastPartFileName := the part name. On success the display is left
    /// suppressed. On every failure the display is switched on and regenerated, a part this call
    /// made is closed and unloaded (one that existed before is never closed), and the error
    /// leaves as: its own errorC or cadExceptionC unchanged, an NX Open exception as
    /// cadExceptionC(its code, "NXOpen", its message), anything else as errorC
    /// "Unexpected exception.". Traced as "Create(ctrl, obj)". NX's thread only.
    static int32_t Create(nxCreation3dS& ctrl, metaObjectC& obj);
};
