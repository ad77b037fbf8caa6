// The placed model's negative parts (PART documents whose "MTYP" is "NEG"), the offset by which
// the strategies shift the placed component along its connection direction, and the two yes/no
// questions put to the user through the catalogue's choice dialog.

#include "placement/cadPlacementManager2C.h"

#include "placement/internal/placeCommand.h"

#include "proxies/matrixValue.h"

#include "model/m3d/m3dBoundingBoxC.h"
#include "model/m3d/m3dMemberC.h"
#include "model/m3d/m3dMembersC.h"
#include "model/meta/metaObjPoint3dC.h"
#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComVariantArrayC.h"
#include "runtime/com/mzIDispatchC.h"
#include "runtime/com/traceFrameC.h"

#include "link/scriptModules.h"

namespace KivoCadXchg {

using internal::placeCommandC;

namespace {

// Walks the placed model for negative parts, derives from them how far the placed component is
// shifted along its connection direction, and puts two yes/no questions to the user. The walks
// recurse through assembly members and test every other node as a part; one stops at the first
// hit, the other collects all hits. The offset calculation uses the first walk to decide whether
// there is anything to do and the second to get the parts, then compares their extents with the
// connection point taken from the placement's parameters. Fetching the document and asking the
// questions both need a held root.
bool hasTag(const m3dDocumentC& document, const char* tag) {
    return metaObjectC(document.getNodeHandle(), 0).hasTag(mzComStringC(tag)) != 0;
}

// Decides whether a walk descends: only "ASSEMBLY" nodes are searched for members, and a node with
// any other tag is treated as a leaf.
bool isAssemblyNode(const m3dDocumentC& document) {
    return hasTag(document, "ASSEMBLY");
}

// Views the node as a part without looking at its tag, which is why IsNegativeObjectPlacement
// tests for "PART" first.
bool isNegativePart(const m3dDocumentC& document) {
    m3dPartC part(document.getNodeHandle(), 0);
    return part.isNegative();
}

// The value of the placement's parameter name; the empty value when it cannot be read.
mzComVariantC parameterValue(const cadPlacementC& placement, const char* name) {
    cadPlacementParameterC parameter;
    mzComVariantC value;
    if (placement.GetParameter(mzComStringC(name), &parameter) != 0 ||
        parameter.GetValue(&value) != 0) {
        return mzComVariantC();
    }
    return resolveDefaultValue(value);
}

double dot(const vec3d& a, const vec3d& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Drops the fourth column. Rows 0 to 2 are the axes and row 3 is the origin, in keeping with the
// row-vector convention of transformed.
vec3d row(const mat4x4d& matrix, int32_t r) {
    return {matrix.m[r][0], matrix.m[r][1], matrix.m[r][2]};
}

// The row vector (x, y, z, 1) times transform (translation in row 3).
vec3d transformed(const vec3d& point, const mat4x4d& transform) {
    vec3d out;
    // The pointers let the loop write x, y and z by column index. With identity axes and row 3 =
    // (10, 0, 0), the point (1, 2, 3) becomes (11, 2, 3).
    double* axes[3] = {&out.x, &out.y, &out.z};
    for (int32_t c = 0; c < 3; ++c) {
        *axes[c] = point.x * transform.m[0][c] + point.y * transform.m[1][c] +
                   point.z * transform.m[2][c] + transform.m[3][c];
    }
    return out;
}

// The connection direction: row 0, 1 or 2 of the frame for "X", "Y", "Z" (exact), else zero.
vec3d connectionDirection(const mat4x4d& frame, const mzComStringC& name) {
    // The sign is not part of the name; it comes from "DirectionNegative". A name such as "x" or
    // "-X" matches nothing, and the zero vector then makes every projection, and so the offset, 0.
    static constexpr const char* kAxes[] = {"X", "Y", "Z"};
    for (int32_t r = 0; r < 3; ++r) {
        if (name == mzComStringC(kAxes[r])) {
            return row(frame, r);
        }
    }
    return vec3d();
}

// The larger extent of the part's two box corners along direction, in the assembly's
// coordinates (the part's member matrix applied).
double extentAlong(m3dPartC& part, const vec3d& direction) {
    // The matrix belongs to the member holding the part, which is reached as the parent of the
    // part's node.
    m3dMemberC member(metaObjectC(part.getNodeHandle(), 0).parent(), 0);
    const mat4x4d transform = member.getMatrixNode().getMatrix();
    vec3d first;
    vec3d second;
    part.getBoundingBox().getPoints().getTwoPoints(&first, &second);
    // The result is a position along the direction, not a length: transformed corners at z = 2 and
    // z = 7 with direction (0, 0, 1) give 7, not 5. It is negative when both corners lie behind
    // the origin.
    const double a = dot(transformed(first, transform), direction);
    const double b = dot(transformed(second, transform), direction);
    return a > b ? a : b;
}

// Index 0 of the texts and icons belongs to "Yes" and index 1 to "No", the order in which
// askChoice sends the options.
struct choiceQuestionS {
    const char* sidePanelText;
    const char* optionTexts[2];
    const char* optionIcons[2];
};

// The questions' texts are translated in the static domain.
using KivoCadComm::staticResourceLiteral;

// The texts are stored untranslated and looked up in askChoice each time the question is put.
constexpr choiceQuestionS kFillPattern = {
    staticResourceLiteral("Möchten Sie das Muster mit Instanzen füllen?"),
    {staticResourceLiteral("Das Muster mit Instanzen füllen"),
     staticResourceLiteral("Instanzen nur an gewählten Positionen erstellen")},
    {":cadassist_place/fill_pattern_24x24.png", ":cadassist_place/fill_selected_24x24.png"}};

constexpr choiceQuestionS kDrillHoles = {
    staticResourceLiteral("Möchten Sie in der Baugruppe Bohrlöcher erzeugen?"),
    {staticResourceLiteral("Bohrungen erzeugen"),
     staticResourceLiteral("Bohrungen nicht erzeugen")},
    {":dlgchoice/choice.png", ":dlgchoice/choice.png"}};

mzComVariantArrayC textArray(const mzComStringC& first, const mzComStringC& second) {
    mzComVariantArrayC array;
    (void)array.append(mzComVariantC(first));
    (void)array.append(mzComVariantC(second));
    return array;
}

// Runs "DisplayChoiceDialog2" with question; the answer: 1 "Yes", 0 "No", -1 otherwise (also
// "Abort" and a dialog that was not shown).
int32_t askChoice(const ProxyPtrT<KivoCadProxies::cadScriptingRootC>& root,
                  const choiceQuestionS& question) {
    placeCommandC command(root, "DisplayChoiceDialog2");
    command
        .set("Title", mzComVariantC(KivoCadComm::translateStaticResourceText("Bauteil platzieren")))
        .set("SidePanelText",
             mzComVariantC(KivoCadComm::translateStaticResourceText(question.sidePanelText)))
        .set("NoOKCancel", mzComVariantC(int32_t{0}))
        .set("AllowPersistence", mzComVariantC(int32_t{0}))
        .set("Persistence", mzComVariantC(int32_t{0}))
        .set("Options", mzComVariantC(textArray(mzComStringC("Yes"), mzComStringC("No"))))
        .set("OptionTexts", mzComVariantC(textArray(
                                KivoCadComm::translateStaticResourceText(question.optionTexts[0]),
                                KivoCadComm::translateStaticResourceText(question.optionTexts[1]))))
        .set("OptionIcons", mzComVariantC(textArray(mzComStringC(question.optionIcons[0]),
                                                    mzComStringC(question.optionIcons[1]))));
    // Here 0 means that the dialog was not shown, the reverse of the status methods in this class,
    // where 0 is success.
    if (command.execute() == 0) {
        return -1;
    }
    // The untranslated option keys are compared, not the displayed texts, so the answer does not
    // depend on the language.
    const mzComStringC option = command.textResult("Option");
    if (option == mzComStringC("Yes")) {
        return 1;
    }
    if (option == mzComStringC("No")) {
        return 0;
    }
    return -1;
}

} // namespace

// The result is cleared before the walk because an assembly without members never writes it.
uint32_t cadPlacementManager2C::HasModelNegativeParts(bool* result) {
    MZ_TRACE_FRAME("HasModelNegativeParts(pResult)");
    *result = false;
    return InternalHasModelNegativeParts(GetM3dDocument(), result);
}

uint32_t cadPlacementManager2C::InternalHasModelNegativeParts(const m3dDocumentC& document,
                                                              bool* result) {
    if (!isAssemblyNode(document)) {
        *result = isNegativePart(document);
        return 0;
    }
    const m3dMembersC members = document.getMembers();
    // The count is read again after each member, as the walk always did.
    for (int32_t i = 0; i < members.getMemberCount(); ++i) {
        // All levels of the recursion share one result, and a failure at any depth is passed
        // straight up as 1.
        if (InternalHasModelNegativeParts(members.getMember(i).getDocument(), result) != 0) {
            return 1;
        }
        // Has to follow each member, since the next leaf would overwrite the flag: for a negative
        // part followed by a plain one, going on would turn true back into false.
        if (*result) {
            return 0;
        }
    }
    return 0;
}

// Entries are appended and the list is not cleared, so a list that already holds parts keeps them.
uint32_t cadPlacementManager2C::GetModelNegativeParts(pageMemC<m3dPartC>* results) {
    return InternalGetModelNegativeParts(GetM3dDocument(), results);
}

uint32_t cadPlacementManager2C::InternalGetModelNegativeParts(const m3dDocumentC& document,
                                                              pageMemC<m3dPartC>* results) {
    if (!isAssemblyNode(document)) {
        if (isNegativePart(document)) {
            results->append() = m3dPartC(document.getNodeHandle(), 0);
        }
        return 0;
    }
    const m3dMembersC members = document.getMembers();
    for (int32_t i = 0; i < members.getMemberCount(); ++i) {
        // A failure ends the walk at once, and the parts found up to then remain in the list.
        if (InternalGetModelNegativeParts(members.getMember(i).getDocument(), results) != 0) {
            return 1;
        }
    }
    return 0;
}

bool cadPlacementManager2C::IsNegativeObjectPlacement() {
    MZ_TRACE_FRAME("IsNegativeObjectPlacement()");
    const m3dDocumentC document = GetM3dDocument();
    // An assembly answers false even when it contains negative parts; HasModelNegativeParts is the
    // question that looks inside.
    return hasTag(document, "PART") && isNegativePart(document);
}

uint32_t cadPlacementManager2C::CalculatePartConnectionPlacementOffset(
    const cadPlacementC& placement, double targetUnitFactor, double* result) {
    MZ_TRACE_FRAME("CalculatePartConnectionPlacementOffset(placement, targetUnitFactor, "
                   "pOutResult)");
    *result = 0.0;
    bool hasNegatives = false;
    if (HasModelNegativeParts(&hasNegatives) != 0) {
        return 1;
    }
    // No negative parts is a valid outcome, offset 0 with status 0, to be told apart from the
    // failures that return 1.
    if (!hasNegatives) {
        return 0;
    }
    pageMemC<m3dPartC> negatives;
    // A second walk is needed because the first stops at its first hit and keeps no parts.
    if (InternalGetModelNegativeParts(GetM3dDocument(), &negatives) != 0) {
        return 1;
    }
    // Without a readable unit base there is no defined offset: none rather than garbage.
    double unitBase = 1.0;
    if (parameterValue(placement, "UnitBase").toDouble(&unitBase) != 0) {
        return 1;
    }
    // Unlike "UnitBase", the three parameters read from here on do not fail the call: their
    // statuses are dropped, and the variables start as the identity, an empty name and 0.
    mat4x4d frame = mat4x4d::identity();
    (void)KivoCadProxies::matrixValueType::fromVariant(
        parameterValue(placement, "ConnectionPointPositionInWorld"), &frame);
    mzComStringC directionName;
    (void)parameterValue(placement, "DirectionName").toString(&directionName);
    int32_t directionNegative = 0;
    (void)parameterValue(placement, "DirectionNegative").toInt(&directionNegative);

    const vec3d direction = connectionDirection(frame, directionName);
    // The connection point's position along the direction: an origin of (0, 0, 12) with direction
    // (0, 0, 1) gives 12.
    const double t0 = dot(row(frame, 3), direction);
    double nearest = 0.0;  // N: the largest extent above 0
    double previous = 0.0; // O: what N held before its last rise
    for (uint64_t i = 0; i < negatives.count(); ++i) {
        const double extent = extentAlong(negatives.at(i), direction);
        // Extents 5, 9, 7 leave nearest at 9 and previous at 5. The order matters: 9, 5, 7 rises
        // only once and leaves previous at 0. Equal extents cause no rise.
        if (extent > nearest) {
            previous = nearest;
            nearest = extent;
        }
    }
    // After a single rise, as with one negative part in front of the origin, nearest becomes its
    // own threshold. Without any extent above 0 both stay 0.
    if (previous == 0.0) {
        previous = nearest;
    }
    // With previous 5 and nearest 9, a t0 of 12 gives 3, a t0 of 7 gives -2, and a t0 of 4 stays 4
    // because it does not exceed the threshold.
    double offset = t0 > previous ? t0 - nearest : t0;
    // The sign is turned only after the comparison, which works on the unsigned direction, and the
    // scale comes last: an offset of 3 with unitBase 10 and targetUnitFactor 5 gives 6, or -6 when
    // the flag is set.
    if (directionNegative != 0) {
        offset = -offset;
    }
    *result = unitBase / targetUnitFactor * offset;
    return 0;
}

// The answer is set to -1 before asking, so an exception from askChoice leaves the caller with the
// cancelled value.
bool cadPlacementManager2C::AskFillPatternWithInstances(int32_t* answer) {
    *answer = -1;
    *answer = askChoice(m_root, kFillPattern);
    return *answer == -1;
}

// The return value only tells whether the question was cancelled: "No" returns false just as "Yes"
// does, so callers must read the answer to tell 0 from 1.
bool cadPlacementManager2C::AskCreateDrillHoles(int32_t* answer) {
    *answer = -1;
    *answer = askChoice(m_root, kDrillHoles);
    return *answer == -1;
}

} // namespace KivoCadXchg
