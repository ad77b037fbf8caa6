// The steps of the 3D build driver, shared by its files: the file names it compares, the test
// for a part that is already there, the Teamcenter check-in and alternate representation, the
// AppAfterCreate hook with the reload of a moved part, and the handlers of a failed build (its
// text with the model location, and the parts it made closed again).
#pragma once

#include "geomcore/nxCreation3dS.h"
#include "geomcore/ugReader3dC.h"

#include "buildercommon/modelPlace.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/m3d/mUGDocumentC.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <set>

namespace build3dSteps {

/// The setting of that key read as the option table says (DisplayName trimmed, poolPath
/// expanded ...; "" when absent); nothing is created.
mzComStringC optionText(mDocumentCreationOptionSettingsC& settings, const char* key);
/// Runs the application hook of that key (AppBeforeCreate, AppAfterCreate) on the document
/// node; a stop throws as runCreationHookOrStop with the hook's stop text.
void runApplicationHook(mDocumentCreationOptionSettingsC& settings, metaTreePtrT node,
                        const char* key);
/// The file name of FileName without its folder and without the blanks and tabs after it: the
/// stem with trailing blanks and tabs cut, "." and the extension ("stem." when it has none); the
/// name of a drawing file.
mzComStringC localFileName(const mzComStringC& fileName);
/// The part file name of FileName: its file name without its folder, the blanks before it and
/// the blanks, tabs and dots after it, with ".prt" after it unless the extension is "prt" (any
/// case): "a" gives "a.prt", "x.stl" gives "x.stl.prt", "x.prt " and "x.prt." give "x.prt",
/// "sub/x.prt" gives "x.prt". An empty stem without an extension gives ".", which the commands
/// refuse as too short.
mzComStringC partFileName(const mzComStringC& fileName);
/// Tells, as a creation warning at the document's place in the model, a FileName whose part file
/// name (partFileName) is not what it says beyond the ".prt" added and the blanks after it cut:
/// its folder left out ("sub/x.prt" is saved as x.prt in the folder of the conversion), blanks
/// before it left out, a dot at its end left out. Nothing for any other name.
void tellChangedFileName(const mzComStringC& fileName, metaTreePtrT document);
/// Longest part file name (in bytes of UTF-8, with ".prt"): no file system takes a longer name.
inline constexpr int32_t kMaxFileNameLength = 255;
/// Longest FileName with its folder (in bytes of UTF-8).
inline constexpr int32_t kMaxFilePathLength = 4096;
/// Stops the build (errorC) for a FileName NX cannot take as a part file name: one longer than
/// kMaxFilePathLength ("file name '<name>...' is longer than 4096 bytes in UTF-8"), one that holds
/// a control character ("file name '<name>' holds a control character (U+000A at 3)") or a
/// blank that does not show as one (no-break, zero-width: "... holds a blank that does not show
/// as one (U+00A0 at 2)"), one that is not blank but whose part file's stem is blank or only
/// dots ("file name '.' names no file: its stem is blank or only dots"; "." would give
/// "..prt"), one whose part file name holds one of < > : " | ? *, begins with a dot (".prt"
/// would be the hidden ".prt.prt") or has a blank before its extension ("x .prt", whose part
/// file would be x.prt), or one whose file name (partFileName) is longer than kMaxFileNameLength
/// bytes; the messages quote at
/// most the name's first 200 characters. Checked before anything else is done with the name,
/// so a name of megabytes is refused at once.
void refuseUnusableFileName(const mzComStringC& fileName);
/// FileName as the driver compares it: unchanged under Teamcenter, else partFileName.
mzComStringC buildFileName(mDocumentCreationOptionSettingsC& settings, bool teamcenter);
/// poolPath (its environment references expanded) as a path.
mzComPathC poolFolder(mDocumentCreationOptionSettingsC& settings);

/// When NX has a work part and the document's part is loaded already (by display name or file
/// name), or the work part lies at pool / file name: makes that part the displayed one, records
/// its tag in the document (PT, as a command records the part it built, so that a move by
/// AppAfterCreate closes this part), sets out.lastPartFileName to its full path, puts the
/// "already there" prompt into the status line and answers true. Otherwise false, and nothing
/// is changed.
bool showExistingPart(mDocumentCreationOptionSettingsC& settings, mUGDocumentC& metaDoc,
                      nxCreation3dS& options);

/// Under Teamcenter after the commands: checks the new part in unless the vault had it before
/// (existsInVault 1) and records the alternate representation when TC_useItemAltRep is set.
void finishInTeamcenter(mDocumentCreationOptionSettingsC& settings, nxCreation3dS& options,
                        const mzComStringC& fileName, int32_t existsInVault);

/// AppAfterCreate with the document node (a stop throws as runCreationHookOrStop), then the
/// file name the caller gets; when the hook moved the part (FileName or poolPath changed) the
/// part recorded in the document is closed and loaded from its new place (a load that gives no
/// part throws cadExceptionC with NX's status).
void runAfterCreate(mUGDocumentC& metaDoc, mDocumentCreationOptionSettingsC& settings,
                    nxCreation3dS& options, bool teamcenter);

/// The handlers of a failed build, to be called inside a catch block: fills out.errorText from
/// the exception being handled, followed by the model location (when not empty) on a line of
/// its own, switches NX's display back on and throws the build's failure (an exception the
/// driver makes carries the same text).
[[noreturn]] void rethrowAsBuildFailure(nxCreation3dS& options, const mzComStringC& location);

/// Where in the model the failing node stands: "at FILE:LINE: KEYWORD \"NAME\"" (without a
/// file "at line LINE: ...", without a line "at KEYWORD ...", without a NAME only the keyword);
/// "" when no node failed.
mzComStringC modelLocationText(const ugReader3dC::failedNodeS& node, const mzComStringC& file);

/// The model file of the build running on this thread ("" outside one), for the places of the
/// warnings of creators whose calls carry no reader; set for one build by modelFileScopeC.
mzComStringC currentModelFile();

/// The node's place in the model of the build running on this thread: modelLocationText of the
/// node in currentModelFile.
mzComStringC currentModelPlace(metaTreePtrT node);

/// The model file of one build on this thread (the builders' shared scope).
using modelFileScopeC = modelPlace::modelFileScopeC;

/// A trace line (codetrack, trace level; nothing when that level is off) naming the part file
/// the document (a PART or ASSEMBLY node) came to: "Document part file 'FILE': KEYWORD line N,
/// text DIGEST, built" (or "found" for a part that was there and is not built), DIGEST a name of
/// the document's text as documentTextDigest gave it before the build, equal for equal texts.
void traceDocumentPartFile(metaTreePtrT document, const mzComStringC& partFile,
                           const mzComStringC& digest, bool built);
/// The digest of the document's text for traceDocumentPartFile; "" when that trace is off.
mzComStringC documentTextDigest(metaTreePtrT document);

/// A creation warning (level 50, "Geometry engine") for every MAT below the document, itself
/// included, that does not hold exactly 16 numbers and so reads as the identity: how many it
/// holds, then "at FILE:LINE: KEYWORD \"NAME\"" of the node it places, with the MAT's line.
void warnUnreadableMatrices(metaTreePtrT document, const mzComStringC& modelFile);
/// Stops the build (errorC) before anything is built when a PARTPREFS or ASMPREFS of the document
/// or of a member below it holds a UNITBASE or DESIGNUNITBASE that names no length unit: not one
/// finite number above 0 and at most 1000000 mm, or, for DESIGNUNITBASE, neither 1 nor 25.4. The
/// error quotes the node as the model holds it ("'UNITBASE(-25.4)' is no finite number above
/// 0: ..."), then "at FILE:LINE: PARTPREFS" (ASMPREFS) on the next line.
void refuseUnreadableUnits(metaTreePtrT document, const mzComStringC& modelFile);
/// The next node of a depth-first walk of root's tree (children first), 0 after the last.
metaTreePtrT nextInTree(metaTreePtrT node, metaTreePtrT root);
/// The creation options the model writes (each CREAOPTSET of the document's tree with a line)
/// that its readers would take otherwise than written, looked at before anything is built: a
/// number option of the option table (or one of the further on/off options the builders read,
/// such as UseAsmMates and CreateAnnotations) whose VAL is empty or no whole number gets a
/// creation warning (level 50) saying what it reads as, and so does a switch written other than
/// 0 or 1; a simplifyAssemblies other than 0 or 1 is refused (errorC: its readers would take it
/// apart); a LAYER setting whose layer is no NX layer gets a warning. Each names the setting's
/// place in the model.
void checkCreationOptionValues(metaTreePtrT document);
/// A creation warning (level 50, the given source) when the document's preferences (the child
/// preferencesKeyword: PARTPREFS, ASMPREFS) name a UNITBASE other than 1 and no DESIGNUNITBASE
/// above 0: such a unit base rescales nothing, so the numbers are built as they stand; and when
/// they name a DESIGNUNITBASE other than 1 and no UNITBASE: the numbers are read as millimetres
/// and rescaled. The warning ends with "at FILE:LINE: PARTPREFS". Nothing of the model is
/// changed.
void warnUnitBaseWithoutDesignUnit(metaTreePtrT document, const char* preferencesKeyword,
                                   const mzComStringC& source, const mzComStringC& modelFile);

/// Closes (also when modified) every part loaded now that is not in before: what a failed build
/// made is unloaded, so that a retry builds it instead of taking the half-built part as
/// existing. Never throws; a part that cannot be closed is logged.
void closePartsLoadedSince(const std::set<tag_t>& before) noexcept;

} // namespace build3dSteps
