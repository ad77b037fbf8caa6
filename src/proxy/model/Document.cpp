// The NX document (see Document.h): name, file names, model definitions, modified state and
// saving of the part behind the tag.

#include "proxy/model/Document.h"

#include "proxy/model/ModelDefinition.h"
#include "proxy/model/attributeLists.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugfamilies.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_fam.h"
#include "uf_obj.h"
#include "uf_part.h"

#include <string>

namespace KivoCadProxies::UGNX {

namespace {

ProxyPtrT<cadModelDefinitionC> newModelDefinition(tag_t part) {
    return ProxyPtrT<cadModelDefinitionC>(new ModelDefinition(part));
}

// A missing part gives an empty string, which lets documentName treat "no part" and "no leaf name"
// as one failure.
mzComStringC leafOf(NXOpen::BasePart* part) {
    return part != nullptr ? NXStr2Str(part->Leaf()) : mzComStringC();
}

// With Teamcenter active the name is asked by part tag; otherwise it is the part's leaf name.
// Either way a document without a part raises an error rather than returning an empty name.
mzComStringC documentName(tag_t tag) {
    NXOpen::BasePart* part = partOrOwningPart(tag);
    if (isTCActive() != 0) {
        if (part == nullptr) {
            throwProxyError(mzComStringC(u"Couldn't retrieve name of model"));
        }
        return askedPartName(part->Tag());
    }
    const mzComStringC leaf = leafOf(part);
    if (leaf.isEmpty()) {
        throwProxyError(mzComStringC(u"Couldn't retrieve name of model"));
    }
    return leaf;
}

mzComStringC documentFileName(Document& document, tag_t tag) {
    // IsValid rests on the same partOrOwningPart lookup as the line after this test, which is why
    // the part is used there without a null test. The tag passed in must therefore be the
    // document's own.
    if (!document.IsValid()) {
        throwProxyError(mzComStringC(u"Couldn't retrieve filename of model."));
    }
    NXOpen::BasePart* part = partOrOwningPart(tag);
    const mzComStringC name = isTCActive() != 0 ? askedPartName(part->Tag()) : fullPathOf(part);
    // A valid part can still have no name to give, and a script gets the same error text for that
    // as for an invalid document.
    if (name.isEmpty()) {
        throwProxyError(mzComStringC(u"Couldn't retrieve filename of model."));
    }
    return name;
}

// The full path of a direct child of the work part's root component when it is a loaded
// member of family; empty otherwise.
mzComStringC memberPathOf(NXOpen::Assemblies::Component* child, tag_t family) {
    // The component itself has no file; the path belongs to the part behind it, which is missing
    // while that part is not loaded.
    NXOpen::BasePart* subPart = prototypePart(child);
    if (subPart == nullptr) {
        return mzComStringC();
    }
    // Starting from false makes a failed query count as "no instance", so the child is left out.
    logical isInstance = false;
    (void)UF_CALL_CARE(UF_PART_is_family_instance(subPart->Tag(), &isInstance));
    if (!isInstance) {
        return mzComStringC();
    }
    const instanceDataS data = instanceData(familyInstanceOf(subPart->Tag()));
    // Row 0 is a real row, so the test is >= 0 and not > 0. An instance of another family is left
    // out even though it is a loaded member of its own.
    return data.m_row >= 0 && data.m_family == family ? fullPathOf(subPart) : mzComStringC();
}

// The names are collected in two steps: the document's part supplies the family, and the work
// part's component tree supplies the candidates. A part that is no family template, or a failed
// query, gives an empty list and no error.
mzComVariantArrayC auxiliaryFileNames(tag_t tag) {
    mzComVariantArrayC names;
    NXOpen::BasePart* thePart = partOrOwningPart(tag);
    logical is_family_template = false;
    if (thePart == nullptr ||
        UF_CALL_CARE(UF_PART_is_family_template(thePart->Tag(), &is_family_template)) != 0 ||
        !is_family_template) {
        return names;
    }
    // Members are matched against the template's first family alone; children that belong to a
    // further family of the same template are not listed.
    const tag_t family = firstFamily(thePart->Tag());
    NXOpen::BasePart* work = sessionParts()->BaseWork();
    NXOpen::Assemblies::Component* root =
        work != nullptr ? work->ComponentAssembly()->RootComponent() : nullptr;
    // A missing work part and a work part without a root component both end here with an empty
    // list.
    if (root == nullptr) {
        return names;
    }
    // Direct children are examined, not deeper levels. Nothing removes duplicates, so a member
    // placed twice appears twice.
    for (NXOpen::Assemblies::Component* child : root->GetChildren()) {
        const mzComStringC path = memberPathOf(child, family);
        if (!path.isEmpty()) {
            (void)names.append(mzComVariantC(path));
        }
    }
    return names;
}

// The part whose model definition is the document's root: a family instance's template (the
// owner of its family, else the template found and loaded for it; the instance itself, with a
// warning, when none can be found), else the part.
tag_t rootModelPart(tag_t tag) {
    NXOpen::BasePart* part = partOrOwningPart(tag);
    // The null test guards the Tag call. An ordinary part is its own root, and for a component tag
    // that is the part found through it, not the component.
    if (part == nullptr || !isFamilyInstance(part->Tag())) {
        return part != nullptr ? part->Tag() : NULL_TAG;
    }
    const instanceDataS data = instanceData(familyInstanceOf(part->Tag()));
    tag_t owner = NULL_TAG;
    // The family object lives in the template part, so its owning part is the template. If that
    // query fails, owner keeps NULL_TAG and the search does not go on to the steps below.
    if (data.m_family != NULL_TAG && data.m_row >= 0) {
        (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(data.m_family, &owner));
        return owner;
    }
    tag_t templatePart = NULL_TAG;
    (void)loadPartFamilyTemplate(part->Tag(), templatePart);
    // A template equal to the instance would bring the caller back to where it started, so it
    // counts as not found and leads to the warning.
    if (templatePart != NULL_TAG && templatePart != part->Tag()) {
        return templatePart;
    }
    warnGeometryEngine(part, "Part family not found, treating available family instance as a "
                             "stand alone part.");
    (void)UF_CALL_CARE(UF_OBJ_ask_owning_part(part->Tag(), &owner));
    return owner;
}

// Loaded parts are compared by exact leaf name first, and the first match wins. FindObject is the
// second attempt, for names that are no leaf name, such as a fuller part name.
ProxyPtrT<cadModelDefinitionC> modelDefinitionByName(const mzComStringC& name) {
    std::string nxMessage;
    // Both searches stand inside the try so that NX's own message can be kept for the error below
    // instead of leaving as an NXException.
    try {
        for (NXOpen::BasePart* part : *sessionParts()) {
            if (NXStr2Str(part->Leaf()) == name) {
                return newModelDefinition(part->Tag());
            }
        }
        if (NXOpen::BasePart* found = sessionParts()->FindObject(Str2NXStr(name))) {
            return newModelDefinition(found->Tag());
        }
    } catch (const NXOpen::NXException& error) {
        nxMessage = error.Message();
    }
    const mzComStringC text =
        mzComStringC("Couldn't retrieve model definition with given name '") + name + "'";
    // For the name X1 the text ends in "'X1'." when NX gave no message; otherwise NX's message
    // follows the closing quote directly, without the full stop.
    throwProxyError(nxMessage.empty() ? text + "." : text + utf8ToString(nxMessage.c_str()));
}

// Saves the part with save; a family instance is refused (a warning and the refusal code).
template <class SaveFn> int32_t savedPart(tag_t tag, SaveFn&& save) {
    NXOpen::BasePart* part = partOrOwningPart(tag);
    if (part == nullptr) {
        throwProxyError(mzComStringC(u"Couldn't retrieve filename of model."));
    }
    // The refusal comes before save is called, so neither Save nor SaveAs reaches NX for an
    // instance.
    if (isFamilyInstance(part->Tag())) {
        warnGeometryEngine(part, "Cannot save a family instance.");
        return kFamilyInstanceSaveRefused;
    }
    NXOpen::PartSaveStatus* status = save(*part);
    // Index 0 exists only if at least one part was left unsaved, hence the count test first. No
    // status object, or no unsaved part, counts as success with 0.
    const int32_t result =
        status != nullptr && status->NumberUnsavedParts() >= 1 ? status->GetStatus(0) : 0;
    if (status != nullptr) {
        // The status object is released only after its value was copied to result; reading it
        // later would touch a disposed object.
        status->Dispose();
    }
    return result;
}

} // namespace

uint32_t Document::QueryInterface(const mzIIDS& iid, mzComCellS& out) {
    // The id is built once, on the first call, and reused by all documents.
    static const mzIIDS identity("Document");
    if (iid == identity) {
        mzComCellAssign(out, static_cast<mzIDispatch*>(this));
        return 0;
    }
    return cadDocumentC::QueryInterface(iid, out);
}

bool Document::onIsValid() {
    // The part is looked up again on each call, so the answer follows the session: nothing is
    // remembered from an earlier call.
    return KV_TRACED_HOOK("onIsValid()", partOrOwningPart(m_handle) != nullptr);
}

mzComStringC Document::onGetName() {
    return KV_TRACED_HOOK("onGetName()", documentName(m_handle));
}

mzComVariantArrayC Document::onGetAttributes() {
    return KV_TRACED_HOOK("onGetAttributes()", documentAttributes(*this));
}

mzComVariantArrayC Document::onGetAuxiliaryFileNames() {
    return KV_TRACED_HOOK("onGetAuxiliaryFileNames()", auxiliaryFileNames(m_handle));
}

mzComStringC Document::onGetFileName() {
    return KV_TRACED_HOOK("onGetFileName()", documentFileName(*this, m_handle));
}

ProxyPtrT<cadModelDefinitionC> Document::onGetRootModelDefinition() {
    // A tag without a part yields NULL_TAG from rootModelPart, and a model definition is still
    // made over it; the hook itself does not throw for that case.
    return KV_TRACED_HOOK("onGetRootModelDefinition()",
                          newModelDefinition(rootModelPart(m_handle)));
}

ProxyPtrT<cadModelDefinitionC> Document::onGetModelDefinitionByName(mzComStringC name) {
    return KV_TRACED_HOOK("onGetModelDefinitionByName(name)", modelDefinitionByName(name));
}

mzComVariantArrayC Document::onGetModelDefinitions() {
    // The list has one entry, over the document's own tag. For a family instance this differs from
    // onGetRootModelDefinition, which goes to the template.
    return KV_TRACED_HOOK("onGetModelDefinitions()", [&]() {
        mzComVariantArrayC definitions;
        (void)definitions.append(objectToVariant(newModelDefinition(m_handle)));
        return definitions;
    }());
}

bool Document::onIsModified() {
    return KV_TRACED_HOOK("onIsModified()", [&]() {
        NXOpen::BasePart* part = partOrOwningPart(m_handle);
        // A document whose part is gone reports "not modified" and raises no error.
        return part != nullptr && UF_PART_is_modified(part->Tag());
    }());
}

int32_t Document::onSave() {
    return KV_TRACED_HOOK("onSave()", savedPart(m_handle, [](NXOpen::BasePart& part) {
                              return part.Save(false, false);
                          }));
}

int32_t Document::onSaveAs(mzComStringC name) {
    return KV_TRACED_HOOK("onSaveAs(name)", savedPart(m_handle, [&](NXOpen::BasePart& part) {
                              // The name is checked inside the callback, after savedPart has
                              // tested the part. A family instance therefore gets the refusal code
                              // whatever name was passed.
                              return part.SaveAs(Str2NXStr(requiredFileName(name, "SaveAs")));
                          }));
}

ProxyPtrT<cadDocumentC> newDocument(tag_t tag) {
    return ProxyPtrT<cadDocumentC>(new Document(tag));
}

tag_t documentTag(const ProxyPtrT<cadDocumentC>& document) {
    // The cast also handles a null document, for which it gives null. The tag is returned as
    // stored, with no check that NX still knows it.
    const auto* native = dynamic_cast<const Document*>(document.get());
    return native != nullptr ? native->getTag() : NULL_TAG;
}

} // namespace KivoCadProxies::UGNX
