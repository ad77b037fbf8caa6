// The implementation templates of the document, model definition and model representation:
// each expands its interface's table of rows into public thunks, each of which runs the
// protected hook "on" + the operation's name by the invoker rule (a hook's cadExceptionC
// reaches the script with its code, source and description), and adds the defaults the NX
// classes keep.
#pragma once

#include "proxy/model/componentSearch.h"

#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadObjectImplT.h"
#include "proxies/cadScriptingRootImplT.h"
#include "proxies/proxyInvokers.h"

#include <cstdint>

// A row as a thunk (kvHooks names the generated class) and as its pure hook.
#define KV_THUNK_X(R, Name, PARAMS, ARGS, VIA)                                                     \
    R Name PARAMS override {                                                                       \
        return ::KivoCadProxies::invokeMemberHook(*this, &kvHooks::on##Name KV_ARGUMENTS(ARGS));   \
    }
#define KV_THUNK_S(R, Name, PARAMS, ARGS, VIA, STUB) KV_THUNK_X(R, Name, PARAMS, ARGS, VIA)
#define KV_HOOK_X(R, Name, PARAMS, ARGS, VIA) virtual R on##Name PARAMS = 0;
#define KV_HOOK_S(R, Name, PARAMS, ARGS, VIA, STUB) KV_HOOK_X(R, Name, PARAMS, ARGS, VIA)

/// The generated layer HOOKS over cadObjectImplT<I>: one thunk and one pure hook per row.
#define KV_HOOKS_LAYER(HOOKS, ROWS)                                                                \
    template <class I> class HOOKS : public ::KivoCadProxies::cadObjectImplT<I> {                  \
        using kvHooks = HOOKS;                                                                     \
                                                                                                   \
    public:                                                                                        \
        ROWS(KV_THUNK_X, KV_THUNK_S)                                                               \
                                                                                                   \
    protected:                                                                                     \
        ROWS(KV_HOOK_X, KV_HOOK_S)                                                                 \
    };

namespace KivoCadProxies {

KV_HOOKS_LAYER(cadDocumentHooksT, CAD_DOCUMENT_ROWS)
KV_HOOKS_LAYER(cadModelDefinitionHooksT, CAD_MODEL_DEFINITION_ROWS)
KV_HOOKS_LAYER(cadModelRepresentationHooksT, CAD_MODEL_REPRESENTATION_ROWS)

/// The document template: GetObjectType answers "cadDocumentC"; onGetAuxiliaryFileNames
/// answers an empty array and onSaveAs throws {-1, "CadProxies", "Not Implemented Yet."}; the
/// other document hooks have no default.
template <class I> class cadDocumentImplT : public cadDocumentHooksT<I> {
public:
    mzComStringC GetObjectType() override { return mzComStringC(u"cadDocumentC"); }

protected:
    mzComVariantArrayC onGetAuxiliaryFileNames() override { return mzComVariantArrayC(); }
    int32_t onSaveAs(mzComStringC) override {
        throw cadExceptionC(-1, mzComStringC(u"CadProxies"), mzComStringC(u"Not Implemented Yet."));
    }
};

/// The model definition template: GetObjectType answers "cadModelDefinitionC". The template
/// itself answers IsRootModel and IsEmbedded (this model's GetName against that of its
/// document's root model definition, with case) and GetDefaultRepresentation (the
/// representation of the default representation name); onAddFamilyTableRepresentation throws
/// {-1, "cadModelRepresentationImplT", "AddFamilyTableRepresentation::Implement Me In A
/// Derived Class"}.
template <class I> class cadModelDefinitionImplT : public cadModelDefinitionHooksT<I> {
public:
    mzComStringC GetObjectType() override { return mzComStringC(u"cadModelDefinitionC"); }

protected:
    bool onIsRootModel() final { return isRootModelName(); }
    bool onIsEmbedded() final { return !isRootModelName(); }
    ProxyPtrT<cadModelRepresentationC> onGetDefaultRepresentation() final {
        return this->GetRepresentationByName(this->GetDefaultRepresentationName());
    }
    ProxyPtrT<cadModelRepresentationC>
    onAddFamilyTableRepresentation(mzComStringC, attributeListT,
                                   KivoComApi::DictionaryObj) override {
        throw cadExceptionC(
            -1, mzComStringC(u"cadModelRepresentationImplT"),
            mzComStringC(u"AddFamilyTableRepresentation::Implement Me In A Derived Class"));
    }

private:
    bool isRootModelName() {
        const ProxyPtrT<cadDocumentC> document = this->GetDocument();
        const ProxyPtrT<cadModelDefinitionC> root =
            document ? document->GetRootModelDefinition() : ProxyPtrT<cadModelDefinitionC>();
        return root && root->GetName() == this->GetName();
    }
};

/// The representation template: GetObjectType answers "cadModelRepresentationC";
/// onCreateAbsoluteAxis, onCreateCsysOffsetMetaFeatures, onCreateImportFeature and
/// onGetGeometry throw {-1, "cadModelRepresentationC", "Not Implemented"}; onSearchComponents
/// searches the structure through the interfaces (componentSearch.h).
template <class I> class cadModelRepresentationImplT : public cadModelRepresentationHooksT<I> {
public:
    mzComStringC GetObjectType() override { return mzComStringC(u"cadModelRepresentationC"); }

protected:
    ProxyPtrT<cadAxisFeatureDefinitionC> onCreateAbsoluteAxis(mzComStringC, vectorC3d<double>,
                                                              vectorC3d<double>) override {
        notImplemented();
    }
    proxyListT<cadObjectC> onCreateCsysOffsetMetaFeatures(ProxyPtrT<cadCsysFeatureDefinitionC>,
                                                          mzComVariantC) override {
        notImplemented();
    }
    proxyListT<cadObjectC> onCreateImportFeature(mzComStringC, mzComStringC, mzComStringC,
                                                 matrixC4x4<double>) override {
        notImplemented();
    }
    ProxyPtrT<cadModelRepresentationGeometryC> onGetGeometry() override { notImplemented(); }
    // The callback is accepted and not used.
    mzComVariantArrayC onSearchComponents(ProxyPtrT<cadSelectionC> selection,
                                          ProxyPtrT<cadModelRepresentationC> representation,
                                          int32_t depth, mzIDispatchC) override {
        return UGNX::searchComponents(*this, selection, representation, depth);
    }

private:
    [[noreturn]] static void notImplemented() {
        throw cadExceptionC(-1, mzComStringC(u"cadModelRepresentationC"),
                            mzComStringC(u"Not Implemented"));
    }
};

} // namespace KivoCadProxies
