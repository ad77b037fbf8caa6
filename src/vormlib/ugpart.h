// Parts opened, loaded and saved by name, locally or through Teamcenter, and the questions the
// builders, the scripting objects and the host ask NX about parts: whether a part file exists,
// is loaded, is a piece part, whether the display part is read-only and whether Teamcenter runs.
#pragma once

#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComStringC.h"

#include "NXOpen/BasePart.h"
#include "uf_defs.h"

#include <cstdint>
#include <optional>
#include <set>

namespace NXOpen::Preferences {
class SessionPdm;
}

/// NX's file-not-found code: loadPart sets it when the part file does not exist.
inline constexpr int32_t kPartFileNotFound = 1020001;
/// NX's longest file specification; ugFileExists hands at most this many characters to NX.
inline constexpr int32_t kMaxFileSpecSize = 3468;

// ---- opening and saving (ugpart_open.cpp, ugpart_save.cpp) -------------------------------------

/// Opens the part unless it is loaded. Already loaded: tag := the loaded part, 2, and nothing else
/// is touched. Otherwise, under Teamcenter, NX's SynchroniseOnLoad preference is set to the
/// document's creation setting "SynchroniseOnLoad" (0 when absent) for the length of the load
/// and put back afterwards (also when an exception passes); then loadPart, tag := its part.
/// Answers 1 opened, 0 not found or no part, -1 another NX status with no part. A failed load
/// writes a creation warning "Creation engine; Part file '<name>'" with NX's message (level 90
/// for 1020001 or -1, 50 when a part came back anyway (answer 1), 0 otherwise); an exception of
/// the open under Teamcenter counts as -1 and the warning carries its message. callbackName is
/// not used. Traced as "condOpenPart(partName,callbackName,obj,tag)". When reason is given, it
/// receives the message of a failed load's warning (empty when the load did not fail).
int32_t condOpenPart(const mzComStringC& partName, const mzComStringC& callbackName,
                     metaTreePtrT obj, tag_t& tag, mzComStringC* reason = nullptr);
/// Opens the part file (as the display part when NX has none) and answers its tag, 0 when none.
/// error := 0; 1020001 when ugFileExists denies the file (NX is then not asked); the status of
/// the first part that did not load; without Teamcenter the code of an NX exception of the
/// open, with Teamcenter -1. Never throws for a failed load. Traced as
/// "loadPart( partName,error )".
tag_t loadPart(const mzComStringC& partName, int32_t& error);
/// loadPart, also giving NX's reason when error is not 0: the message of the exception the open
/// threw (it says what was wrong with the file), else NX's fail message for error.
tag_t loadPart(const mzComStringC& partName, int32_t& error, mzComStringC& reason);
/// Saves the work part (no components, not closed) under the NX option scope of the creation
/// options. Answers 0 when saved, else NX's status of the first unsaved part; -1 and the line
/// "savePart: no work part" when NX has no work part. Never throws for a failed save. Traced as
/// "savePart(opts)".
int32_t savePart(mDocumentCreationOptionsC opts);
/// The name to hand to NX's open: a copy of partName.
mzComStringC partFileNameForOpen(const mzComStringC& partName);

/// NX's SynchroniseOnLoad preference set to wanted for the length of a Teamcenter load: nothing
/// without a wanted value or outside Teamcenter; else the preference is remembered and, when it
/// differs, "original value of SynchroniseOnLoad setting: " + the remembered value and "changed
/// setting" are written at 5000 around the change. restore() puts the remembered value back when
/// the preference now differs (NX's exceptions pass); the destructor does it when no restore ran,
/// and then writes what NX throws at 40000 instead of passing it. One thread; not copied.
class synchroniseOnLoadScopeC {
public:
    explicit synchroniseOnLoadScopeC(std::optional<int32_t> wanted);
    ~synchroniseOnLoadScopeC();
    synchroniseOnLoadScopeC(const synchroniseOnLoadScopeC&) = delete;
    synchroniseOnLoadScopeC& operator=(const synchroniseOnLoadScopeC&) = delete;

    void restore();

private:
    static NXOpen::Preferences::SessionPdm* pdm();

    bool m_active = false;
    int32_t m_previous = 0;
};

// ---- questions about parts (ugpart_queries.cpp) ------------------------------------------------

/// Without Teamcenter (ugManagerActive 0): 1 when the path exists, else 0. With Teamcenter the
/// name (cut to 3468 characters) is decoded as an encoded Teamcenter name: an invalid one is
/// echoed to NX's system log and listing window ("Invalid encoded file name for this
/// operation: " + name) and answers 0; else tcItemExists of its number, revision and file name,
/// whose answers other than 1 come back unchanged (0, -2, -3); a found item answers 1 when its
/// part file holds attributes, else -1. Traced as "ugFileExists( fileName, ugManagerActive)".
int32_t ugFileExists(const mzComStringC& fileName, const int32_t& ugManagerActive);
/// NX's Teamcenter-manager-active flag; 0 when the question fails.
int32_t isTCActive();
/// True when NX has the part loaded fully or partially; an NX error is reported and answers
/// false. Traced as "isPartLoaded( name )".
bool isPartLoaded(const mzComStringC& name);
/// The tags of the parts NX has loaded now.
std::set<tag_t> loadedPartTags();
/// Closes the part alone (not the components of an assembly), also when modified, if NX still
/// has it loaded; NX's failure to close it throws as the checked call does.
void closePartAloneIfLoaded(tag_t part);
/// True when NX has no display part or the display part is read-only. Traced as
/// "isDispReadOnly()".
bool isDispReadOnly();
/// True when the part has no root component (after a full load when asking first threw). An
/// exception of the second attempt goes to the caller.
bool isPiecePart(NXOpen::BasePart* part);
/// Loads a partially loaded part fully; other tags are left alone.
void fullyLoadPart(tag_t part);
/// Undisplays the part of every child of the part's root component (targetPart 0: the display
/// part) inside an invisible undo mark "blitzDings", undoes to the mark only when the part's
/// modified flag changed, and always deletes the mark. Answers 1. Traced as
/// "closeAllChildren(targetPart)".
int32_t closeAllChildren(tag_t targetPart);
