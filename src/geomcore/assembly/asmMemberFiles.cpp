// The assembly's members and their files before any is built: a document below the assembly
// whose part file is the assembly's own would be saved under the assembly's name, and the
// assembly part could then not be made ("a part of that name is already loaded"), leaving a
// member's part under the assembly's name for a later run to keep; and in simplify mode every
// PART member is built into the one simplified part (a member of its own file would be saved
// apart, and the simplified part left without it).
#include "geomcore/assembly/asmMembers.h"
#include "geomcore/assembly/asmRunS.h"
#include "geomcore/internal/build3dSteps.h"

#include "geomcore/creationOptionTable.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/readCreationOptions.h"

#include "model/m3d/m3dMembersC.h"
#include "model/meta/metaDocumentKeywords.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzComPathC.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace asmSteps {

namespace {

// The part file the document's options name, placed in its pool as the commands place it.
mzComStringC documentPartFile(metaTreePtrT node) {
    metaObjectC document(node, 0);
    mDocumentCreationOptionSettingsC settings = readCreationOptions(document).getSettings();
    const mzComStringC name =
        build3dSteps::partFileName(readCreationOptionText(settings, "FileName"));
    const mzComStringC pool = readCreationOptionText(settings, "poolpath").trimmed();
    return pool.isEmpty() ? name : mzComPathC(pool).appended(name).toString();
}

// "KEYWORD "NAME" (line N)" of a document.
mzComStringC documentText(const ugReader3dC::failedNodeS& place) {
    return place.keyword + " \"" + place.name + "\" (line " + mzComStringC::number(place.line) +
           ")";
}

} // namespace

// Every document of the outermost assembly in the order collectAllDocuments gives them (each
// document followed by those below it), with the part file each names: a level's documents
// below it are then the positions up to its end, and the first naming a file is found in the
// file's positions, so that no level reads again the files of all the levels below it.
struct documentFilesS {
    std::vector<metaTreePtrT> nodes;
    /// One past the last position of the documents below each position's document.
    std::vector<uint64_t> ends;
    std::unordered_map<metaTreePtrT, uint64_t> positions;
    /// The positions of the documents naming each file, ascending.
    std::map<mzComStringC, std::vector<uint64_t>> byFile;
};

namespace {

// The position of the nearest document holding the node (none: the node is the outermost).
bool holderPosition(const documentFilesS& files, metaTreePtrT node, uint64_t& position) {
    for (metaTreePtrT up = metaApi::getParent(node); up != 0; up = metaApi::getParent(up)) {
        const auto found = files.positions.find(up);
        if (found != files.positions.end()) {
            position = found->second;
            return true;
        }
    }
    return false;
}

std::shared_ptr<documentFilesS> readDocumentFiles(asmRunS& run) {
    auto files = std::make_shared<documentFilesS>();
    const pageMemC<metaTreePtrT> documents = run.document.collectAllDocuments();
    const uint64_t count = documents.count();
    files->nodes.reserve(count);
    files->ends.assign(count, count);
    for (uint64_t i = 0; i < count; ++i) {
        files->nodes.push_back(documents.at(i));
        (void)files->positions.emplace(documents.at(i), i);
    }
    // A document's range ends where the next document not below it starts: the open ranges
    // are those of its holders, closed when a document outside them comes.
    std::vector<uint64_t> open;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t holder = 0;
        const bool held = i != 0 && holderPosition(*files, files->nodes[i], holder);
        while (!open.empty() && (!held || open.back() != holder)) {
            files->ends[open.back()] = i;
            open.pop_back();
        }
        open.push_back(i);
        if (files->nodes[i] != run.document.getNodeHandle()) {
            files->byFile[documentPartFile(files->nodes[i])].push_back(i);
        }
    }
    return files;
}

// The part files of every document of the outermost assembly, read once for all its levels.
const documentFilesS& documentFiles(asmRunS& run) {
    const metaTreePtrT self = run.document.getNodeHandle();
    if (run.ctrl.assemblyDocumentFiles == nullptr ||
        run.ctrl.assemblyDocumentFiles->positions.count(self) == 0) {
        run.ctrl.assemblyDocumentFiles = readDocumentFiles(run);
    }
    return *run.ctrl.assemblyDocumentFiles;
}

// Whether the document's simplifyAssemblies reads as the command of its keyword reads it: an
// ASSEMBLY is simplified by 1, a PART is built into NX's work part by anything but 0.
bool setsSimplify(metaTreePtrT node) {
    metaObjectC document(node, 0);
    mDocumentCreationOptionSettingsC settings = readCreationOptions(document).getSettings();
    if (isAssembly(node)) {
        return getValueAsInt(settings.getSetting(mzComStringC("simplifyAssemblies"), 0)) == 1;
    }
    return readCreationOptionInt(settings, "simplifyAssemblies") != 0;
}

// The first document below the assembly at the position naming the file (0 when none does).
metaTreePtrT documentNamingFile(const documentFilesS& files, uint64_t at,
                                const mzComStringC& file) {
    const auto named = files.byFile.find(file);
    if (named == files.byFile.end()) {
        return 0;
    }
    const std::vector<uint64_t>& positions = named->second;
    const auto first = std::upper_bound(positions.begin(), positions.end(), at);
    return first != positions.end() && *first < files.ends[at] ? files.nodes[*first] : 0;
}

// The assembly at the position is built with members of their own files: not simplified, and
// (below the outermost) not found in its file, which is then opened, its members not built.
bool buildsMemberFiles(asmRunS& run, const documentFilesS& files, uint64_t at) {
    const metaTreePtrT node = files.nodes[at];
    return isAssembly(node) && !setsSimplify(node) &&
           (at == files.positions.at(run.document.getNodeHandle()) ||
            !mzComPathC(documentPartFile(node)).exists());
}

[[noreturn]] void refuseMemberOfFile(asmRunS& run, metaTreePtrT member, metaTreePtrT assembly,
                                     const mzComStringC& file) {
    const ugReader3dC::failedNodeS place = ugReader3dC::describe(member);
    stop(documentText(place) + " names the part file '" + file + "' of its " +
             documentText(ugReader3dC::describe(assembly)) +
             ": a member cannot be built into the assembly's own file, nothing was built "
             "(give it a FILENAME of its own)\n" +
             build3dSteps::modelLocationText(place, run.ctrl.options.input.modelFile),
         __FILE__, __LINE__);
}

} // namespace

assemblyFilesScopeC::assemblyFilesScopeC(asmRunS& run)
    : m_run(run), m_outermost(run.ctrl.assemblyDocumentFiles == nullptr) {}

assemblyFilesScopeC::~assemblyFilesScopeC() {
    if (m_outermost) {
        m_run.ctrl.assemblyDocumentFiles.reset();
    }
}

bool memberPartFileIsThere(asmRunS& run, metaTreePtrT document) {
    if (run.simplify || run.teamcenter || document == 0) {
        return false;
    }
    return mzComPathC(documentPartFile(document)).exists();
}

void refuseMemberOfAssemblyFile(asmRunS& run) {
    if (run.teamcenter || heldByAssembly(run.document.getNodeHandle())) {
        return; // the vault names the files; the outermost assembly has looked at every level
    }
    const documentFilesS& files = documentFiles(run);
    for (uint64_t at = 0; at < files.nodes.size(); ++at) {
        if (!buildsMemberFiles(run, files, at)) {
            continue;
        }
        const bool outermost = files.nodes[at] == run.document.getNodeHandle();
        const mzComStringC own = outermost ? run.fileInPool : documentPartFile(files.nodes[at]);
        if (const metaTreePtrT member = documentNamingFile(files, at, own)) {
            refuseMemberOfFile(run, member, files.nodes[at], own);
        }
    }
}

void refuseMemberBuiltIntoWorkPart(asmRunS& run) {
    if (heldByAssembly(run.document.getNodeHandle())) {
        return; // the outermost assembly has looked at every level
    }
    const documentFilesS& files = documentFiles(run);
    for (uint64_t at = 0; at < files.nodes.size(); ++at) {
        const metaTreePtrT node = files.nodes[at];
        uint64_t holder = 0;
        if (!isPart(node) || !holderPosition(files, node, holder) ||
            !isAssembly(files.nodes[holder]) || setsSimplify(files.nodes[holder]) ||
            !setsSimplify(node)) {
            continue;
        }
        const ugReader3dC::failedNodeS place = ugReader3dC::describe(node);
        stop(documentText(place) +
                 " sets simplifyAssemblies, which builds a PART into NX's work "
                 "part, but as a member of " +
                 documentText(ugReader3dC::describe(files.nodes[holder])) +
                 " it is built into a part file of its own: nothing was built (simplifyAssemblies "
                 "1 on the ASSEMBLY builds its members into its one part)\n" +
                 build3dSteps::modelLocationText(place, run.ctrl.options.input.modelFile),
             __FILE__, __LINE__);
    }
}

void passSimplifyToMembers(asmRunS& run) {
    const pageMemC<metaTreePtrT> members = run.document.getMembers().memberNodes();
    for (uint64_t j = 0; j < members.count(); ++j) {
        mUGMemberC member(members.at(j), 0);
        m3dDocumentC document = member.getDocument();
        if (document.getNodeHandle() == 0 || isNegativeMember(member)) {
            continue;
        }
        if (!member.isPart()) {
            const ugReader3dC::failedNodeS place = ugReader3dC::describe(document.getNodeHandle());
            stop(documentText(place) +
                     " is an assembly: with simplifyAssemblies 1 the members "
                     "are built into the one part of " +
                     documentText(ugReader3dC::describe(run.document.getNodeHandle())) +
                     ", which holds PART members only; nothing was built\n" +
                     build3dSteps::modelLocationText(place, run.ctrl.options.input.modelFile),
                 __FILE__, __LINE__);
        }
        metaObjectC part(document.getNodeHandle(), 0);
        mDocumentCreationOptionSettingsC settings = readCreationOptions(part).getSettings();
        settings.getSetting(mzComStringC("simplifyAssemblies"), 1).setValue(mzComStringC("1"));
    }
}

} // namespace asmSteps
