// The feature library's insertion: the check-out file read into the definition part's path and
// the variant's variables, and the insertion of the definition's UDF into the work part with its
// clean-up on every way out.
#include "geomcore/featurelib/featLib.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugtools.h"
#include "vormlib/uiLockScopeC.h"

#include "link/creationHooks.h"
#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/scriptModules.h"

#include "model/doc/pShellHeaderC.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_assem.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_obj.h"
#include "uf_part.h"
#include "uf_ui.h"
#include "uf_undo.h"

#include <cstring>
#include <string>

namespace {

/// The engine the feature library's creation warnings name.
constexpr const char* kWarningSource = "Geometry engine";
/// The reason a failed open gives when NX answered with no part and no message.
constexpr const char* kNoPartOpenedText = "NX opened no part";
/// The bytes of one right-hand side row: NX's longest expression text and its terminator.
constexpr int32_t kRhsRowBytes = UF_MAX_EXP_LENGTH + 1;

// The NX calls of the insertion as its trace and failure lines name them, in the order the
// insertion makes them: the trace shows NX's constants as their numbers, the report as written.
struct callTextS {
    const char* m_trace;
    const char* m_report;
};
constexpr callTextS kSetUndoMarkCall{
    "UF_UNDO_set_mark( UF_UNDO_visible, ( char* )Str2NXStr( label ).GetUTF8Text(), &mark_id )",
    "UF_UNDO_set_mark( UF_UNDO_visible, ( char* )Str2NXStr( label ).GetUTF8Text(), &mark_id )"};
constexpr callTextS kCycleFeaturesCall{"UF_OBJ_cycle_objs_in_part( part, 205, &feat )",
                                       "UF_OBJ_cycle_objs_in_part( part, UF_feature_type, &feat )"};
constexpr callTextS kFeatureTypeCall{"UF_MODL_ask_feat_type( feat, &this_type )",
                                     "UF_MODL_ask_feat_type( feat, &this_type )"};
constexpr callTextS kToDefinitionCall{"UF_ASSEM_set_work_part_quietly( partTag, &prevWorkPartTag)",
                                      "UF_ASSEM_set_work_part_quietly( partTag, &prevWorkPartTag)"};
constexpr callTextS kDefinitionCall{
    "UF_MODL_ask_udf_definition( feature, &parents.getArray(), &parentPrompts.getArray(), "
    "&numParents, &(expressions.getArray()), &expressionPrompt.getArray(), &numExpression )",
    "UF_MODL_ask_udf_definition( feature, &parents.getArray(), &parentPrompts.getArray(), "
    "&numParents, &(expressions.getArray()), &expressionPrompt.getArray(), &numExpression )"};
constexpr callTextS kFromDefinitionCall{
    "UF_ASSEM_set_work_part_quietly( prevWorkPartTag, &partTag )",
    "UF_ASSEM_set_work_part_quietly( prevWorkPartTag, &partTag )"};
constexpr callTextS kParentTypeCall{
    "UF_OBJ_ask_type_and_subtype( parents.getArray()[i], &type, &subtype )",
    "UF_OBJ_ask_type_and_subtype( parents.getArray()[i], &type, &subtype )"};
constexpr callTextS kExpressionTextCall{
    "UF_MODL_ask_exp_tag_string( expressions.getArray()[i], &string.getArray() )",
    "UF_MODL_ask_exp_tag_string( expressions.getArray()[i], &string.getArray() )"};
constexpr callTextS kDissectCall{
    "UF_MODL_dissect_exp_string( string.getArray(), &lhs.getArray(), &rhs.getArray(), &exp )",
    "UF_MODL_dissect_exp_string( string.getArray(), &lhs.getArray(), &rhs.getArray(), &exp )"};
constexpr callTextS kRegisterRpoCall{"UF_MODL_register_rpo_routine( UF_MODL_udf_rpo_menu )",
                                     "UF_MODL_register_rpo_routine( UF_MODL_udf_rpo_menu )"};
constexpr callTextS kCreateUdfCall{
    "UF_MODL_create_instantiated_udf( feature, udf_cgm, parents.getArray(), "
    "newParents.getArray(), numParents, expressions.getArray(), expRhs.getArray(), "
    "numExpression, &newUdfFeature )",
    "UF_MODL_create_instantiated_udf( feature, udf_cgm, parents.getArray(), "
    "newParents.getArray(), numParents, expressions.getArray(), expRhs.getArray(), "
    "numExpression, &newUdfFeature )"};
constexpr callTextS kUnregisterRpoCall{"UF_MODL_unregister_rpo_routine()",
                                       "UF_MODL_unregister_rpo_routine()"};
constexpr callTextS kClosePartCall{"UF_PART_close( partTag, 0, 1 )",
                                   "UF_PART_close( partTag, 0, 1 )"};

void showStatus(const char* text) {
    (void)UF_UI_set_status(Str2NXStr(zTR(text)).GetUTF8Text());
}

// What one insertion holds and what its clean-up undoes, in the order it undoes it: the work
// part switched to the definition part, the undo mark, the opened definition part and the
// arrays. The destructor runs on every exit, exceptions included.
struct insertionC {
    int32_t markId = 0;
    tag_t definitionPart = NULL_TAG;
    tag_t previousWorkPart = NULL_TAG;
    bool switched = false;
    bool inserted = false;

    ArrayHelper1D<tag_t> parents;
    ArrayHelper2D<char> parentPrompts;
    ArrayHelper1D<tag_t> expressions;
    ArrayHelper2D<char> expressionPrompts;
    ArrayHelper2D<char> expRhs;
    ArrayHelper1D<tag_t> newParents;

    insertionC() = default;
    insertionC(const insertionC&) = delete;
    insertionC& operator=(const insertionC&) = delete;
    ~insertionC() { cleanUp(); }

    void restoreWorkPart() {
        if (!switched) {
            return;
        }
        tag_t ignored = NULL_TAG;
        (void)UF_CALL_CARE_TEXTS(kFromDefinitionCall.m_trace, kFromDefinitionCall.m_report,
                                 UF_ASSEM_set_work_part_quietly(previousWorkPart, &ignored));
        switched = false;
    }

    // NX's status codes are reported by the checked calls and otherwise let be: the clean-up
    // runs on error paths and must finish.
    void cleanUp() noexcept {
        restoreWorkPart();
        if (!inserted && markId != 0) {
            const mzComStringC name = zTR("UDF einfügen");
            const NXOpen::NXString text = Str2NXStr(name);
            (void)UF_UNDO_undo_to_mark(markId, text.GetUTF8Text());
            (void)UF_UNDO_delete_mark(markId, text.GetUTF8Text());
            markId = 0;
        }
        if (definitionPart != NULL_TAG) {
            (void)UF_CALL_CARE_TEXTS(kClosePartCall.m_trace, kClosePartCall.m_report,
                                     UF_PART_close(definitionPart, 0, 1));
            definitionPart = NULL_TAG;
        }
    }
};

// The expression's right-hand side text as the row receives it: false (with the level-25
// warning) when it does not fit into a row.
bool fitsIntoRow(const std::string& value, const char* lhs) {
    if (value.size() < static_cast<size_t>(kRhsRowBytes)) {
        return true;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kWarningSource,
                        mzComStringC("Expression value too long: '") + utf8ToString(lhs) + "' (" +
                            mzComStringC(std::to_string(value.size()).c_str()) +
                            " characters, at most " +
                            mzComStringC(std::to_string(UF_MAX_EXP_LENGTH).c_str()) + ")");
    return false;
}

void copyIntoRow(char* row, const std::string& value) {
    std::memcpy(row, value.c_str(), value.size() + 1);
}

} // namespace

featLib::featLib(const mzComPathC& path) {
    MZ_LOG_TRACE("featLib ctor");
    metaObjectC loaded = metaObjectC::loadFromFile(path.toString(), 1, 0);
    if (loaded.hasNode() == 0) {
        MZ_LOG_ERROR(mzComStringC("featLib: the check-out file cannot be read: ") +
                     path.toString());
        return;
    }
    pShellHeaderC header(loaded.getNodeHandle(), 0);
    pShellDocCheckoutC document(header.getDocument());
    // The catalogue's answer changes nothing here: without set-up the options are read as the
    // file gives them.
    (void)KivoCadXchg::setupMetaCreationOptions(document.getNodeHandle());
    mDocumentCreationOptionsC options = readCreationOptions(document);
    const mzComStringC pool = KivoCadSystem::resolveEnvironment(
        options.getSettings().getSetting(mzComStringC("poolPath"), 0).getValue());
    const mzComPathC joined = mzComPathC(pool).appended(document.getCadIdent());
    // A part file that does not exist has no canonical form; its joined path still names it in
    // the warning of the failed open.
    partFile = joined.canonical().toString();
    if (partFile.isEmpty()) {
        partFile = joined.toString();
    }
    curVarSet.bindNode(document.getCurVarSet().cloneNode(0), 1);
}

mzComStringC featLib::cgmPathOf(const mzComStringC& partPath) {
    const mzComStringC extension(".prt");
    if (partPath.endsWith(extension, 0)) {
        return partPath.left(partPath.length() - extension.length()) + ".cgm";
    }
    return partPath + ".cgm";
}

int32_t featLib::setUndoMark(const mzComStringC& label) {
    return UG_PUBLIC_FUNCTION("setUndoMark( label )", [&]() -> int32_t {
        UF_UNDO_mark_id_t mark_id = 0;
        (void)UF_CALL_CARE_TEXTS(
            kSetUndoMarkCall.m_trace, kSetUndoMarkCall.m_report,
            UF_UNDO_set_mark(UF_UNDO_visible, Str2NXStr(label).GetUTF8Text(), &mark_id));
        return mark_id;
    }());
}

tag_t featLib::askNextFeatureOfType(tag_t part, const mzComStringC& type, tag_t feat) {
    return UG_PUBLIC_FUNCTION("askNextFeatureOfType( part, type, feat )", [&]() -> tag_t {
        const NXOpen::NXString wanted = Str2NXStr(type);
        for (;;) {
            if (UF_CALL_CARE_TEXTS(kCycleFeaturesCall.m_trace, kCycleFeaturesCall.m_report,
                                   UF_OBJ_cycle_objs_in_part(part, UF_feature_type, &feat)) != 0 ||
                feat == NULL_TAG) {
                return NULL_TAG;
            }
            if (UF_OBJ_ask_status(feat) != UF_OBJ_ALIVE) {
                continue;
            }
            ArrayHelper1D<char> this_type;
            if (UF_CALL_CARE_TEXTS(kFeatureTypeCall.m_trace, kFeatureTypeCall.m_report,
                                   UF_MODL_ask_feat_type(feat, &this_type.getArray())) == 0 &&
                this_type.getArray() != nullptr &&
                std::strcmp(this_type.getArray(), wanted.GetUTF8Text()) == 0) {
                return feat;
            }
        }
    }());
}

namespace {

// Step 4: the definition part opened through the session's part collection; false (with the
// creation warning) when NX refuses it.
bool openDefinition(insertionC& insertion, const mzComStringC& partFile) {
    try {
        NXOpen::PartLoadStatus* status = nullptr;
        NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->OpenBase(Str2NXStr(partFile), &status);
        delete status;
        insertion.definitionPart = part != nullptr ? part->Tag() : NULL_TAG;
    } catch (const NXOpen::NXException& error) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kWarningSource,
                            mzComStringC("Unable to open part file '") + partFile +
                                "': " + utf8ToString(error.Message()));
        return false;
    }
    if (insertion.definitionPart == NULL_TAG) {
        // NX answered without an exception but with no part: said as a failed open is.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, kWarningSource,
                            mzComStringC("Unable to open part file '") + partFile +
                                "': " + kNoPartOpenedText);
        return false;
    }
    return true;
}

// Step 7: the parents and expressions of the definition with their prompts.
void readDefinition(insertionC& insertion, tag_t feature, int& numParents, int& numExpression) {
    (void)UF_CALL_CARE_TEXTS(
        kDefinitionCall.m_trace, kDefinitionCall.m_report,
        UF_MODL_ask_udf_definition(feature, &insertion.parents.getArray(),
                                   &insertion.parentPrompts.getArray(), &numParents,
                                   &(insertion.expressions.getArray()),
                                   &insertion.expressionPrompts.getArray(), &numExpression));
    insertion.parentPrompts.setCount(numParents);
    insertion.expressionPrompts.setCount(numExpression);
}

// Step 10.2: a section of curves or edges the user picks; the choice of the section dialog
// stays for the next section parent (a dismissed dialog keeps it).
tag_t pickSection(const mzComStringC& prompt, int& choice) {
    (void)featLib::pickOneOfTwoChoices("Section from", "Curves", "Edges", &choice);
    ArrayHelper1D<tag_t> picked;
    if (choice == 1) {
        const int32_t count = featLib::selectCurves(prompt, &picked.getArray());
        return featLib::createDumbCurveSection(count, picked.getArray());
    }
    const int32_t count = featLib::selectEdges(prompt, &picked.getArray());
    return featLib::createDumbEdgeSection(count, picked.getArray());
}

// Step 10: a new object for every parent, in order; false when a selection gave none.
bool chooseParents(insertionC& insertion, int numParents) {
    int choice = 2;
    for (int i = 0; i < numParents; ++i) {
        int type = 0;
        int subtype = 0;
        (void)UF_CALL_CARE_TEXTS(
            kParentTypeCall.m_trace, kParentTypeCall.m_report,
            UF_OBJ_ask_type_and_subtype(insertion.parents.getArray()[i], &type, &subtype));
        const mzComStringC prompt = utf8ToString(insertion.parentPrompts.getArray()[i]);
        const tag_t chosen =
            type == UF_section_type ? pickSection(prompt, choice) : featLib::selectAnything(prompt);
        insertion.newParents.getArray()[i] = chosen;
        if (chosen == NULL_TAG) {
            showStatus(kSelectionCancelledText);
            return false;
        }
    }
    return true;
}

// Step 11 for expression i: row i of expRhs gets the variant's value, or the user's answer
// to a prompt with the definition's right-hand side as default when the variant leaves it
// open. False when the prompt is declined or a value does not fit.
bool fillRightHandSide(insertionC& insertion, pShellCurVarSetC& variables, int i) {
    ArrayHelper1D<char> string;
    ArrayHelper1D<char> lhs;
    ArrayHelper1D<char> rhs;
    tag_t exp = NULL_TAG;
    (void)UF_CALL_CARE_TEXTS(
        kExpressionTextCall.m_trace, kExpressionTextCall.m_report,
        UF_MODL_ask_exp_tag_string(insertion.expressions.getArray()[i], &string.getArray()));
    (void)UF_CALL_CARE_TEXTS(
        kDissectCall.m_trace, kDissectCall.m_report,
        UF_MODL_dissect_exp_string(string.getArray(), &lhs.getArray(), &rhs.getArray(), &exp));
    const char* name = lhs.getArray() != nullptr ? lhs.getArray() : "";
    char* row = insertion.expRhs.getArray()[i];
    pShellVarValueC variable = variables.getVar(utf8ToString(name));
    const std::string value = variable.getValue().toUtf8();
    if (!value.empty()) {
        if (!fitsIntoRow(value, name)) {
            return false;
        }
        copyIntoRow(row, value);
        return true;
    }
    const std::string definition = rhs.getArray() != nullptr ? rhs.getArray() : "";
    if (!fitsIntoRow(definition, name)) {
        return false;
    }
    copyIntoRow(row, definition);
    return featLib::promptForText(insertion.expressionPrompts.getArray()[i], row);
}

// Steps 12 to 16: the UDF made in the work part under the UI lock (taken here unless the caller
// holds it); true when made.
bool createInstance(insertionC& insertion, tag_t feature, const mzComStringC& cgm, int numParents,
                    int numExpression) {
    const uiLockScopeC lock;
    if (!lock.held()) {
        return false;
    }
    (void)UF_CALL_CARE_TEXTS(kRegisterRpoCall.m_trace, kRegisterRpoCall.m_report,
                             UF_MODL_register_rpo_routine(UF_MODL_udf_rpo_menu));
    tag_t newUdfFeature = NULL_TAG;
    const NXOpen::NXString udf_cgm = Str2NXStr(cgm);
    const int code = UF_CALL_TEXTS(kCreateUdfCall.m_trace, kCreateUdfCall.m_report,
                                   UF_MODL_create_instantiated_udf(
                                       feature, udf_cgm.GetUTF8Text(), insertion.parents.getArray(),
                                       insertion.newParents.getArray(), numParents,
                                       insertion.expressions.getArray(),
                                       insertion.expRhs.getArray(), numExpression, &newUdfFeature));
    if (code != 0) {
        showStatus(kInvalidWorkPartText);
    }
    (void)UF_CALL_CARE_TEXTS(kUnregisterRpoCall.m_trace, kUnregisterRpoCall.m_report,
                             UF_MODL_unregister_rpo_routine());
    return code == 0;
}

} // namespace

int32_t featLib::startFeatLib() {
    return UG_PUBLIC_FUNCTION("startFeatLib()", [&]() -> int32_t {
        if (UF_ASSEM_ask_work_part() == NULL_TAG) {
            return 2;
        }
        insertionC insertion;
        insertion.markId = setUndoMark(KivoCadComm::translateStaticResourceText("UDF einfügen"));
        const mzComStringC udf_cgm = cgmPathOf(partFile);
        if (!openDefinition(insertion, partFile)) {
            return 2; // told by the warning; nothing was attempted in the work part
        }
        insertion.switched =
            UF_CALL_CARE_TEXTS(kToDefinitionCall.m_trace, kToDefinitionCall.m_report,
                               UF_ASSEM_set_work_part_quietly(insertion.definitionPart,
                                                              &insertion.previousWorkPart)) == 0;
        const tag_t feature =
            askNextFeatureOfType(insertion.definitionPart, mzComStringC("UDF_DEF"), NULL_TAG);
        if (feature == NULL_TAG) {
            return 2;
        }
        int numParents = 0;
        int numExpression = 0;
        readDefinition(insertion, feature, numParents, numExpression);
        // NX's memory is asked directly; a refusal ends the insertion with its code logged.
        const int32_t rowsCode = insertion.expRhs.alloc(numExpression, kRhsRowBytes);
        const int32_t refused = rowsCode != 0 ? rowsCode : insertion.newParents.alloc(numParents);
        if (refused != 0) {
            MZ_LOG_ERROR(mzComStringC("startFeatLib: NX refused the memory of the definition (") +
                         mzComStringC::number(refused) + ")");
            return 0;
        }
        insertion.restoreWorkPart();
        if (!chooseParents(insertion, numParents)) {
            return 0;
        }
        for (int i = 0; i < numExpression; ++i) {
            if (!fillRightHandSide(insertion, curVarSet, i)) {
                return 0;
            }
        }
        insertion.inserted = createInstance(insertion, feature, udf_cgm, numParents, numExpression);
        return insertion.inserted ? 1 : 0;
    }());
}
