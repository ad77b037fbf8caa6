// featLib, the feature library: inserts one user-defined feature of the catalogue into NX's work
// part interactively. A check-out document names the definition part in the pool folder and
// carries the variant's current variable set; the user picks a new object for every parent of
// the definition and answers the expression values the variant leaves open.
#pragma once

#include "buildercommon/nxText.h"
#include "model/doc/pShellVarSetBaseT.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"
#include "uf_ui.h"

#include <cstdint>

/// Lives for one insertion: constructed over a check-out file, startFeatLib once, destroyed.
/// Owns the copy of the check-out document's CURVARSET. NX's user-interface thread only.
class featLib {
public:
    // ---- the insertion (featLib.cpp) ----------------------------------------------------------

    /// Loads the check-out file, lets the catalogue set up its creation options, and keeps the
    /// definition part's path (the canonical form of the "poolPath" option, environment
    /// references expanded, joined with CADIDENT; the joined path when no such file exists) and a
    /// clone of CURVARSET. The loaded tree is
    /// released before it returns. A file that cannot be loaded leaves the path empty (logged).
    explicit featLib(const mzComPathC& path);
    ~featLib() = default;
    featLib(const featLib&) = delete;
    featLib& operator=(const featLib&) = delete;

    /// Inserts the user-defined feature: 1 inserted, 0 cancelled or failed, 2 nothing attempted
    /// (no work part, or no "UDF_DEF" feature in the definition part). The UDF is made under
    /// NX's UI lock: a caller that holds it (a command locking NX for its whole run) keeps it,
    /// otherwise it is taken for the creation and released again; a refused lock creates
    /// nothing. Every exit after the undo mark runs one clean-up (previous work part restored,
    /// undo to the mark and the mark deleted unless inserted, definition part closed, locks of
    /// this call released, arrays freed), also when an exception passes. Traced as
    /// "startFeatLib()".
    int32_t startFeatLib();
    /// A visible undo mark named label; NX's mark identifier (0 when NX set none). Traced as
    /// "setUndoMark( label )".
    int32_t setUndoMark(const mzComStringC& label);
    /// The first alive feature of the part after feat (0: from the start) whose NX type equals
    /// type byte for byte; 0 when none or the cycle fails. Traced as
    /// "askNextFeatureOfType( part, type, feat )".
    tag_t askNextFeatureOfType(tag_t part, const mzComStringC& type, tag_t feat);

    /// The graphics file beside a definition part: a final ".prt" (compared ignoring case)
    /// replaced by ".cgm", otherwise ".cgm" appended.
    static mzComStringC cgmPathOf(const mzComStringC& partPath);

    const mzComStringC& getPartFile() const { return partFile; }
    pShellCurVarSetC& getCurVarSet() { return curVarSet; }

    // ---- prompts, selections and sections (featLib_selection.cpp) -----------------------------

    /// A menu of the two options (each cut to 37 characters) with choice proposed: true with
    /// the item (1 or 2) in choice when one was picked, false with choice unchanged otherwise.
    /// Traced as "pickOneOfTwoChoices( prompt, option_one, option_two, choice )".
    static bool pickOneOfTwoChoices(const char* prompt, const char* option_one,
                                    const char* option_two, int* choice);
    /// Asks for a text under NX's UI lock (taken and released here when NX is unlocked, the
    /// caller's lock used as it is otherwise); text (at least UF_UI_MAX_STRING_BUFSIZE bytes)
    /// holds the default in and the answer out. True when accepted (uc1600 answers 3 or 5). A
    /// refused lock shows "NX kann nicht gesperrt werden" and answers false. Traced as
    /// "promptForText(prompt, text )".
    static bool promptForText(const char* prompt, char* text);
    /// One object of the work part (faces and edges of solids added to the dialog's mask),
    /// without highlight, picked under NX's UI lock as promptForText takes it; 0 when cancelled
    /// or the lock was refused (then the status line says "NX kann nicht gesperrt werden"). The
    /// cursor view is 1 again on every path. Traced as "selectAnything( prompt )".
    static tag_t selectAnything(const mzComStringC& prompt);
    /// Curves anywhere in the assembly (the mask cleared to the five curve triples), without
    /// highlight: the count, with the NX-allocated array in *curves for the caller's holder; 0
    /// and null unless the dialog answered OK. Traced as "selectCurves( prompt, curves )".
    static int32_t selectCurves(const mzComStringC& prompt, tag_t** curves);
    /// Edges of solids in the work part, as selectCurves. Traced as "selectEdges( prompt, edges )".
    static int32_t selectEdges(const mzComStringC& prompt, tag_t** edges);
    /// A section of exactly the curves (rule 30) or edges (rule 0), seeded with the first; 0
    /// for none or when NX made no section. Traced as "createDumbCurveSection( nCurves, curves )"
    /// and "createDumbEdgeSection( n_edges, edges )".
    static tag_t createDumbCurveSection(int32_t nCurves, tag_t* curves);
    static tag_t createDumbEdgeSection(int32_t n_edges, tag_t* edges);

    /// The selection dialogs' init callbacks: 1 when UF_UI_set_sel_mask took their masks, 0
    /// when it failed. type is not read.
    static int maskAddFacesAndEdges(UF_UI_selection_p_t select, void* type);
    static int maskForCurves(UF_UI_selection_p_t select, void* type);
    static int maskForEdges(UF_UI_selection_p_t select, void* type);

private:
    mzComStringC partFile;
    pShellCurVarSetC curVarSet;
};

/// The feature library's status-line texts (German source texts, translated in the module's
/// domain when shown).
inline constexpr const char* kSelectionCancelledText = zTRLiteral("Auswahl wurde abgebrochen");
inline constexpr const char* kInvalidWorkPartText =
    zTRLiteral("UDFs sind nur für gültige Arbeitsteile anwendbar");
