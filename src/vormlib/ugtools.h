// The general tools of the NX utility library: the checked NX C call (UF_CALL, UF_CALL_CARE, the
// Teamcenter form UFMGR_CALL) with its failure reports, the form every public function of the
// library opens its trace frame with, NX names and identifiers, and placement matrices.
#pragma once

#include "buildercommon/errorC.h"

#include "model/m3d/m3dConnPointC.h"
#include "model/meta/geometryValues.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzLogChannel.h"
#include "runtime/com/mzTraceToggle.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/NXString.h"
#include "uf_defs.h"

#include <cstdint>
#include <type_traits>

/// This header's path as the compiler gives it, the location of the Teamcenter form's "flush"
/// line.
inline constexpr const char* kUgtoolsHeaderFile = __FILE__;

// ---- failure reports (ugtools.cpp) --------------------------------------------------------------

/// Code 0: 0, nothing else. Otherwise, when the error level is wanted, writes at 40000 under the
/// caller's file, signature and line: callText + ";" + "*** ERROR code <code> at line <line> in
/// <file>:\n+++ " + ";" + NX's fail message. With echo set (whatever the threshold) the same
/// head, the message, "\n", callText and ";\n" go, as five pieces in that order, to NX's system
/// log and, when NX opens its listing window (UF_UI_open_listing_window answers 0), to the
/// listing window. Answers the code unchanged; never throws.
int32_t reportUfError(const char* sourceFile, const char* signature, int32_t line,
                      const char* callText, int32_t code, int32_t echo);

/// The failure step of both checked forms. Code 0: 0. Otherwise reportUfError with echo = care
/// and, with care set and the error level wanted, "*** flush because of error state *** ->" +
/// callText at 40000 under the caller's location. Answers the code; never throws.
int32_t reportUFError(int32_t code, const char* sourceFile, const char* signature, int32_t line,
                      const char* callText, int32_t care);

/// Code 0: 0, nothing else. Otherwise the failure of a call whose result the build drops and
/// goes on without, losing what the model asked for: a creation loss (level 75, marked as a
/// loss) from "Geometry engine", lost + ": NX refused it (" + NX's fail message + ")", under
/// the caller's location, so that the user is told with the place of the node being built.
/// Answers the code; never throws.
int32_t tellUfLoss(int32_t code, const mzComStringC& lost, const char* sourceFile,
                   const char* signature, int32_t line);

/// The Teamcenter failure step. Code 0: 0. Otherwise "*** flush because of error state ***" at
/// 5000 under the location of this header (line 36, not the caller's), then reportTcError.
/// Answers the code; throws only what reportTcError throws with throwFlag set.
int32_t UFMGR_CALL_CARE(int32_t code, const char* sourceFile, const char* signature, int32_t line,
                        const char* callText, int32_t throwFlag, mzComStringC& message);

/// Code 0: 1, message untouched, nothing written. Otherwise "Teamcenter Error in " + callText +
/// ": " + NX's fail message at 5000, the message into message, "Exception" at 40000 (each when
/// wanted, under this function's location), then with throwFlag set throws
/// proxyExecuteExceptionC(message, callText, 1), else answers 0. message is filled before the
/// throw.
int32_t reportTcError(const char* callText, int32_t code, int32_t throwFlag, mzComStringC& message);

// ---- checked calls (inline; the texts are literals made by the macros below) ------------------

/// What a checked call site knows at build time. The texts must outlive the call (literals).
struct ugCallSiteS {
    const char* m_sourceFile;
    const char* m_signature;
    int32_t m_line;
    const char* m_enterText;  // "Enter Call " + this
    const char* m_leaveText;  // "Leave Call " + this + " -> " + code
    const char* m_reportText; // the failure report's call text
};

/// Makes the call once and answers its code. With the threshold above the trace level that is
/// one comparison and the call; otherwise the call is bracketed by its "Enter Call " and
/// "Leave Call " lines. A code other than 0 goes to reportUFError with the care flag.
template <int32_t Care, class Call>
inline int32_t ugCheckedCallT(const ugCallSiteS& site, Call&& call) {
    if (mzLogThreshold(mzLogChannelCodetrack) > kLogLevelTrace) [[likely]] {
        const auto code = static_cast<int32_t>(call());
        if (code == 0) [[likely]] {
            return 0;
        }
        return reportUFError(code, site.m_sourceFile, site.m_signature, site.m_line,
                             site.m_reportText, Care);
    }
    traceCall(site.m_sourceFile, site.m_signature, site.m_line, false, site.m_enterText,
              kLogLevelTrace);
    const auto code = static_cast<int32_t>(call());
    (void)traceCallResultInt(&code, site.m_sourceFile, site.m_signature, site.m_line,
                             site.m_leaveText, kLogLevelTrace);
    return reportUFError(code, site.m_sourceFile, site.m_signature, site.m_line, site.m_reportText,
                         Care);
}

/// The Teamcenter form: the traced call, then UFMGR_CALL_CARE with throw flag 0 (message gets
/// NX's text on a failure). Answers the code.
template <class Call>
inline int32_t ugTeamcenterCallT(const ugCallSiteS& site, mzComStringC& message, Call&& call) {
    if (mzLogThreshold(mzLogChannelCodetrack) <= kLogLevelTrace) {
        traceCall(site.m_sourceFile, site.m_signature, site.m_line, false, site.m_enterText,
                  kLogLevelTrace);
    }
    const auto code = static_cast<int32_t>(call());
    if (mzLogThreshold(mzLogChannelCodetrack) <= kLogLevelTrace) {
        (void)traceCallResultInt(&code, site.m_sourceFile, site.m_signature, site.m_line,
                                 site.m_leaveText, kLogLevelTrace);
    }
    if (code == 0) {
        return 0;
    }
    return UFMGR_CALL_CARE(code, site.m_sourceFile, site.m_signature, site.m_line,
                           site.m_reportText, 0, message);
}

#define UG_STRINGIZE(x) #x
/// The text of x after the preprocessor replaced the named constants in it.
#define UG_EXPANDED_TEXT(x) UG_STRINGIZE(x)
#define UG_CALL_SITE(call, report)                                                                 \
    (ugCallSiteS{__FILE__, __PRETTY_FUNCTION__, __LINE__, UG_EXPANDED_TEXT(call),                  \
                 UG_EXPANDED_TEXT(call), report})

/// The checked NX C call without echo: `if (UF_CALL(UF_OBJ_set_name(obj, name)) != 0) ...`.
/// Evaluates to NX's code; the trace lines show the call as preprocessed, the error line as
/// written. A failure is logged at 40000 only.
#define UF_CALL(call) ugCheckedCallT<0>(UG_CALL_SITE(call, #call), [&]() { return (call); })

/// The checked NX C call with echo, the form of almost every site: a failure is also written to
/// NX's system log and listing window, followed by the "flush" line. An optional message (a
/// literal) changes only the report's call text: UF_CALL_CARE(UF_CURVE_create_line(&l,&o),
/// "Error while creating line.") reports UF_CURVE_create_line(&l,&o)-"Error while creating
/// line." while its trace lines show the bare call.
#define UF_CALL_CARE(call, ...)                                                                    \
    ugCheckedCallT<1>(UG_CALL_SITE(call, #call __VA_OPT__("-\"" __VA_ARGS__ "\"")),                \
                      [&]() { return (call); })

/// The checked call with echo (UF_CALL_CARE) of a step whose failure loses what the model asked
/// for while the build goes on: the failure is also told to the user (tellUfLoss) with lost,
/// the text of what is not made (an mzComStringC). Evaluates to NX's code.
#define UF_CALL_LOSS(call, lost)                                                                   \
    tellUfLoss(UF_CALL_CARE(call), (lost), __FILE__, __PRETTY_FUNCTION__, __LINE__)

/// The checked call with echo whose trace and report texts are given apart (literals), for the
/// sites whose trace line shows a value the report names (an NX constant as its number, a
/// missing guess point as 0 where the report says NULL):
/// `UF_CALL_CARE_TEXTS("f(a,205)", "f(a,UF_feature_type)", f(a, UF_feature_type))`.
#define UF_CALL_CARE_TEXTS(traceText, reportText, call)                                            \
    ugCheckedCallT<1>(                                                                             \
        ugCallSiteS{__FILE__, __PRETTY_FUNCTION__, __LINE__, traceText, traceText, reportText},    \
        [&]() { return (call); })

/// The checked call without echo (as UF_CALL) whose trace and report texts are given apart
/// (literals), as UF_CALL_CARE_TEXTS.
#define UF_CALL_TEXTS(traceText, reportText, call)                                                 \
    ugCheckedCallT<0>(                                                                             \
        ugCallSiteS{__FILE__, __PRETTY_FUNCTION__, __LINE__, traceText, traceText, reportText},    \
        [&]() { return (call); })

/// The Teamcenter form for UF_UGMGR_ calls: its "Enter Call " line carries the call text twice,
/// joined by a colon; a failure is reported by UFMGR_CALL_CARE with throw flag 0, and message
/// (an mzComStringC) receives NX's fail message. Evaluates to NX's code.
#define UFMGR_CALL(call, message)                                                                  \
    ugTeamcenterCallT(ugCallSiteS{__FILE__, __PRETTY_FUNCTION__, __LINE__,                         \
                                  UG_EXPANDED_TEXT(call) ":" UG_EXPANDED_TEXT(call),               \
                                  UG_EXPANDED_TEXT(call), #call},                                  \
                      (message), [&]() { return (call); })

// ---- public functions (inline) -----------------------------------------------------------------

/// Every public function of the library runs its body in the runtime's frame form
/// (traceFramedT): one frame per call while tracing, one comparison otherwise.
/// `return UG_PUBLIC_FUNCTION("trimRight( testString )", trimRightBody(testString));`
#define UG_PUBLIC_FUNCTION(callText, ...) MZ_TRACED_FRAME(callText, __VA_ARGS__)

// ---- names, identifiers and customer defaults (ugtools_names.cpp) -----------------------------

/// The first of inputName, inputName_1, inputName_2 ... that names no object of objectType in
/// the work part (UF_OBJ_cycle_by_name_and_type; objects of other types or parts do not count).
/// The name is used unchanged. Throws errorC "createUniqueName: no free name for '<name>'" when
/// 100000 candidates are taken. Traced as "createUniqueName( inputName, objectType )".
mzComStringC createUniqueName(const mzComStringC& inputName, const int32_t& objectType);
/// The text with each of @ * ! ? : < > | ` replaced by "_", cut to 127 characters, then white
/// space removed at both ends, as an NX string.
NXOpen::NXString makeNXObjectName(mzComStringC text);
/// Every character other than 0-9, A-Z, a-z replaced by "_", position for position.
mzComStringC makeNXIdentifier(const mzComStringC& text);
/// The ASCII letters and digits of the text in order; above 384 characters lower-case letters
/// are dropped from the end backwards until 384 remain, then the rest is cut to 384.
mzComStringC makeShortNXIdentifier(const mzComStringC& text);
/// The point's NAME in upper case when shorter than 20 characters; otherwise the first 18 of its
/// short identifier + "_" + the point's index among the CONNPOINT children of its CONNECT list.
mzComStringC makeConnPointName(const m3dConnPointC& point);
/// NX's customer default of that name (cut to 396 characters); "" when unset or the call fails.
mzComStringC getCustomerDefault(mzComStringC name, int32_t moduleId);
/// The text without the blanks and tabs at its very end (other white space stays). Traced as
/// "trimRight( testString )".
mzComStringC trimRight(mzComStringC testString);
/// The node as the model writes it, on one line ("RGBCOLOR(255 0)"), quoted as
/// quotedModelText does: a message names what it read with it.
mzComStringC quotedNodeText(metaTreePtrT node);
/// Whether the text, blanks at both ends cut, is a decimal whole number of at most 9 digits with
/// an optional sign ("12", "-1", "+3"; not "", "x", "5x", "2.5").
bool isWholeNumberText(const mzComStringC& text);

// ---- placement matrices and the point-on-face test (ugtools_matrices.cpp) ---------------------

/// The placement of an NX occurrence transform (axes in columns, translation in the fourth
/// column; only its first three rows are read): row i is (T[0][i], T[1][i], T[2][i], 0), row 3
/// (T[0][3], T[1][3], T[2][3], 1).
matrixC4x4<double> nxTransformToMatrix(const double transform[][4]);
/// A placement at origin whose z axis is the direction (any length): x is the world axis least
/// along z (ties X before Y before Z, 1e-6) made square to z, y = z × x. Throws errorC
/// "matrixFromPointAndDirection: zero direction" for a direction of length 0 or not finite.
matrixC4x4<double> matrixFromPointAndDirection(const vectorC3d<double>& origin,
                                               const vectorC3d<double>& direction);
/// True when NX's nearest face point is within tolerance of the point in every coordinate, the
/// face's distance to it at most 1e-6 and its face parameters inside the face's uv box.
bool isPointOnFace(const tag_t& face, const double point[3], double tolerance);

// ---- holders of NX-allocated arrays (ugtools_arrays.cpp; instantiated for tag_t and char) ----

/// One array that NX's C interface allocates (a tag array, or a text): the error code of the
/// last allocation, then the array. The holder frees the array with UF_free when it ends, also
/// when an exception passes. Not copyable; NX's thread.
template <class T> class ArrayHelper1D {
public:
    ArrayHelper1D() = default;
    ArrayHelper1D(const ArrayHelper1D&) = delete;
    ArrayHelper1D& operator=(const ArrayHelper1D&) = delete;
    ~ArrayHelper1D() { free(); }

    /// n elements of T (tags: n × 4 bytes) from UF_allocate_memory, the array held before freed
    /// first; n ≤ 0 holds no array. Answers NX's error code (0 when done).
    int32_t alloc(int32_t n);
    /// n bytes, as alloc.
    int32_t allocBytes(int32_t n);
    /// UF_free of the array, then no array.
    void free();
    /// The array pointer, for NX to fill (`&parents.getArray()`).
    T*& getArray() { return m_array; }
    int32_t errorCode() const { return m_errorCode; }

private:
    int32_t m_errorCode = 0;
    T* m_array = nullptr;
};

/// A list of NX-allocated rows (texts): the error code of the last allocation, the block of row
/// pointers and the row count. The holder frees rows and block with UF_free_string_array of
/// count and array when it ends, also when an exception passes. Not copyable; NX's thread.
template <class T> class ArrayHelper2D {
public:
    ArrayHelper2D() = default;
    ArrayHelper2D(const ArrayHelper2D&) = delete;
    ArrayHelper2D& operator=(const ArrayHelper2D&) = delete;
    ~ArrayHelper2D() { free(); }

    /// Frees what is held, then a block of nElements row pointers, all null, and one
    /// UF_allocate_memory of nChars elements per row, in order. The count is the number of rows
    /// allocated so far, so a failure midway leaves a list that free releases whole. Answers the
    /// first NX error code, 0 when done (also for nElements 0: no rows). Traced as
    /// "alloc( n_elements, n_chars )".
    int32_t alloc(int32_t nElements, int32_t nChars);
    /// The row loop of alloc over the block held, for its count of rows; 1 when the count is 0.
    int32_t allocRows(int32_t nChars);
    /// The count of rows NX filled (after NX gave the array).
    void setCount(int32_t n) { m_count = n; }
    int32_t count() const { return m_count; }
    /// UF_free_string_array of count and array, then no array and count 0.
    void free();
    /// The array pointer, for NX to fill (`&prompts.getArray()`).
    T**& getArray() { return m_array; }
    int32_t errorCode() const { return m_errorCode; }

private:
    int32_t fillRows(int32_t wanted, int32_t nChars);

    int32_t m_errorCode = 0;
    T** m_array = nullptr;
    int32_t m_count = 0;
};
