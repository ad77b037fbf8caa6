// The end-of-server check: its table of templates with their warning lines.

#include "proxies/endOfServerCheckC.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzLogChannel.h"

namespace KivoCadProxies {

namespace {

// Writes a trace line when the server stops while an object carrying this check is still alive.
// The check itself stores only its kind; texts, signatures and line numbers sit in one constant
// table that rowOf searches. The log line and the two static lookups read the same row, so what is
// written and what callers can ask for agree. The strings are literals, so the pointers handed out
// stay valid and must not be freed.
struct observingTemplateS {
    observingTemplateE m_kind;
    const char* m_signature;
    const char* m_text;
    int32_t m_line; // the header's line the warning names; 0: none of its own (this check's)
};

// The signatures and lines are those of the templates' serverDone as the plug-in's logs have
// always named them.
const observingTemplateS kObservingTemplates[] = {
    {observingTemplateE::ScriptingRoot,
     "unsigned int __cdecl KivoCadProxies::cadScriptingRootImplT<class "
     "KivoCadProxies::cadScriptingRootC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadScriptingRoot not destructed before KivoCadCommTerm", 0},
    {observingTemplateE::Command,
     "unsigned int __cdecl KivoCadProxies::cadCommandImplT<class KivoCadProxies::cadCommandC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadCommand not destructed before KivoCadCommTerm", 0},
    {observingTemplateE::OptionCallback,
     "unsigned int __cdecl KivoCadProxies::cadOptionCallbackImplT<class "
     "KivoCadProxies::cadOptionCallbackC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadOptionCallback not destructed before KivoCadCommTerm",
     2440},
    {observingTemplateE::Event,
     "unsigned int __cdecl KivoCadProxies::cadEventImplT<class KivoCadProxies::cadEventC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadEvent not destructed before KivoCadCommTerm", 0},
    {observingTemplateE::Selection,
     "unsigned int __cdecl KivoCadProxies::cadSelectionImplT<class KivoCadProxies::cadSelectionC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadSelection not destructed before KivoCadCommTerm", 0},
};

// Matches by m_kind, so the rows need not stand in enumerator order. A new enumerator needs a row
// of its own, or it would be reported with the texts of the first row.
const observingTemplateS& rowOf(observingTemplateE kind) {
    for (const observingTemplateS& row : kObservingTemplates) {
        if (row.m_kind == kind) {
            return row;
        }
    }
    return kObservingTemplates[0]; // unreachable: every enumerator has its row
}

constexpr int32_t kObserverPriority = 0;

} // namespace

// The kind affects only what is written; the priority given to the base is the same for each kind.
endOfServerCheckC::endOfServerCheckC(observingTemplateE kind)
    : mzComServerStateEventC(kObserverPriority), m_kind(kind) {}

uint32_t endOfServerCheckC::serverDone() {
    // Asked first so that neither the row search nor the building of the text takes place while
    // tracing is off.
    if (mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace)) {
        const observingTemplateS& row = rowOf(m_kind);
        // The option callback's row gives 2440; the other rows hold 0 and so log __LINE__, a
        // number that shifts when code above this call is added or removed.
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, "KivoCadProxiesCPP", row.m_signature,
                   row.m_line != 0 ? row.m_line : __LINE__, mzComStringC(row.m_text));
    }
    // The answer is 0 whether or not a line was written, so a lingering object shows only in the
    // log.
    return 0;
}

const char* endOfServerCheckC::warningText(observingTemplateE kind) {
    return rowOf(kind).m_text;
}

const char* endOfServerCheckC::serverDoneSignature(observingTemplateE kind) {
    return rowOf(kind).m_signature;
}

} // namespace KivoCadProxies
