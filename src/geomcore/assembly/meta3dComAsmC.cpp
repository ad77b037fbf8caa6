// The ASSEMBLY command: one NX assembly part from an ASSEMBLY node of the neutral model. Its
// members are built first (through the reader, before the assembly part exists), then the part
// is made, filled with their components, finished and saved; an existing part is only opened.
#include "geomcore/meta3dCommands.h"

#include "geomcore/assembly/asmRunS.h"
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "uf_part.h"

namespace {

using namespace asmSteps;

ugReader3dC& assemblyReader3d(metaReaderC& reader) {
    auto* reader3d = dynamic_cast<ugReader3dC*>(&reader);
    if (reader3d == nullptr || reader3d->ctrl == nullptr) {
        stop(mzComStringC("ASSEMBLY: the reader carries no build data"), __FILE__, __LINE__);
    }
    return *reader3d;
}

// Step F: the part's tag in the document, its name for the caller.
void recordAssemblyResult(asmRunS& run) {
    // The call is written as its trace shows it.
    // clang-format off
    run.ugActiveAsm = UF_PART_ask_part_tag( ( char* )Str2NXStr( run.fileInPool ).GetUTF8Text() );
    // clang-format on
    traceLine("Leave Call UF_PART_ask_part_tag: " + mzComStringC::number(run.ugActiveAsm),
              __PRETTY_FUNCTION__, __LINE__);
    run.document.setPartTag(run.ugActiveAsm);
    run.ctrl.options.out.lastPartFileName = run.fileInPool;
}

void executeAssemblyBody(metaReaderC& reader, metaTreePtrT node) {
    if (node == 0) {
        stop(mzComStringC("ASSEMBLY: the node has no content"), __FILE__, __LINE__);
    }
    asmRunS run(assemblyReader3d(reader), metaApi::getParent(node));
    const mzComStringC digest = build3dSteps::documentTextDigest(run.document.getNodeHandle());
    const bool built = !openExistingAssembly(run);
    if (!built) {
        // The assembly was built before: the model is not read, and nothing of it is told.
        nodeReads::markTold(metaApi::getParent(node));
    } else {
        createAssembly(run);
    }
    recordAssemblyResult(run);
    build3dSteps::traceDocumentPartFile(run.document.getNodeHandle(), run.fileInPool, digest,
                                        built);
}

} // namespace

void meta3dComAsmC::execute(metaReaderC& reader, metaTreePtrT node, void*) {
    UG_PUBLIC_FUNCTION("execute(reader,node,data)", executeAssemblyBody(reader, node));
}
