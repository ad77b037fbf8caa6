// The script-backed windows: cadWindowVBST<I> forwards the window operations, and over it
// cadDocumentWindowVBST<I> the document window's and cadApplicationWindowVBST<I> nothing more.
#pragma once

#include "proxies/cadDocumentC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadWindowC.h"

namespace KivoCadProxies {

/// Holds its script object from construction to destruction and forwards every operation by
/// its own name with method flags; booleans and integers are read strictly (failures throw by
/// the failure rule of script calls), objects through their typed wraps. Runs on the calling
/// thread.
template <class I> class cadWindowVBST : public I {
public:
    explicit cadWindowVBST(const mzIDispatchC& script) : m_script(script) {}

    mzIDispatchC getScriptObject() override { return m_script; }
    ProxyPtrT<cadScriptingRootC> GetScriptingRoot() override {
        return variantToScriptingRoot(forwardCall<mzComVariantC>(m_script, "GetScriptingRoot"));
    }
    bool IsValid() override { return forwardCall<bool>(m_script, "IsValid"); }
    int32_t Close() override { return forwardCall<int32_t>(m_script, "Close"); }
    int32_t Raise() override { return forwardCall<int32_t>(m_script, "Raise"); }
    int32_t GetWindowType() override { return forwardCall<int32_t>(m_script, "GetWindowType"); }
    int32_t GetX() override { return forwardCall<int32_t>(m_script, "GetX"); }
    int32_t GetY() override { return forwardCall<int32_t>(m_script, "GetY"); }
    int32_t GetWidth() override { return forwardCall<int32_t>(m_script, "GetWidth"); }
    int32_t GetHeight() override { return forwardCall<int32_t>(m_script, "GetHeight"); }

protected:
    mzIDispatchC m_script;
};

/// The document window's four operations over the window forwards; the representation goes out
/// as its script object (the empty value for null).
template <class I> class cadDocumentWindowVBST : public cadWindowVBST<I> {
public:
    using cadWindowVBST<I>::cadWindowVBST;

    ProxyPtrT<cadDocumentC> GetDocument() override {
        return variantToDocument(forwardCall<mzComVariantC>(this->m_script, "GetDocument"));
    }
    ProxyPtrT<cadModelRepresentationC> GetActiveRepresentation() override {
        return variantToModelRepresentation(
            forwardCall<mzComVariantC>(this->m_script, "GetActiveRepresentation"));
    }
    int32_t SetActiveRepresentation(ProxyPtrT<cadModelRepresentationC> representation) override {
        return forwardCall<int32_t>(this->m_script, "SetActiveRepresentation",
                                    objectToVariant(representation));
    }
    int32_t Activate() override { return forwardCall<int32_t>(this->m_script, "Activate"); }
};

/// The application window: the window forwards only.
template <class I> class cadApplicationWindowVBST : public cadWindowVBST<I> {
public:
    using cadWindowVBST<I>::cadWindowVBST;
};

} // namespace KivoCadProxies
