// The traced NX C call whose failure is not reported: its "Enter Call " and "Leave Call " lines
// at the trace level and nothing else, for the Teamcenter queries whose callers skip or ignore a
// failed answer.
#pragma once

#include "vormlib/ugtools.h"

/// Makes the call once and answers its code; with the threshold at most the trace level the
/// call is bracketed by its "Enter Call " and "Leave Call " lines. Nothing is reported.
template <class Call> inline int32_t ugTracedCallT(const ugCallSiteS& site, Call&& call) {
    if (mzLogThreshold(mzLogChannelCodetrack) > kLogLevelTrace) [[likely]] {
        return static_cast<int32_t>(call());
    }
    traceCall(site.m_sourceFile, site.m_signature, site.m_line, false, site.m_enterText,
              kLogLevelTrace);
    const auto code = static_cast<int32_t>(call());
    (void)traceCallResultInt(&code, site.m_sourceFile, site.m_signature, site.m_line,
                             site.m_leaveText, kLogLevelTrace);
    return code;
}

/// `if (UG_TRACED_CALL(UF_UGMGR_ask_object_type(entry, &type, &subtype)) != 0) continue;`
#define UG_TRACED_CALL(call) ugTracedCallT(UG_CALL_SITE(call, #call), [&]() { return (call); })
