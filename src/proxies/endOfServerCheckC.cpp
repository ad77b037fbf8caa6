// The end-of-server check: its table of templates with their warning lines.

#include "proxies/endOfServerCheckC.h"

#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzLogChannel.h"

namespace KivoCadProxies {

namespace {

struct observingTemplateS {
    observingTemplateE m_kind;
    const char* m_signature;
    const char* m_text;
};

// The signatures are those of the templates' serverDone as the plug-in's logs have always named
// them.
const observingTemplateS kObservingTemplates[] = {
    {observingTemplateE::ScriptingRoot,
     "unsigned int __cdecl KivoCadProxies::cadScriptingRootImplT<class "
     "KivoCadProxies::cadScriptingRootC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadScriptingRoot not destructed before KivoCadCommTerm"},
    {observingTemplateE::Command,
     "unsigned int __cdecl KivoCadProxies::cadCommandImplT<class KivoCadProxies::cadCommandC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadCommand not destructed before KivoCadCommTerm"},
    {observingTemplateE::OptionCallback,
     "unsigned int __cdecl KivoCadProxies::cadOptionCallbackImplT<class "
     "KivoCadProxies::cadOptionCallbackC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadOptionCallback not destructed before KivoCadCommTerm"},
    {observingTemplateE::Event,
     "unsigned int __cdecl KivoCadProxies::cadEventImplT<class KivoCadProxies::cadEventC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadEvent not destructed before KivoCadCommTerm"},
    {observingTemplateE::Selection,
     "unsigned int __cdecl KivoCadProxies::cadSelectionImplT<class KivoCadProxies::cadSelectionC>::"
     "serverDone(void)",
     "Bad thing will happen soon: C++ CadSelection not destructed before KivoCadCommTerm"},
};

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

endOfServerCheckC::endOfServerCheckC(observingTemplateE kind)
    : mzComServerStateEventC(kObserverPriority), m_kind(kind) {}

uint32_t endOfServerCheckC::serverDone() {
    if (mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace)) {
        mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, "KivoCadProxiesCPP",
                   serverDoneSignature(m_kind), __LINE__, mzComStringC(warningText(m_kind)));
    }
    return 0;
}

const char* endOfServerCheckC::warningText(observingTemplateE kind) {
    return rowOf(kind).m_text;
}

const char* endOfServerCheckC::serverDoneSignature(observingTemplateE kind) {
    return rowOf(kind).m_signature;
}

} // namespace KivoCadProxies
