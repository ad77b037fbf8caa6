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

#include "buildercommon/readCreationOptions.h"

#include "model/m3d/m3dMembersC.h"
#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComPathC.h"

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

bool memberPartFileIsThere(asmRunS& run, metaTreePtrT document) {
    if (run.simplify || run.teamcenter || document == 0) {
        return false;
    }
    return mzComPathC(documentPartFile(document)).exists();
}

void refuseMemberOfAssemblyFile(asmRunS& run) {
    if (run.simplify || run.teamcenter) {
        return; // the members are built into the one part, or named by the vault
    }
    const pageMemC<metaTreePtrT> documents = run.document.collectAllDocuments();
    const mzComStringC own = run.fileInPool;
    for (uint64_t i = 0; i < documents.count(); ++i) {
        const metaTreePtrT node = documents.at(i);
        if (node == run.document.getNodeHandle() || documentPartFile(node) != own) {
            continue;
        }
        const ugReader3dC::failedNodeS member = ugReader3dC::describe(node);
        stop(documentText(member) + " names the part file '" + own + "' of its " +
                 documentText(ugReader3dC::describe(run.document.getNodeHandle())) +
                 ": a member cannot be built into the assembly's own file, nothing was built "
                 "(give it a FILENAME of its own)\n" +
                 build3dSteps::modelLocationText(member, run.ctrl.options.input.modelFile),
             __FILE__, __LINE__);
    }
}

void passSimplifyToMembers(asmRunS& run) {
    for (int32_t j = 0; j < run.document.getMembers().getMemberCount(); ++j) {
        mUGMemberC member(run.document.getMembers().getMember(j));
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
