// The MATES command: the mates of the assembly as positioning constraints of NX's work part.
// Every top-level component is fixed; the mates are taken by moving member, each under its own
// undo mark; then the network is solved and applied, and the sub-assemblies whose positions
// changed are saved. A mate that is not made is told with its place in the model: a reference
// that selects no member or names no connection point of its member, a value that is no finite
// number, one member on both sides, a distance out of NX's modelling cube, a swivel or tilt
// group (with the member's other mates), and the mates NX's solve leaves unsolved (with the
// members left where their MAT puts them).
#include "geomcore/meta3dCommands.h"

#include "geomcore/assembly/mateChecks.h"
#include "geomcore/assembly/mateConstraint.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/unreadNodes.h"

#include "buildercommon/errorC.h"
#include "buildercommon/mUGAsmC.h"
#include "buildercommon/nxText.h"

#include "vormlib/ugcomponents.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/m3d/m3dAsmC.h"
#include "model/m3d/m3dConnPointC.h"
#include "model/m3d/m3dMateMembersC.h"
#include "model/m3d/m3dMatesC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/stringPairC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "NXOpen/Update.h"
#include "uf_assem.h"
#include "uf_part.h"
#include "uf_undo.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using NXOpen::Assemblies::Component;
using NXOpen::Positioning::ComponentPositioner;
using NXOpen::Positioning::Constraint;

void trace(const mzComStringC& text, const char* function, uint32_t line) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, function, line, text);
}

// One finishing call between its Enter Call and Leave Call lines.
template <class Call> void tracedCall(const char* callText, uint32_t line, Call call) {
    traceCall(__FILE__, __PRETTY_FUNCTION__, static_cast<int32_t>(line), false, callText,
              kLogLevelTrace);
    call();
    traceCall(__FILE__, __PRETTY_FUNCTION__, static_cast<int32_t>(line), true, callText,
              kLogLevelTrace);
}

// A mate that was handed to NX: its node, its moving member's name and occurrence with the
// transform before the mates, and the constraints it made.
struct madeMateS {
    metaTreePtrT node = 0;
    mzComStringC member;
    tag_t occurrence = NULL_TAG;
    double before[4][4] = {};
    std::vector<Constraint*> constraints;
};

// What the command works on: the assembly, its grouped mates and the work part's positioner.
struct matesRunS {
    const metaReaderC* reader = nullptr;
    mUGAsmC assembly;
    pageMemC<pageMemC<m3dMateC>> groups;
    NXOpen::BasePart* workPart = nullptr;
    ComponentPositioner* positioner = nullptr;
    NXOpen::Positioning::Network* network = nullptr;
    std::vector<NXOpen::BasePart*> saveList;
    metaTreePtrT matesNode = 0;
    std::vector<madeMateS> made;
};

// Millimetres per unit of the assembly being built (NX's work part).
double assemblyMillimetresPerUnit() {
    int units = UF_PART_METRIC;
    (void)UF_PART_ask_units(UF_ASSEM_ask_work_part(), &units);
    return units == UF_PART_METRIC ? 1.0 : 25.4;
}

// Step 5: a fix constraint per component directly below the root.
void fixTopLevelComponents(matesRunS& run) {
    Component* root = run.workPart->ComponentAssembly()->RootComponent();
    if (root == nullptr) {
        return;
    }
    for (Component* child : root->GetChildren()) {
        Constraint* fix = run.positioner->CreateConstraint();
        fix->SetConstraintType(Constraint::TypeFix);
        (void)fix->CreateConstraintReference(child, child, false, false, false);
    }
}

// Step 6.2: the top-level component above the occurrence; every sub-assembly passed on the way
// joins the save list.
Component* topLevelComponent(matesRunS& run, tag_t occurrence) {
    auto* component = dynamic_cast<Component*>(NXOpen::NXObjectManager::Get(occurrence));
    if (occurrence == NULL_TAG || component == nullptr) {
        return nullptr;
    }
    for (;;) {
        if (!component->GetChildren().empty()) {
            auto* prototype = dynamic_cast<NXOpen::BasePart*>(
                NXOpen::NXObjectManager::Get(UF_ASSEM_ask_prototype_of_occ(component->Tag())));
            if (prototype != nullptr) {
                run.saveList.push_back(prototype);
            }
        }
        Component* parent = component->Parent();
        if (parent == nullptr || parent->Parent() == nullptr) {
            return component;
        }
        component = parent;
    }
}

tag_t resolvedOccurrence(const mUGAsmC& assembly, const stringPairC& reference) {
    tag_t instance = NULL_TAG;
    tag_t occurrence = NULL_TAG;
    return resolveMemberPath(assembly, reference, &instance, &occurrence) ? occurrence : NULL_TAG;
}

// The moving member's occurrence and its transform before the mates.
struct movingS {
    tag_t occurrence = NULL_TAG;
    double before[4][4] = {};
};

void undoTo(UF_UNDO_mark_id_t mark) {
    (void)UF_UNDO_undo_to_mark(mark, nullptr);
}

// The mate is not made: a level-25 warning saying why, at the mate's line.
void warnMateNotMade(const matesRunS& run, const m3dMateC& mate, const mzComStringC& why) {
    const metaTreePtrT node = mate.getNodeHandle();
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                        "The mate " + metaApi::getTag(node) + " is not made: " + why + "\n" +
                            modelPlaceText(*run.reader, node));
}

// Steps 6.5.3 to 6.5.6, guarded by the caller.
void constrainMate(matesRunS& run, m3dMateC& mate, const movingS& moving, UF_UNDO_mark_id_t mark,
                   const mzComStringC& names) {
    const vectorC3d<double> hint{0.0, 0.0, 0.0};
    int32_t made = createConstraintFromMate(run.positioner, mate, 0, 0, hint);
    if (made == Constraint::TypeAngle) {
        made = createConstraintFromMate(run.positioner, mate, 1, 0, hint);
    }
    if (made != 0 && moving.occurrence != NULL_TAG) {
        double after[4][4] = {};
        (void)UF_ASSEM_ask_transform_of_occ(moving.occurrence, after);
        if (!isSameTransform(moving.before, after)) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                                "Some constraints failed by moving the part they control.\n" +
                                    modelPlaceText(*run.reader, mate.getNodeHandle()));
            undoTo(mark);
        }
    }
    if (made == 0) {
        trace("Some constraints were not solved; last connpoints: " + names, __PRETTY_FUNCTION__,
              __LINE__);
        // Its references resolve in the model: what is missing is on NX's side.
        const mzComStringC kind = mateKind(mate);
        if (kind == mzComStringC("TRANSZ") || kind == mzComStringC("ROTATEZ")) {
            warnMateNotMade(run, mate,
                            "NX gets no constraint of it (the datums of its connection points or "
                            "its members' components are not found)");
        }
        undoTo(mark);
    }
}

mzComStringC connectionPointNames(m3dMateC& mate) {
    m3dConnPointC first;
    m3dConnPointC second;
    (void)mate.resolveConnectionPoints(first, second);
    return makeConnPointName(first) + ", " + makeConnPointName(second);
}

// The number of members directly below the assembly node.
int32_t memberCount(metaTreePtrT assembly) {
    int32_t count = 0;
    for (metaTreePtrT child = assembly != 0 ? metaApi::getFirstChild(assembly) : metaTreePtrT(0);
         child != 0; child = metaApi::getNext(child)) {
        count += metaApi::isNameNode(child) && metaApi::getTag(child) == mzComStringC("MEMBER");
    }
    return count;
}

// Why the reference does not resolve, "" when it does: no member at its path, or (when the
// member holds a part) no connection point of its name in that part.
mzComStringC unresolvedReason(const m3dMemberC& member, bool pointsRead, const m3dConnPointC& point,
                              int32_t members) {
    if (member.getNodeHandle() == 0) {
        return "selects no member (the assembly has " + mzComStringC::number(members) + ")";
    }
    if (pointsRead && point.getNodeHandle() == 0) {
        return mzComStringC("names no connection point of its member's part");
    }
    return mzComStringC();
}

// A mate whose references do not both resolve is not made: a level-25 warning per reference
// that does not, naming the mate, the reference and why, with the mate's place in the model.
// True when both resolve (a member without a part of its own counts as resolved: its points
// are not read here).
bool referencesResolve(const matesRunS& run, m3dMateC& mate) {
    m3dMemberC firstMember;
    m3dMemberC secondMember;
    (void)mate.findMembers(firstMember, secondMember);
    m3dConnPointC firstPoint;
    m3dConnPointC secondPoint;
    const bool pointsRead = mate.resolveConnectionPoints(firstPoint, secondPoint);
    mzComStringC firstText;
    mzComStringC secondText;
    (void)mate.getMateMembers().getReferenceTexts(firstText, secondText);
    const int32_t members = memberCount(run.assembly.getNodeHandle());
    const mzComStringC reasons[] = {
        unresolvedReason(firstMember, pointsRead, firstPoint, members),
        unresolvedReason(secondMember, pointsRead, secondPoint, members)};
    const mzComStringC texts[] = {firstText, secondText};
    bool resolved = true;
    for (size_t i = 0; i < 2; ++i) {
        if (reasons[i].isEmpty()) {
            continue;
        }
        resolved = false;
        warnMateNotMade(run, mate, "its reference '" + texts[i] + "' " + reasons[i]);
    }
    return resolved;
}

// A mate whose references resolve and whose own values can be made; else told (level 25).
bool mateCanBeMade(const matesRunS& run, m3dMateC& mate) {
    if (!referencesResolve(run, mate)) {
        return false;
    }
    const mzComStringC fault = mateReadingFault(mate, assemblyMillimetresPerUnit());
    if (!fault.isEmpty()) {
        warnMateNotMade(run, mate, fault);
        // Refused for what it holds: its values are told with it, not as read by nothing.
        nodeReads::markTold(mate.getNodeHandle());
        return false;
    }
    const mzComStringC note = mateDefaultValueNote(mate);
    if (!note.isEmpty()) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine",
                            note + "\n" + modelPlaceText(*run.reader, mate.getNodeHandle()));
    }
    return true;
}

// The place of the group's first swivel or tilt mate of a non-zero value.
mzComStringC swivelOrTiltPlace(const matesRunS& run, const pageMemC<m3dMateC>& group) {
    for (uint64_t i = 0; i < group.count(); ++i) {
        pageMemC<m3dMateC> single;
        single.append(group.at(i));
        if (hasNonZeroSwivelOrTilt(single)) {
            return modelPlaceText(*run.reader, group.at(i).getNodeHandle());
        }
    }
    return mzComStringC();
}

std::vector<tag_t> constraintTags(ComponentPositioner& positioner) {
    std::vector<tag_t> tags;
    for (Constraint* constraint : positioner.Constraints()) {
        tags.push_back(constraint->Tag());
    }
    return tags;
}

// The constraints the mate left in the positioner: those not there before it.
void recordMade(matesRunS& run, m3dMateC& mate, const movingS& moving,
                const std::vector<tag_t>& before) {
    madeMateS made;
    made.node = mate.getNodeHandle();
    for (Constraint* constraint : run.positioner->Constraints()) {
        if (std::find(before.begin(), before.end(), constraint->Tag()) == before.end()) {
            made.constraints.push_back(constraint);
        }
    }
    if (made.constraints.empty()) {
        return;
    }
    m3dMemberC fixedMember;
    m3dMemberC movingMember;
    (void)mate.findMembers(fixedMember, movingMember);
    (void)movingMember.getName(made.member);
    made.occurrence = moving.occurrence;
    std::copy(&moving.before[0][0], &moving.before[0][0] + 16, &made.before[0][0]);
    run.made.push_back(made);
}

mzComStringC mateAtLine(metaTreePtrT node) {
    return metaApi::getTag(node) + " (line " + mzComStringC::number(metaApi::getLocation(node)) +
           ")";
}

// "; the member's other mates are skipped with it: TRANSZ (line 9), ..." for the mates of the
// group that are no swivel or tilt of a value; "" when there are none.
mzComStringC otherMatesText(const pageMemC<m3dMateC>& group) {
    mzComStringC listed;
    for (uint64_t i = 0; i < group.count(); ++i) {
        pageMemC<m3dMateC> single;
        single.append(group.at(i));
        if (!hasNonZeroSwivelOrTilt(single)) {
            listed += (listed.isEmpty() ? "" : ", ") + mateAtLine(group.at(i).getNodeHandle());
        }
    }
    return listed.isEmpty() ? listed : "; the member's other mates are skipped with it: " + listed;
}

// Step 6.5: one mate under its own undo mark.
void buildMate(matesRunS& run, m3dMateC mate, const movingS& moving) {
    const std::vector<tag_t> before = constraintTags(*run.positioner);
    UF_UNDO_mark_id_t mark = 0;
    (void)UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &mark);
    const mzComStringC names = connectionPointNames(mate);
    try {
        constrainMate(run, mate, moving, mark, names);
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                            "Constraint creation failed: " + utf8ToString(error.Message()) + "\n" +
                                modelPlaceText(*run.reader, mate.getNodeHandle()));
        undoTo(mark);
    } catch (...) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                            "Some constraints failed by causing an unexpected exception.\n" +
                                modelPlaceText(*run.reader, mate.getNodeHandle()));
        undoTo(mark);
    }
    if (mark != 0) {
        (void)UF_UNDO_delete_mark(mark, nullptr);
    }
    recordMade(run, mate, moving, before);
}

// Step 6: the mates of one moving member.
void buildMateGroup(matesRunS& run, const pageMemC<m3dMateC>& group) {
    m3dMateC first = group.at(0);
    stringPairC fixedPath;
    stringPairC movingPath;
    (void)getMateMemberReferences(first, fixedPath, movingPath);
    movingS moving;
    moving.occurrence = resolvedOccurrence(run.assembly, movingPath);
    const tag_t fixed = resolvedOccurrence(run.assembly, fixedPath);
    Component* movingTop = topLevelComponent(run, moving.occurrence);
    Component* fixedTop = topLevelComponent(run, fixed);
    if (moving.occurrence != NULL_TAG) {
        (void)UF_ASSEM_ask_transform_of_occ(moving.occurrence, moving.before);
    }
    // The group is skipped whole: its member keeps the place its MAT gives, which the user
    // sees (level 25, a mate not made), with the swivel or tilt mate's place in the model.
    if (hasNonZeroSwivelOrTilt(group)) {
        for (uint64_t i = 0; i < group.count(); ++i) {
            m3dMateC mate = group.at(i);
            (void)mateCanBeMade(run, mate);
        }
        if (movingTop != nullptr && fixedTop != nullptr) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                                "Skipped an unsupported swivel/tilt constraint between " +
                                    NXStr2Str(movingTop->DisplayName()) + " and " +
                                    NXStr2Str(fixedTop->DisplayName()) + otherMatesText(group) +
                                    "\n" + swivelOrTiltPlace(run, group));
        }
        return;
    }
    for (uint64_t i = 0; i < group.count(); ++i) {
        m3dMateC mate = group.at(i);
        if (!isMateKind(mate)) {
            // A keyword no mate has (a misspelt TRANSZ): told as a node nothing reads.
            tellUnreadNode(mate.getNodeHandle(), modelPlaceText(*run.reader, mate.getNodeHandle()));
            continue;
        }
        if (mateCanBeMade(run, mate)) {
            buildMate(run, mate, moving);
        }
    }
}

bool mateHolds(const madeMateS& made) {
    return std::all_of(made.constraints.begin(), made.constraints.end(), [](Constraint* c) {
        return c->GetConstraintStatus() == Constraint::SolverStatusSolved;
    });
}

// NX's solve answers that the network is not solved: the mates whose constraints do not all
// hold, and the moving members among theirs that stayed where their MAT put them, told at the
// MATES line (level 25).
void warnUnsolved(const matesRunS& run) {
    mzComStringC failed;
    std::vector<mzComStringC> left;
    for (const madeMateS& made : run.made) {
        if (mateHolds(made)) {
            continue;
        }
        failed += (failed.isEmpty() ? "" : ", ") + mateAtLine(made.node);
        double after[4][4] = {};
        if (made.occurrence != NULL_TAG &&
            UF_ASSEM_ask_transform_of_occ(made.occurrence, after) == 0 &&
            isSameTransform(made.before, after) &&
            std::find(left.begin(), left.end(), made.member) == left.end()) {
            left.push_back(made.member);
        }
    }
    mzComStringC members;
    for (const mzComStringC& member : left) {
        members += (members.isEmpty() ? "'" : ", '") + member + "'";
    }
    const mzComStringC text =
        failed.isEmpty() ? mzComStringC("NX does not solve the mates; it names no mate that fails")
                         : "NX does not solve the mates: these cannot hold together with the "
                           "others of their members and are not made: " +
                               failed;
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                        text +
                            (members.isEmpty()
                                 ? mzComStringC()
                                 : "; the members left where their MAT puts them: " + members) +
                            "\n" + modelPlaceText(*run.reader, run.matesNode));
}

// Step 7.
void finish(matesRunS& run, NXOpen::Session::UndoMarkId mark) {
    NXOpen::Session* session = NXOpen::Session::GetSession();
    tracedCall("positioner->DeleteNonPersistentConstraints()", __LINE__,
               [&] { run.positioner->DeleteNonPersistentConstraints(); });
    NXOpen::Positioning::Network::SolveStatus solved =
        NXOpen::Positioning::Network::SolveStatusSolved;
    tracedCall("network->Solve()", __LINE__, [&] { solved = run.network->Solve(); });
    if (solved != NXOpen::Positioning::Network::SolveStatusSolved) {
        warnUnsolved(run);
    }
    tracedCall("network->ResetDisplay()", __LINE__, [&] { run.network->ResetDisplay(); });
    tracedCall("network->ApplyToModel()", __LINE__, [&] { run.network->ApplyToModel(); });
    tracedCall("positioner->ClearNetwork()", __LINE__, [&] { run.positioner->ClearNetwork(); });
    tracedCall("theSession->UpdateManager()->DoUpdate(updateUndo)", __LINE__,
               [&] { (void)session->UpdateManager()->DoUpdate(mark); });
    session->DeleteUndoMark(mark, NXOpen::NXString());
    tracedCall("positioner->EndAssemblyConstraints()", __LINE__,
               [&] { run.positioner->EndAssemblyConstraints(); });
}

// Step 8.
void saveSubAssemblies(const matesRunS& run) {
    for (NXOpen::BasePart* part : run.saveList) {
        if (part->IsModified() && !part->IsReadOnly()) {
            std::unique_ptr<NXOpen::PartSaveStatus> status(part->Save(false, false));
        }
    }
}

void executeMatesBody(const metaReaderC& reader, metaTreePtrT node) {
    matesRunS run;
    run.reader = &reader;
    if (node != 0) {
        run.matesNode = metaApi::getParent(node);
        m3dMatesC mates(run.matesNode, 0);
        run.assembly = mUGAsmC(mates.getAssembly());
        mates.groupBySecondMember(run.groups);
    }
    NXOpen::Session* session = NXOpen::Session::GetSession();
    const NXOpen::Session::UndoMarkId mark =
        session->SetUndoMark(NXOpen::Session::MarkVisibilityVisible, "Create Constraints");
    run.workPart = session->Parts()->BaseWork();
    if (run.workPart == nullptr) {
        session->DeleteUndoMark(mark, NXOpen::NXString());
        throw makeErrorLocationText(mzComStringC("MATES: NX has no work part to constrain"),
                                    __FILE__, __LINE__);
    }
    run.positioner = run.workPart->ComponentAssembly()->Positioner();
    run.positioner->ClearNetwork();
    tracedCall("positioner->BeginAssemblyConstraints()", __LINE__,
               [&] { run.positioner->BeginAssemblyConstraints(); });
    run.network = run.positioner->EstablishNetwork();
    run.network->SetMoveObjectsState(true);
    fixTopLevelComponents(run);
    for (uint64_t i = 0; i < run.groups.count(); ++i) {
        buildMateGroup(run, run.groups.at(i));
    }
    finish(run, mark);
    saveSubAssemblies(run);
}

} // namespace

void meta3dComMatesC::execute(metaReaderC& reader, metaTreePtrT node, void*) {
    UG_PUBLIC_FUNCTION("execute(reader,node,data)", executeMatesBody(reader, node));
}
