// The ASSEMBLY command's run: what its steps share while one assembly node is built, and the
// steps themselves, one file each (names and opening, creation, members, components, finishing
// and saving, hooks).
#pragma once

#include "geomcore/ugReader3dC.h"

#include "buildercommon/mUGAsmC.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include "uf_defs.h"

#include <cstdint>

namespace NXOpen::Assemblies {
class ComponentAssembly;
}

namespace asmSteps {

/// One run of the command over one ASSEMBLY node; lives on the command's stack.
struct asmRunS {
    asmRunS(ugReader3dC& reader, metaTreePtrT asmNode);
    asmRunS(const asmRunS&) = delete;
    asmRunS& operator=(const asmRunS&) = delete;

    ugReader3dC& reader;
    localData3dC& ctrl;
    /// The ASSEMBLY node (not owned).
    mUGAsmC document;
    mDocumentCreationOptionsC options;
    mDocumentCreationOptionSettingsC settings;
    bool enableMCD = false;
    bool createMCDContainers = false;
    bool simplify = false;
    bool teamcenter = false;
    mzComStringC templateName;
    /// The part file: the options' FileName, placed in the pool.
    mzComStringC fileInPool;
    mzComStringC pool;
    /// The assembly part; NULL_TAG until it is opened or created.
    tag_t ugActiveAsm = NULL_TAG;
    /// The part file of every built member that is not negative, in member order.
    pageMemC<mzComStringC> memberFiles;
};

/// The setting of the key as the option table reads it ("" when absent).
mzComStringC optionText(asmRunS& run, const char* key);
/// The setting's value text read as a base-10 integer (0 when absent or no number).
int32_t optionAsInt(asmRunS& run, const char* key);
/// The setting as getValueInt with the default.
int32_t optionInt(asmRunS& run, const char* key, int32_t defaultValue);
/// Throws the errorC with the location text of message at the caller's line.
[[noreturn]] void stop(const mzComStringC& message, const char* sourceFile, uint32_t line);
/// The full path of NX's work part ("" without one).
mzComStringC workPartPath();
/// A trace line at level 5000.
void traceLine(const mzComStringC& text, const char* function, uint32_t line);

/// Steps A and B: the options, the file name placed in the pool (the pool made when missing),
/// then the part opened when it exists. True when it exists and is open (nothing is built).
bool openExistingAssembly(asmRunS& run);
/// Step C: the new assembly part with its members, components, mates, dimensions, attributes,
/// identity and physical properties, shown and saved between its document hooks.
void createAssembly(asmRunS& run);
/// Step E: the assembly part made from the template; its tag in "PT" and run.ugActiveAsm.
void createAssemblyPart(asmRunS& run);
/// Steps C.14 to C.23: attributes, description, identity, physical properties, the display,
/// the save hooks and the save when NX reports the part modified.
void finishAssembly(asmRunS& run);
/// Step D: the document hook of the key on the assembly node. On a stop: logs "<key> failed",
/// then throws the hook's error, or the errorC of its stop text with %1 the work part's path
/// (DocAfterSave's text translated in the static domain, the others by zTR).
void runDocumentHook(asmRunS& run, const char* key);

/// The levels of assemblies an outermost assembly may hold, its own counted (a nested level is
/// an ASSEMBLY in a MEMBER of the level above).
inline constexpr int32_t kAssemblyLevelsMost = 256;
/// Before anything of an outermost assembly is built: stops, naming the ASSEMBLY and its line,
/// when an assembly below it is nested past kAssemblyLevelsMost levels.
void refuseDeepNesting(asmRunS& run);
/// Whether an ASSEMBLY holds the node: the node is then a level below an outermost assembly.
bool heldByAssembly(metaTreePtrT node);
/// Before anything of an outermost assembly is built: stops, naming both documents and their
/// lines, when a document below an assembly of any level names that assembly's own part file
/// (not in simplify mode, where the members have no file of their own, nor for a level below
/// that is found in its file, nor under Teamcenter).
void refuseMemberOfAssemblyFile(asmRunS& run);
/// Before anything of an outermost assembly is built: stops, naming the PART and its line, when a
/// PART member of an assembly that is not simplified sets simplifyAssemblies (it would be built
/// into whatever part NX has as its work part, and save nothing of its own).
void refuseMemberBuiltIntoWorkPart(asmRunS& run);
/// Over the build of an assembly: the outermost one's drops, at its end, the part files its
/// documents name (read by refuseMemberOfAssemblyFile once for all its levels; the documents
/// below a level are not built before its check, so what they name is as it was read).
class assemblyFilesScopeC {
public:
    explicit assemblyFilesScopeC(asmRunS& run);
    ~assemblyFilesScopeC();
    assemblyFilesScopeC(const assemblyFilesScopeC&) = delete;
    assemblyFilesScopeC& operator=(const assemblyFilesScopeC&) = delete;

private:
    asmRunS& m_run;
    bool m_outermost;
};
/// Whether the part file the member document's options name is there before it is built (it is
/// then found, not built from the document); false in simplify mode and under Teamcenter.
bool memberPartFileIsThere(asmRunS& run, metaTreePtrT document);
/// In simplify mode, before the build pass: every PART member is given simplifyAssemblies 1, so
/// that it is built into the one simplified part (NX's work part then), not into a file of its
/// own; a member that is an assembly stops the run, naming it and its line.
void passSimplifyToMembers(asmRunS& run);
/// The build pass: every member document built through the reader, its file recorded.
void buildMembers(asmRunS& run);
/// The component pass: every member that is not negative added at its placement with the
/// next recorded file; the NX identities written back into the tree.
void addComponents(asmRunS& run, NXOpen::Assemblies::ComponentAssembly& assembly);
/// The default reference set on every child of the root component; false when the assembly
/// has no root component (mechatronics and mates are then skipped).
bool applyDefaultReferenceSet(asmRunS& run, NXOpen::Assemblies::ComponentAssembly& assembly);

} // namespace asmSteps
