// The build pass of the ASSEMBLY command: every member document through the reader, before the
// assembly part exists (unless simplified), each built file recorded for the component pass.
#include "geomcore/assembly/asmMembers.h"
#include "geomcore/assembly/asmRunS.h"
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/undoMarkC.h"

#include "link/creationWarning.h"

#include "model/m3d/m3dDocPrefsC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include <vector>

mzComStringC memberType(mUGMemberC& member) {
    if (!member.isPart()) {
        return mzComStringC("ASM");
    }
    return member.getPart().getModelType();
}

bool isNegativeMember(mUGMemberC& member) {
    return member.isPart() && memberType(member).toUpper() == mzComStringC("NEG");
}

namespace asmSteps {

namespace {

// A member built into its part file, as its document read before the build changed it.
struct builtMemberS {
    mzComStringC file;
    mzComStringC documentText;
    ugReader3dC::failedNodeS place;
};

// "MEMBER "NAME" (line N)" as a warning names a member.
mzComStringC memberText(const ugReader3dC::failedNodeS& place) {
    return "MEMBER \"" + place.name + "\" (line " + mzComStringC::number(place.line) + ")";
}

// A member whose part file an earlier member of other contents built first is not built: the
// file is there, and its component shows the earlier member's part. Told with both members.
void warnFileBuiltByOtherMember(asmRunS& run, const builtMemberS& built,
                                const std::vector<builtMemberS>& before) {
    for (const builtMemberS& earlier : before) {
        if (earlier.file != built.file || earlier.documentText == built.documentText) {
            continue;
        }
        MZ_CREATION_WARNING(
            KivoCadXchg::warnLevelLost,
            "Geometry engine; document '" + static_cast<mDocumentC&>(run.document).getName(-1) +
                "'",
            memberText(built.place) + " names the part file '" + built.file + "' of " +
                memberText(earlier.place) +
                ", which holds another part: it is not built, and its component shows the part "
                "of \"" +
                earlier.place.name + "\" (give it a FILENAME of its own)\n" +
                build3dSteps::modelLocationText(built.place, run.ctrl.options.input.modelFile));
        return;
    }
}

void buildMember(asmRunS& run, mUGMemberC& member, std::vector<builtMemberS>& built) {
    m3dDocumentC document = member.getDocument();
    document.setUnitBase(getDesignUnitBase(document.getPreferences()), true);
    if (isNegativeMember(member)) {
        // A negative part is cut out of the others; only its features' alternates stay. Nothing
        // of it is built here by design, so nothing of it is told as read by nothing.
        (void)document.applyPartItemAlternates();
        nodeReads::markTold(member.getNodeHandle());
        return;
    }
    const matrixC4x4<double> placement = getTransformMatrix(member);
    if (run.simplify) {
        // The member's geometry lands in assembly coordinates inside the one simplified part.
        document.transformChildren(placement, mzComStringC());
    }
    builtMemberS made{{},
                      metaApi::writeText(document.getNodeHandle(), 0, 0),
                      ugReader3dC::describe(member.getNodeHandle())};
    run.reader.exeNode(document.getNodeHandle(), nullptr, 0);
    if (!run.simplify) {
        made.file = run.ctrl.options.out.lastPartFileName;
        run.memberFiles.append(made.file);
        warnFileBuiltByOtherMember(run, made, built);
        built.push_back(std::move(made));
    }
}

} // namespace

void buildMembers(asmRunS& run) {
    std::vector<builtMemberS> built;
    for (int32_t j = 0; j < run.document.getMembers().getMemberCount(); ++j) {
        (void)pingCatalogue(run.ctrl.options);
        const undoMarkC mark;
        mUGMemberC member(run.document.getMembers().getMember(j));
        buildMember(run, member, built);
    }
}

} // namespace asmSteps
