// Components of the work assembly: insertion with its name and reference-set rules, position
// overrides, member paths resolved to NX occurrences, and the walk over a part's components.
#include "vormlib/ugcomponents.h"

#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "buildercommon/mUGMemberC.h"
#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dMembersC.h"
#include "model/m3d/matrixC4x4.h"
#include "model/m3d/memberPath.h"
#include "model/meta/metaObjStrC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_obj.h"
#include "uf_ugmgr.h"

#include <algorithm>
#include <array>
#include <cmath>

using NXOpen::Assemblies::Component;

namespace {

// The two tags the assembly builder writes on each member node.
constexpr const char16_t* kMemberOccurrenceKey = u"OT";
// Read for the top level of a member path only; deeper levels get their instance and occurrence
// from NX.
constexpr const char16_t* kMemberInstanceKey = u"IT";

NXOpen::PartCollection* parts() {
    return NXOpen::Session::GetSession()->Parts();
}

// The file name after its last folder separator.
mzComStringC fileLeaf(const mzComStringC& fileName) {
    // The later of the two separators counts, so mixed paths work: in "lib/sub\bolt.prt" they
    // stand at 3 and 7, and the leaf starts at 8, "bolt.prt". Without a separator the name comes
    // back whole.
    const int32_t slash =
        std::max(fileName.lastIndexOf(mzComStringC("/")), fileName.lastIndexOf(mzComStringC("\\")));
    return slash < 0 ? fileName : fileName.mid(slash + 1);
}

// Decodes the file name into its Teamcenter parts and keeps only the part number. The decode call
// wants all four buffers, each of the size its UF constant sets.
mzComStringC teamcenterComponentName(const mzComStringC& fileName) {
    std::array<char, UF_UGMGR_PARTNO_BUFSIZE> partNumber{};
    std::array<char, UF_UGMGR_PARTREV_BUFSIZE> partRevision{};
    std::array<char, UF_UGMGR_FTYPE_BUFSIZE> partFileType{};
    std::array<char, UF_UGMGR_FNAME_BUFSIZE> partFileName{};
    const int32_t code = UF_CALL_CARE_TEXTS(
        "UF_UGMGR_decode_part_file_name((char*)Str2NXStr(fileName).GetUTF8Text(),partNumber,"
        "partRevision,partFileType,partFileName)",
        "UF_UGMGR_decode_part_file_name((char*)Str2NXStr(fileName).GetUTF8Text(),partNumber,"
        "partRevision,partFileType,partFileName)",
        UF_UGMGR_decode_part_file_name(Str2NXStr(fileName).GetUTF8Text(), partNumber.data(),
                                       partRevision.data(), partFileType.data(),
                                       partFileName.data()));
    // A name that does not decode has no part number; its leaf still names the component.
    return code == 0 ? utf8ToString(partNumber.data()) : fileLeaf(fileName);
}

// The caller's name always wins. Without one, Teamcenter gives the part number, and plain NX the
// file name as passed, folders included.
mzComStringC chooseComponentName(const mzComStringC& fileName, const mzComStringC& compName) {
    if (!compName.isEmpty()) {
        return compName;
    }
    return isTCActive() != 0 ? teamcenterComponentName(fileName) : fileName;
}

// A component that can name the special reference sets: the work part's root component, else
// the root component of the loaded part of the file. A part that is not loaded has none.
Component* componentForRefsetNames(const mzComStringC& fileName) {
    NXOpen::BasePart* work = parts()->BaseWork();
    if (work != nullptr && work->ComponentAssembly()->RootComponent() != nullptr) {
        return work->ComponentAssembly()->RootComponent();
    }
    // The loaded test must come before FindObject, which throws for a part it cannot find. The
    // answer can still be null afterwards, when the loaded part has no root component.
    if (!isPartLoaded(fileName)) {
        return nullptr;
    }
    NXOpen::BasePart* loaded = parts()->FindObject(Str2NXStr(fileName));
    return loaded->ComponentAssembly()->RootComponent();
}

// Compares without regard to case, but answers the two special sets in NX's own spelling, taken
// from the component. An empty name means the entire part. Other names go to upper case, so
// "Model" becomes "MODEL".
mzComStringC normalisedRefsetName(const mzComStringC& refSetName, const Component& names) {
    const mzComStringC entire = NXStr2Str(names.EntirePartRefsetName());
    const mzComStringC empty = NXStr2Str(names.EmptyPartRefsetName());
    const mzComStringC upper = refSetName.toUpper();
    if (refSetName.isEmpty() || upper == entire.toUpper()) {
        return entire;
    }
    if (upper == empty.toUpper()) {
        return empty;
    }
    return upper;
}

// The length must not be zero; the one caller makes sure of that by testing the cross product
// first.
vectorC3d<double> unit(const vectorC3d<double>& v) {
    return scaledVector(v, 1.0 / vectorLength(v));
}

// X, then Z = X × Y, then Y = Z × X, all of unit length; false when X and Y span no plane.
bool orthonormalOrientation(const matrixC3x3<double>& given, NXOpen::Matrix3x3& out) {
    // Rows 0 and 1 of the matrix are the X and Y axes. Row 2 is not read, since Z is rebuilt from
    // the other two, so the result is right-handed whatever the given Z was.
    const vectorC3d<double> x{given.m[0][0], given.m[0][1], given.m[0][2]};
    const vectorC3d<double> y{given.m[1][0], given.m[1][1], given.m[1][2]};
    const vectorC3d<double> z = crossProduct(x, y);
    const double zLength = vectorLength(z);
    // Scaling by both lengths makes this a test of the angle between the axes, not of their size.
    // A zero axis fails because 0 is not greater than 0, and the negated comparison also turns
    // away NaN.
    if (!(zLength > 1e-12 * vectorLength(x) * vectorLength(y)) || !std::isfinite(zLength)) {
        return false;
    }
    const vectorC3d<double> ux = unit(x);
    const vectorC3d<double> uz = unit(z);
    // X keeps its direction and Y gives way: X (2,0,0) and Y (1,1,0) give Z (0,0,1) and Y (0,1,0).
    // The cross product of two perpendicular unit vectors already has length 1, so it needs no
    // scaling.
    const vectorC3d<double> uy = crossProduct(uz, ux);
    out = {ux.x, ux.y, ux.z, uy.x, uy.y, uy.z, uz.x, uz.y, uz.z};
    return true;
}

mzComStringC componentGeometrySource(const mzComStringC& fileName) {
    return mzComStringC("Geometry engine; part '") + fileName + "'";
}

// Adds the part to the work part's assembly, taking names and axes as final. A failure gives a
// warning and null, not an exception.
Component* addComponent(const mzComStringC& fileName, const mzComStringC& compName,
                        const mzComStringC& refSetName, const vectorC3d<double>& point,
                        const NXOpen::Matrix3x3& orientation) {
    NXOpen::BasePart* work = parts()->BaseWork();
    if (work == nullptr) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, componentGeometrySource(fileName),
                            mzComStringC("Failed to add part as component '") + compName +
                                "'. Reason: NX has no work part");
        return nullptr;
    }
    // NX hands over a load status that this function owns, so both the normal path and the catch
    // delete it. Starting at null keeps the delete valid when AddComponent throws before setting
    // it.
    NXOpen::PartLoadStatus* status = nullptr;
    try {
        Component* component = work->ComponentAssembly()->AddComponent(
            Str2NXStr(fileName), Str2NXStr(refSetName), Str2NXStr(compName),
            NXOpen::Point3d{point.x, point.y, point.z}, orientation, -1, &status);
        delete status;
        return component;
    } catch (const NXOpen::NXException& error) {
        delete status;
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, componentGeometrySource(fileName),
                            mzComStringC("Failed to add part as component '") + compName +
                                "'. Reason: " + utf8ToString(error.Message()));
        return nullptr;
    }
}

Component* insertComponentBody(const mzComStringC& fileName, mzComStringC compName,
                               mzComStringC refSetName, const vectorC3d<double>& placementPoint,
                               const matrixC3x3<double>& orientation) {
    NXOpen::Matrix3x3 axes;
    // Chosen first because the trace and the later warnings name the component.
    compName = chooseComponentName(fileName, compName);
    MZ_LOG_TRACE("FileName:" + fileName);
    MZ_LOG_TRACE("CompName:" + compName);
    // Checked before any call that changes the assembly, so a bad orientation leaves it as it was.
    if (!orthonormalOrientation(orientation, axes)) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, componentGeometrySource(fileName),
                            mzComStringC("Failed to add part as component '") + compName +
                                "'. Reason: the orientation's X and Y axes span no plane");
        return nullptr;
    }
    try {
        // When no component can supply the special names, the reference set goes to NX exactly as
        // the caller wrote it, without the change to upper case.
        if (const Component* names = componentForRefsetNames(fileName)) {
            refSetName = normalisedRefsetName(refSetName, *names);
        }
    } catch (const NXOpen::NXException& error) {
        const mzComStringC message = utf8ToString(error.Message());
        MZ_LOG_TRACE(message);
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Placement engine", message);
        return nullptr;
    }
    return addComponent(fileName, compName, refSetName, placementPoint, axes);
}

// Works from the bottom up: for a component holding B, which holds C, the override is made on C,
// then on B. The component passed in is not touched; the caller decides about that one.
void overrideBelow(Component* component, Component* workComponent) {
    for (Component* child : component->GetChildren()) {
        if (!child->GetChildren().empty()) {
            overrideBelow(child, workComponent);
        }
        child->EstablishPositionOverride(workComponent);
    }
}

bool overrideComponentPositionsBody(Component* component) {
    NXOpen::BasePart* work = parts()->BaseWork();
    if (work == nullptr) {
        return false;
    }
    NXOpen::Assemblies::ComponentAssembly* assembly = work->ComponentAssembly();
    try {
        Component* workComponent = parts()->WorkComponent();
        const Component* parent = component->Parent();
        // Only a component at least two levels below the root gets its own override. In root, sub,
        // bolt, the bolt qualifies because its parent has a parent; sub sits directly under the
        // root and does not. The components below are overridden in both cases.
        if (parent != nullptr && parent->Parent() != nullptr) {
            component->EstablishPositionOverride(workComponent);
        }
        // If NX throws partway, the answer is false, and overrides already made are not taken back
        // here.
        overrideBelow(component, workComponent);
        (void)assembly->Positioner()->LoadConstraintGeometry();
        return true;
    } catch (const NXOpen::NXException&) {
        // The caller learns of the failure from the answer; NX's message is not needed.
        return false;
    }
}

// The node holds the tag as a signed integer; the cast returns it to the unsigned tag type.
tag_t memberTag(const mUGMemberC& member, const char16_t* key) {
    return static_cast<tag_t>(metaObjIntC(member.childNamedAt(mzComStringC(key)), 0).getInt());
}

// One step down: the index-th (1-based) part-occurrence child of the occurrence, its instance
// loaded. False, outputs untouched, for no children or an index outside them.
bool stepIntoChild(int32_t index, tag_t* instance, tag_t* occurrence) {
    tag_t* children = nullptr;
    const int32_t count = UF_ASSEM_ask_part_occ_children(*occurrence, &children);
    // With three children, index 2 reads children[1]; 0 and 4 are out of range.
    const bool inRange = count >= 1 && index >= 1 && index <= count;
    // The tag is copied out before the array is freed. NX allocated the array, so UF_free runs
    // before the range test can return.
    const tag_t child = inRange ? children[index - 1] : NULL_TAG;
    UF_free(children);
    if (!inRange) {
        return false;
    }
    *occurrence = child;
    *instance = UF_ASSEM_ask_inst_of_part_occ(child);
    // Loading the child prepares the next step down, which asks this occurrence for its children.
    // Neither the return code nor the status changes the answer.
    int32_t status = 0;
    (void)UF_CALL_CARE(UF_ASSEM_ensure_child_loaded(*instance, &status));
    return true;
}

} // namespace

Component* insertComponent(mzComStringC fileName, mzComStringC compName, mzComStringC refSetName,
                           vectorC3d<double> placementPoint, matrixC3x3<double> orientation) {
    return UG_PUBLIC_FUNCTION(
        "insertComponent(fileName,compName,refSetName,placementPoint, orientation)",
        insertComponentBody(fileName, compName, refSetName, placementPoint, orientation));
}

// The null test belongs here because the body uses the component without checking it.
bool overrideComponentPositions(Component* component) {
    if (component == nullptr) {
        return false;
    }
    return overrideComponentPositionsBody(component);
}

bool resolveMemberPath(m3dDocumentC document, stringPairC memberReference, tag_t* instance,
                       tag_t* occurrence) {
    // The path is used up from its end: the last index picks a member of the document, and each
    // one before it picks a child one level deeper.
    const int32_t memberIndex = memberPathPopLast(memberReference);
    const m3dMembersC members = document.getMembers();
    // Member indexes count from 1. A false answer here leaves both outputs untouched.
    if (memberIndex < 1 || memberIndex > members.getMemberCount()) {
        return false;
    }
    const mUGMemberC member(members.getMember(memberIndex - 1));
    *occurrence = memberTag(member, kMemberOccurrenceKey);
    *instance = memberTag(member, kMemberInstanceKey);
    // Each step reads the occurrence left by the step before and replaces it. If one fails, the
    // outputs hold the last level reached, so callers should use them only when the answer is
    // true.
    while (memberPathHasMore(memberReference) != 0) {
        if (!stepIntoChild(memberPathPopLast(memberReference), instance, occurrence)) {
            return false;
        }
    }
    return true;
}

namespace {

// Cycles through the part's component objects, with comp as the cursor, until one is a part
// occurrence. Objects of another subtype, or whose type cannot be read, are passed over, and the
// next round goes on from them.
tag_t askNextComponentBody(tag_t part, tag_t comp) {
    for (;;) {
        if (UF_CALL_CARE_TEXTS("UF_OBJ_cycle_objs_in_part(part, 63, &comp)",
                               "UF_OBJ_cycle_objs_in_part(part, UF_component_type, &comp)",
                               UF_OBJ_cycle_objs_in_part(part, UF_component_type, &comp)) != 0) {
            return comp;
        }
        // NX sets the cursor to NULL_TAG at the end of the cycle. Without this test the next call
        // would start again from the first object.
        if (comp == NULL_TAG) {
            return NULL_TAG;
        }
        int type = 0;
        int subtype = -1;
        if (UF_CALL_CARE(UF_OBJ_ask_type_and_subtype(comp, &type, &subtype)) == 0 &&
            subtype == UF_part_occurrence_subtype) {
            return comp;
        }
    }
}

} // namespace

// Pass NULL_TAG to begin and the previous answer to go on; NULL_TAG comes back when the part has
// no further component.
tag_t ask_next_component(tag_t part, tag_t comp) {
    return UG_PUBLIC_FUNCTION("ask_next_component( part, comp)", askNextComponentBody(part, comp));
}

void fullyLoadComponents(tag_t part) {
    for (tag_t comp = ask_next_component(part, NULL_TAG); comp != NULL_TAG;
         comp = ask_next_component(part, comp)) {
        // Loading works on the part behind the occurrence, not on the occurrence itself. One whose
        // prototype does not come back as a Part is skipped.
        auto* prototype = dynamic_cast<NXOpen::Part*>(
            NXOpen::NXObjectManager::Get(UF_ASSEM_ask_prototype_of_occ(comp)));
        // Several occurrences can share one prototype; once it is loaded, the later ones skip the
        // load.
        if (prototype != nullptr && !prototype->IsFullyLoaded()) {
            // LoadFully returns a load status the caller must delete. It is dropped unread, so
            // this function does not report parts that loaded incompletely.
            delete prototype->LoadFully();
        }
    }
}
