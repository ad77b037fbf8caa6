// KivoCadProxies::UGNX::Document, the NX document: one NX part of the session (or the owning
// part of an assembly component) as the catalogue's scripts see it.
#pragma once

#include "proxies/getActiveScriptingRoot.h"
#include "proxy/model/modelImplT.h"

#include "uf_defs.h"

#include <cstdint>

namespace KivoCadProxies::UGNX {

/// A document over one tag, kept unchanged; two documents over one tag are separate objects and
/// nothing is cached. A component tag stands for its owning part in every operation. Answers the
/// part's name (under Teamcenter NX's part name), file name, the loaded members of its family
/// (when it is a template), its model definitions and its modified state, and saves it; a family
/// instance is never saved: Save and SaveAs write nothing, leave a level-25 warning and answer
/// -1 (0 = saved, else NX's status of the first unsaved part). Attributes are read only: the
/// file information and units of attributeLists.h, filtered by the generic object filters.
/// Reference counted; NX's thread.
class Document : public activeRootHookT<cadDocumentImplT<cadDocumentC>> {
public:
    explicit Document(tag_t tag) : m_handle(tag) {}

    /// "Document" gives the document itself; other ids go to cadDocumentC's.
    uint32_t QueryInterface(const mzIIDS& iid, mzComCellS& out) override;

    tag_t getTag() const { return m_handle; }

protected:
    bool onIsValid() override;
    mzComStringC onGetName() override;
    mzComVariantArrayC onGetAttributes() override;
    mzComVariantArrayC onGetAuxiliaryFileNames() override;
    mzComStringC onGetFileName() override;
    ProxyPtrT<cadModelDefinitionC> onGetRootModelDefinition() override;
    ProxyPtrT<cadModelDefinitionC> onGetModelDefinitionByName(mzComStringC name) override;
    mzComVariantArrayC onGetModelDefinitions() override;
    bool onIsModified() override;
    int32_t onSave() override;
    int32_t onSaveAs(mzComStringC name) override;

private:
    tag_t m_handle;
};

/// The result of Save and SaveAs of a family instance: refused, nothing written.
inline constexpr int32_t kFamilyInstanceSaveRefused = -1;

/// A new document over the tag, with one reference (the root's seam).
ProxyPtrT<cadDocumentC> newDocument(tag_t tag);
/// The tag of an NX document; 0 for anything else (a script document, null).
tag_t documentTag(const ProxyPtrT<cadDocumentC>& document);

} // namespace KivoCadProxies::UGNX
