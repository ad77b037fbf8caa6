// The mechatronics objects of an assembly's mates: fixed joints for the members no mate moves,
// one joint per group of mates between the same two connection points, the controls, motion
// profiles, signal adapters and Gantt operations of its free axes, and optionally the move of
// all of them into the assembly's folder.
#include "geomcore/assembly/asmMechatronics.h"
#include "geomcore/assembly/asmMembers.h"
#include "geomcore/assembly/mcd/mcdControls.h"
#include "geomcore/assembly/mcd/mcdJoints.h"
#include "geomcore/assembly/mcd/mcdMateGroup.h"
#include "geomcore/assembly/mcd/mcdSupport.h"

#include "buildercommon/creationOptionReaders.h"
#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugcomponents.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/annotationPayload.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/m3d/memberPath.h"
#include "model/m3d/stringPairC.h"
#include "model/meta/metaObjStrC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/Mechatronics/PhysicsManager.h"
#include "NXOpen/NXException.h"
#include "NXOpen/TaggedObject.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace {

using NXOpen::Assemblies::Component;

// What one run works with: the assembly, its options and the objects made so far.
struct mcdRunS {
    mUGAsmC assembly;
    bool ganttOperations = false;
    bool camProfiles = false;
    bool containers = false;
    NXOpen::Part* work = nullptr;
    std::vector<NXOpen::NXObject*> created;

    void append(NXOpen::NXObject* object) {
        // Only objects that exist reach the folder move: NX refuses null entries.
        if (object != nullptr) {
            created.push_back(object);
        }
    }
};

bool isOptionOn(mDocumentCreationOptionSettingsC& settings, const char* name) {
    return getValueAsInt(settings.getSetting(mzComStringC(name), 0)) == 1;
}

Component* componentOfTag(tag_t tag) {
    return tag != NULL_TAG ? dynamic_cast<Component*>(NXOpen::NXObjectManager::Get(tag)) : nullptr;
}

// Step 4: a fixed joint to the base proxy object for every member that is no mate's second
// member and is not negative.
void holdUnmatedMembers(mcdRunS& run, m3dMatesC& mates) {
    const m3dMembersC members = run.assembly.getMembers();
    for (int32_t i = 0; i < members.getMemberCount(); ++i) {
        mUGMemberC member(members.getMember(i));
        stringPairC path;
        (void)memberPathOfContainer(member, path, run.assembly);
        if (mates.matesWithSecondMember(path.first).count() != 0 || isNegativeMember(member)) {
            continue;
        }
        const auto tag =
            static_cast<tag_t>(metaObjIntC(member.childNamedAt(mzComStringC("OT")), 0).getInt());
        if (Component* component = componentOfTag(tag)) {
            run.append(createFixedJoint(component, nullptr));
        }
    }
}

mzComStringC documentName(m3dMemberC& member) {
    m3dDocumentC document = member.getDocument();
    return getObjectName(document.object());
}

tag_t componentTagOf(const mUGAsmC& assembly, const stringPairC& reference) {
    tag_t instance = NULL_TAG;
    tag_t occurrence = NULL_TAG;
    (void)resolveMemberPath(assembly, reference, &instance, &occurrence);
    return occurrence;
}

// Step 7: the two components the group's first mate joins; a missing one stops the build.
void findComponents(mcdRunS& run, m3dMateC mate, Component** fromObj, Component** toObj) {
    stringPairC first;
    stringPairC second;
    (void)getMateMemberReferences(mate, first, second);
    const tag_t t1 = componentTagOf(run.assembly, first);
    const tag_t t2 = componentTagOf(run.assembly, second);
    if (t1 == NULL_TAG || t2 == NULL_TAG) {
        m3dMemberC member1;
        m3dMemberC member2;
        (void)mate.findMembers(member1, member2);
        const mzComStringC n1 = documentName(member1);
        const mzComStringC n2 = documentName(member2);
        const mzComStringC text = "Unable to create a joint between components '" + n1 + "' and '" +
                                  n2 + "': '" + (t1 == NULL_TAG ? n1 : n2) + "' is missing.";
        throw makeErrorLocationText(text, __FILE__, __LINE__);
    }
    *fromObj = componentOfTag(t1);
    *toObj = componentOfTag(t2);
}

// One free axis of a joint and the data that drives it.
struct axisS {
    mcdControlTypeE type;
    const mcdAxisValuesS& values;
    const mcdAxisMotionS& motion;
    bool isLinear;
};

void addGraphControls(mcdRunS& run, NXOpen::NXObject* control, const axisS& axis) {
    tellProfilesReadOtherwise(axis.motion);
    for (const mcdProfileS& profile : axis.motion.profiles) {
        NXOpen::NXObject* motionProfile = nullptr;
        NXOpen::NXObject* graph = CreateGraphControl(control, profile.description, profile.values,
                                                     axis.isLinear, &motionProfile);
        run.append(graph);
        run.append(motionProfile);
        if (graph != nullptr) {
            run.append(createGraphSignalAdapter(graph));
        }
    }
}

// The axis wiring: position control, graph controls and the position signal adapter, which
// switches to the other end of the range when the target already is the end.
NXOpen::NXObject* wireAxis(mcdRunS& run, NXOpen::NXObject* joint, const axisS& axis) {
    const double target = axis.values.start;
    NXOpen::NXObject* control =
        createPositionControl(joint, axis.type, axis.motion.maxAcceleration,
                              axis.motion.maxDeceleration, axis.motion.speed, target);
    run.append(control);
    if (run.camProfiles) {
        addGraphControls(run, control, axis);
    }
    const double second =
        std::fabs(target - axis.values.max) < DBL_EPSILON ? axis.values.min : axis.values.max;
    run.append(createPositionSignalAdapter(control, target, second, axis.isLinear));
    return control;
}

// The Gantt operations of a cylindrical joint's rotary control: from the first profile's first
// point on, one operation to the next point of the first profile and to the first point of
// every further profile.
void addGanttOperations(const mcdRunS& run, NXOpen::NXObject* control,
                        const mcdAxisMotionS& motion) {
    if (!run.ganttOperations || control == nullptr || motion.profiles.empty()) {
        return;
    }
    if (!run.camProfiles) {
        // With cam profiles the graph controls told it.
        tellProfilesReadOtherwise(motion);
    }
    mzComStringC first = motion.profiles.front().values;
    double x0 = first.splitFirst(mzComStringC(",")).toDouble();
    double y0 = first.splitFirst(mzComStringC(";")).toDouble();
    for (size_t k = 0; k < motion.profiles.size(); ++k) {
        mzComStringC values = k == 0 ? first : motion.profiles[k].values;
        const double x = values.splitFirst(mzComStringC(",")).toDouble();
        const double y = values.splitFirst(mzComStringC(",")).toDouble();
        (void)CreateGanttOperation(control, x0, y0, x, y);
        x0 = x;
        y0 = y;
    }
}

// Steps 7 to 12 for one group.
void buildMcdGroup(mcdRunS& run, const pageMemC<m3dMateC>& group) {
    Component* fromObj = nullptr;
    Component* toObj = nullptr;
    findComponents(run, group.at(0), &fromObj, &toObj);
    const mcdMateGroupS read = readMateGroup(group);
    const axisS linear{mcdControlTypeE::Linear, read.translation, read.linearMotion, true};
    const axisS rotary{mcdControlTypeE::Angular, read.rotation, read.rotaryMotion, false};
    switch (chooseJointKind(read)) {
    case mcdJointKindE::Fixed:
        run.append(createFixedJoint(fromObj, toObj));
        return;
    case mcdJointKindE::Hinge: {
        NXOpen::NXObject* joint = createHingeJointFromMate(read.firstPoint, read.secondPoint,
                                                           fromObj, toObj, read.rotation);
        run.append(joint);
        if (joint != nullptr && read.rotaryMotion.isControlled) {
            (void)wireAxis(run, joint, rotary);
        }
        return;
    }
    case mcdJointKindE::Sliding: {
        NXOpen::NXObject* joint = createSlidingJointFromMate(read.firstPoint, read.secondPoint,
                                                             fromObj, toObj, read.translation);
        run.append(joint);
        if (joint != nullptr && read.linearMotion.isControlled) {
            (void)wireAxis(run, joint, linear);
        }
        return;
    }
    case mcdJointKindE::Cylindrical: {
        NXOpen::NXObject* joint = createCylindricalJointFromMate(
            read.firstPoint, read.secondPoint, fromObj, toObj, read.translation, read.rotation);
        run.append(joint);
        if (joint == nullptr) {
            return;
        }
        if (read.linearMotion.isControlled) {
            (void)wireAxis(run, joint, linear);
        }
        if (read.rotaryMotion.isControlled) {
            addGanttOperations(run, wireAxis(run, joint, rotary), read.rotaryMotion);
        }
        return;
    }
    }
}

// Step 13: everything made, and every adapter signal of the part, into the assembly's folder;
// a folder that is not there is reported and the objects stay where they are.
void moveIntoFolder(mcdRunS& run) {
    Component* root = run.work->ComponentAssembly()->RootComponent();
    const mzComStringC name = root != nullptr ? NXStr2Str(root->DisplayName()) : mzComStringC();
    NXOpen::Mechatronics::PhysicsManager* physics = run.work->PhysicsManager();
    NXOpen::Mechatronics::McdObject* folder = nullptr;
    try {
        folder =
            physics->PMNavFolderObject()->FindObject(Str2NXStr("PMNavFolderObject[" + name + "]"));
    } catch (const NXOpen::NXException&) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine",
                            "The mechatronics folder '" + name +
                                "' was not found; the joints stay outside it");
        return;
    }
    for (NXOpen::Mechatronics::McdObject* signal : *physics->AdapterSignals()) {
        run.append(signal);
    }
    dynamic_cast<NXOpen::Mechatronics::PMNavFolderObject&>(*folder).MoveObjects(run.created);
}

void matesBody(mUGAsmC& theAsm) {
    mcdRunS run;
    run.assembly = theAsm;
    mDocumentCreationOptionsC options = readCreationOptions(theAsm.object());
    mDocumentCreationOptionSettingsC settings = options.getSettings();
    run.ganttOperations = isOptionOn(settings, "CreateMCDGanttOperations");
    run.camProfiles = isOptionOn(settings, "CreateMCDCAMProfiles");
    run.containers = isOptionOn(settings, "CreateMCDContainers");
    m3dMatesC mates = theAsm.getMates();
    pageMemC<pageMemC<m3dMateC>> groups;
    mates.groupByConnection(groups);
    run.work = mcdWorkPart();
    if (run.work == nullptr) {
        throw makeErrorLocationText(mzComStringC("NX has no work part for the joints"), __FILE__,
                                    __LINE__);
    }
    mcdSessionMarkC mark(mzComStringC("Create joints"));
    holdUnmatedMembers(run, mates);
    if (mates.count() == 0) {
        return;
    }
    for (uint64_t i = 0; i < groups.count(); ++i) {
        buildMcdGroup(run, groups.at(i));
    }
    if (run.containers) {
        moveIntoFolder(run);
    }
    (void)mark.update();
}

} // namespace

void createMCDObjectsFromMates(mUGAsmC theAsm) {
    UG_PUBLIC_FUNCTION("createMCDObjectsFromMates(theAsm)", matesBody(theAsm));
}
