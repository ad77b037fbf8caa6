// The build pass of the ASSEMBLY command: every member document through the reader, before the
// assembly part exists (unless simplified), each built file recorded for the component pass.
#include "geomcore/assembly/asmMembers.h"
#include "geomcore/assembly/asmRunS.h"
#include "geomcore/features/featureLimits.h"
#include "geomcore/internal/build3dSteps.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/errorC.h"
#include "buildercommon/undoMarkC.h"

#include "link/creationWarning.h"

#include "model/m3d/m3dAsmDocPrefsC.h"
#include "model/m3d/m3dDocPrefsC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/m3dPartC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/meta/geometryValues.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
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

// A member built into its part file, as its document read before the build changed it; found:
// the file was there before the member (its part not built from this document).
struct builtMemberS {
    mzComStringC file;
    mzComStringC documentText;
    ugReader3dC::failedNodeS place;
    bool found = false;
};

// "MEMBER "NAME" (line N)" as a warning names a member.
mzComStringC memberText(const ugReader3dC::failedNodeS& place) {
    return "MEMBER \"" + place.name + "\" (line " + mzComStringC::number(place.line) + ")";
}

// The members built so far, each file with the positions of the members built into it, so that
// a member's file is looked up once instead of against every member before it.
struct builtMembersS {
    std::vector<builtMemberS> members;
    std::map<mzComStringC, std::vector<size_t>> byFile;
};

// A member whose part file an earlier member of other contents built first is not built: the
// file is there, and its component shows the earlier member's part (or, when the file was there
// before the earlier member too, the part found in it). Told with both members.
void warnFileBuiltByOtherMember(asmRunS& run, const builtMemberS& built,
                                const builtMembersS& before) {
    const auto sameFile = before.byFile.find(built.file);
    if (sameFile == before.byFile.end()) {
        return;
    }
    for (const size_t position : sameFile->second) {
        const builtMemberS& earlier = before.members[position];
        if (earlier.documentText == built.documentText) {
            continue;
        }
        MZ_CREATION_WARNING(
            KivoCadXchg::warnLevelLost,
            "Geometry engine; document '" + static_cast<mDocumentC&>(run.document).getName(-1) +
                "'",
            memberText(built.place) + " names the part file '" + built.file + "' of " +
                memberText(earlier.place) +
                (earlier.found
                     ? mzComStringC(", a file that was there before this model: neither member is "
                                    "built, and both components show the part found in that "
                                    "file (give it a FILENAME of its own)\n")
                     : ", which holds another part: it is not built, and its component shows the "
                       "part of \"" +
                           earlier.place.name + "\" (give it a FILENAME of its own)\n") +
                build3dSteps::modelLocationText(built.place, run.ctrl.options.input.modelFile));
        return;
    }
}

// A member document that names no design unit is built in the assembly's: the assembly has
// rescaled it into that unit already, and a part of NX's initial units would read its numbers
// in another unit (an inch assembly would hold its members 25.4 times too small). A member
// that names its own design unit keeps it.
void inheritDesignUnit(m3dDocumentC& document, double assemblyUnit) {
    if (assemblyUnit == 0.0) {
        return;
    }
    m3dDocPrefsC preferences = document.getPreferences();
    int32_t found = 0;
    (void)preferences.getDesignUnitBase(&found);
    if (found == 0) {
        metaObjDoubleC(preferences.childNamedAt(mzComStringC("DESIGNUNITBASE")), 0)
            .setDouble(assemblyUnit);
    }
}

// Millimetres per unit of the part NX makes of the assembly node: inches for a design unit of
// 25.4, else millimetres (its numbers as they stand, or rescaled to millimetres).
double assemblyMillimetresPerUnit(metaTreePtrT assembly) {
    const metaObjectC owner(assembly, 0);
    const metaObjectC preferences(owner.childNamedAt(mzComStringC("ASMPREFS")), 0);
    return preferences.hasNode() != 0 && getDesignUnitBase(preferences) == 25.4 ? 25.4 : 1.0;
}

// The millimetres per unit of each assembly met, read once: its preferences lie after all its
// members, which a read for each member would walk again.
using assemblyUnitsT = std::unordered_map<metaTreePtrT, double>;

// Where the member's part origin lies in the part of an assembly holding it, in millimetres:
// its MAT and those of the members holding its assembly up to that one, each in the unit of the
// assembly that holds it.
struct memberPlaceS {
    vec3d origin{0.0, 0.0, 0.0};
    metaTreePtrT assembly = 0;
};

bool outsideModelRange(const vec3d& origin) {
    return std::fabs(origin.x) > kModelRangeMillimetres ||
           std::fabs(origin.y) > kModelRangeMillimetres ||
           std::fabs(origin.z) > kModelRangeMillimetres;
}

// The member's place in the part of each assembly holding it, from its own assembly out: the
// first that lies outside NX's modelling cube (each assembly's part is a file of its own, where
// its component must lie inside), else its place in the outermost assembly.
memberPlaceS firstPlaceOutside(metaTreePtrT member, assemblyUnitsT& units) {
    memberPlaceS place;
    const mzComStringC memberTag("MEMBER");
    for (metaTreePtrT node = member; node != 0 && metaApi::getTag(node) == memberTag;) {
        const metaTreePtrT holder = metaApi::getParent(node);
        if (holder == 0 || metaApi::getTag(holder) != mzComStringC("ASSEMBLY")) {
            break;
        }
        metaObjectC facade(node, 0);
        const matrixC4x4<double> m = getTransformMatrix(facade);
        const auto unit = units.find(holder);
        const double f =
            unit != units.end()
                ? unit->second
                : units.emplace(holder, assemblyMillimetresPerUnit(holder)).first->second;
        const vec3d& o = place.origin;
        place.origin = vec3d{o.x * m.m[0][0] + o.y * m.m[1][0] + o.z * m.m[2][0] + m.m[3][0] * f,
                             o.x * m.m[0][1] + o.y * m.m[1][1] + o.z * m.m[2][1] + m.m[3][1] * f,
                             o.x * m.m[0][2] + o.y * m.m[1][2] + o.z * m.m[2][2] + m.m[3][2] * f};
        place.assembly = holder;
        if (outsideModelRange(place.origin)) {
            break;
        }
        node = metaApi::getParent(holder);
    }
    return place;
}

// A member whose MAT places its part's origin outside NX's modelling cube, in its assembly's
// part or, through the members holding its assembly, in the part of one holding that, is
// refused before the first member of its assembly is built: NX would place its component
// there, where no solid may lie.
void refuseMemberOutsideModelRange(asmRunS& run, mUGMemberC& member, assemblyUnitsT& units) {
    const memberPlaceS found = firstPlaceOutside(member.getNodeHandle(), units);
    if (!outsideModelRange(found.origin)) {
        return;
    }
    const vec3d& origin = found.origin;
    char at[128];
    std::snprintf(at, sizeof at, "(%g, %g, %g) mm", origin.x, origin.y, origin.z);
    // Below the outermost assembly the place is that in the part of the assembly named.
    const mzComStringC in =
        heldByAssembly(found.assembly)
            ? " in the part of ASSEMBLY \"" + ugReader3dC::describe(found.assembly).name +
                  "\" (line " + mzComStringC::number(ugReader3dC::describe(found.assembly).line) +
                  ")"
            : mzComStringC();
    const ugReader3dC::failedNodeS place = ugReader3dC::describe(member.getNodeHandle());
    throw errorC(memberText(place) + " is placed at " + at + in +
                 ", outside NX's modelling cube of +-500000 mm about the origin\n" +
                 build3dSteps::modelLocationText(place, run.ctrl.options.input.modelFile));
}

// A member built into the one simplified part (NX's work part) is built in that part's unit: a
// member naming a design unit of its own is given the part's, so that its numbers are rescaled
// into it (by the rescale here and by its PART command's) and it keeps the size its model gives.
void takeSimplifiedPartUnit(m3dDocumentC& document) {
    m3dDocPrefsC preferences = document.getPreferences();
    int32_t found = 0;
    const double own = preferences.getDesignUnitBase(&found);
    const double partUnit = workPartMillimetresPerUnit();
    if (found != 0 && own != partUnit) {
        metaObjDoubleC(preferences.childNamedAt(mzComStringC("DESIGNUNITBASE")), 0)
            .setDouble(partUnit);
    }
}

void buildMember(asmRunS& run, mUGMemberC& member, double assemblyUnit, builtMembersS& built) {
    m3dDocumentC document = member.getDocument();
    inheritDesignUnit(document, assemblyUnit);
    if (run.simplify) {
        takeSimplifiedPartUnit(document);
    }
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
                      ugReader3dC::describe(member.getNodeHandle()),
                      memberPartFileIsThere(run, document.getNodeHandle())};
    run.reader.exeNode(document.getNodeHandle(), nullptr, 0);
    if (!run.simplify) {
        made.file = run.ctrl.options.out.lastPartFileName;
        run.memberFiles.append(made.file);
        warnFileBuiltByOtherMember(run, made, built);
        built.byFile[made.file].push_back(built.members.size());
        built.members.push_back(std::move(made));
    }
}

} // namespace

void buildMembers(asmRunS& run) {
    // Found once: each member's build changes the tree, which would send a count or an index
    // asked again through every member before it.
    const pageMemC<metaTreePtrT> members = run.document.getMembers().memberNodes();
    assemblyUnitsT units;
    for (uint64_t j = 0; j < members.count(); ++j) {
        mUGMemberC member(members.at(j), 0);
        refuseMemberOutsideModelRange(run, member, units);
    }
    // Read once: the members' builds change nothing of the assembly's own preferences.
    const double assemblyUnit = getDesignUnitBase(run.document.getAsmPreferences());
    builtMembersS built;
    for (uint64_t j = 0; j < members.count(); ++j) {
        (void)pingCatalogue(run.ctrl.options);
        const undoMarkC mark;
        mUGMemberC member(members.at(j), 0);
        buildMember(run, member, assemblyUnit, built);
    }
}

} // namespace asmSteps
