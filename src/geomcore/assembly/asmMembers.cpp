// The build pass of the ASSEMBLY command: every member document through the reader, before the
// assembly part exists (unless simplified), each built file recorded for the component pass.
#include "geomcore/assembly/asmMembers.h"
#include "geomcore/assembly/asmRunS.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/undoMarkC.h"

#include "model/m3d/m3dDocPrefsC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"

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

void buildMember(asmRunS& run, mUGMemberC& member) {
    m3dDocumentC document = member.getDocument();
    document.setUnitBase(getDesignUnitBase(document.getPreferences()), true);
    if (isNegativeMember(member)) {
        // A negative part is cut out of the others; only its features' alternates stay.
        (void)document.applyPartItemAlternates();
        return;
    }
    const matrixC4x4<double> placement = getTransformMatrix(member);
    if (run.simplify) {
        // The member's geometry lands in assembly coordinates inside the one simplified part.
        document.transformChildren(placement, mzComStringC());
    }
    run.reader.exeNode(document.getNodeHandle(), nullptr, 0);
    if (!run.simplify) {
        run.memberFiles.append(run.ctrl.options.out.lastPartFileName);
    }
}

} // namespace

void buildMembers(asmRunS& run) {
    for (int32_t j = 0; j < run.document.getMembers().getMemberCount(); ++j) {
        (void)pingCatalogue(run.ctrl.options);
        const undoMarkC mark;
        mUGMemberC member(run.document.getMembers().getMember(j));
        buildMember(run, member);
    }
}

} // namespace asmSteps
