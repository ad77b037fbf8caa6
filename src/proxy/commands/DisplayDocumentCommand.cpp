// The command "DisplayDocument" (see DisplayDocumentCommand.h): the representation chosen from
// the parameters, the family member made when it is no loaded part, and the display.

#include "proxy/commands/DisplayDocumentCommand.h"

#include "proxy/commands/internal/commandSupport.h"
#include "proxy/model/Document.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugtools.h"

#include "proxies/cadDocumentC.h"
#include "proxies/cadModelDefinitionC.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf_fam.h"
#include "uf_part.h"

#include <filesystem>

namespace KivoCadProxies::UGNX {

namespace {

constexpr const char* kModelNotFound = zTRLiteral("Konnte Modell im Dokument nicht finden.");

// What the parameters led to: the representation and the names it is known by, and the
// document when one was given or opened.
struct displayChoiceS {
    ProxyPtrT<cadModelRepresentationC> m_representation;
    mzComStringC m_definitionName;
    mzComStringC m_representationName;
    ProxyPtrT<cadDocumentC> m_document;
};

void chooseFromDefinition(displayChoiceS& choice,
                          const ProxyPtrT<cadModelDefinitionC>& definition) {
    const ProxyPtrT<cadModelRepresentationC> representation =
        choice.m_representationName.isEmpty()
            ? definition->GetDefaultRepresentation()
            : definition->GetRepresentationByName(choice.m_representationName);
    if (!representation || !representation->IsValid()) {
        throw familyInstanceNotFound();
    }
    choice.m_representationName = representation->GetName();
    choice.m_representation = representation;
}

void chooseFromDocument(displayChoiceS& choice, const ProxyPtrT<cadDocumentC>& document) {
    const ProxyPtrT<cadModelDefinitionC> definition =
        choice.m_definitionName.isEmpty()
            ? document->GetRootModelDefinition()
            : document->GetModelDefinitionByName(choice.m_definitionName);
    if (!definition || !definition->IsValid()) {
        throw nxCommandError(kModelNotFound);
    }
    choice.m_definitionName = definition->GetName();
    chooseFromDefinition(choice, definition);
}

ProxyPtrT<cadDocumentC> documentOpenedToDisplay(const mzComStringC& fileName) {
    NXOpen::PartLoadStatus* status = nullptr;
    NXOpen::Part* part = nullptr;
    try {
        part = sessionParts()->Open(Str2NXStr(fileName), &status);
    } catch (const NXOpen::NXException& error) {
        throw cadExceptionC(-1, mzComStringC(u"NX"),
                            zTR("Konnte Dokumentendatei nicht öffnen.") +
                                utf8ToString(error.Message()));
    }
    if (status != nullptr) {
        status->Dispose();
    }
    return newDocument(part != nullptr ? part->Tag() : NULL_TAG);
}

// The family and row of a member that is no loaded part: a template's row, or the family of
// a family-instance object; family 0 when NX knows none.
instanceDataS memberFamily(ModelRepresentation& representation) {
    const ModelRepresentationImplC& strategy = representation.strategy();
    if (strategy.rowIndex() >= 0) {
        return {firstFamily(strategy.tag()), strategy.rowIndex()};
    }
    return instanceData(strategy.tag());
}

// Where a new member is saved: the folder of the document's file, else of the file of the
// representation's owner part; empty when neither is known.
std::filesystem::path poolFolder(const displayChoiceS& choice, ModelRepresentation& native) {
    mzComStringC file = choice.m_document ? choice.m_document->GetFileName() : mzComStringC();
    if (file.isEmpty()) {
        const ProxyPtrT<cadModelDefinitionC> owner = native.GetOwner();
        if (auto* definition = dynamic_cast<ModelDefinition*>(owner.get())) {
            file = fullPathOf(livePart(definition->getPartTag()));
        }
    }
    return std::filesystem::path(file.toUtf8()).parent_path();
}

NXOpen::BasePart* loadedMember(const mzComStringC& name) {
    try {
        return sessionParts()->FindObject(Str2NXStr(name));
    } catch (const NXOpen::NXException&) {
        return nullptr;
    }
}

// The row's member made by NX into the pool folder and saved; a member NX cannot save is closed
// again, its new file removed, and the failure thrown.
NXOpen::BasePart* createdMember(const instanceDataS& member, const std::filesystem::path& pool,
                                const mzComStringC& name) {
    const madeMemberUndoC undo(pool);
    const tag_t family = member.m_family;
    const int index = member.m_row;
    tag_t partTag = NULL_TAG;
    tag_t familyInstance = NULL_TAG;
    (void)UF_CALL_CARE(UF_PART_create_family_instance(family, index, &partTag, &familyInstance));
    NXOpen::BasePart* part = livePart(partTag);
    if (part == nullptr) {
        return nullptr;
    }
    const mzComStringC failure = saveFailureOf([&]() { return part->Save(true, false); });
    if (!failure.isEmpty()) {
        undo.discard(partTag);
        throw cadExceptionC(-1, mzComStringC(u"NX"),
                            "Failed to save part family instance '" + name + "': " + failure);
    }
    return part;
}

// The member part a representation of no loaded part stands for, found or made.
NXOpen::BasePart* displayedMemberPart(const displayChoiceS& choice, ModelRepresentation& native) {
    if (choice.m_representationName == choice.m_definitionName) {
        throw nxCommandError(kModelNotFound);
    }
    const instanceDataS member = memberFamily(native);
    const std::filesystem::path pool = poolFolder(choice, native);
    if (member.m_family == NULL_TAG || pool.empty()) {
        throw nxCommandError(kModelNotFound);
    }
    NXOpen::BasePart* part = loadedMember(choice.m_representationName);
    const tag_t family = member.m_family;
    const mzComStringC poolDir = utf8ToString(pool.string().c_str());
    (void)UF_CALL_CARE(
        UF_PART_set_family_save_dir(family, (char*)Str2NXStr(poolDir).GetUTF8Text()));
    if (part == nullptr) {
        part = createdMember(member, pool, choice.m_representationName);
    }
    if (part == nullptr) {
        throw nxCommandError(kModelNotFound);
    }
    return part;
}

// The part to show: the representation's own part (a component's part), else its family
// member.
NXOpen::BasePart* partToDisplay(const displayChoiceS& choice) {
    ModelRepresentation& native = requireNativeRepresentation(choice.m_representation);
    if (native.strategy().rowIndex() < 0) {
        const tag_t tag = native.strategy().tag();
        if (NXOpen::BasePart* part = livePart(tag)) {
            return part;
        }
        if (NXOpen::BasePart* part = prototypePart(liveComponent(tag))) {
            return part;
        }
    }
    return displayedMemberPart(choice, native);
}

} // namespace

DisplayDocumentCommand::DisplayDocumentCommand()
    : Command(u"DisplayDocument",
              {u"CadDocument", u"CadDocumentFileName", u"CadModelDefinition",
               u"CadModelDefinitionName", u"CadModelRepresentation", u"CadModelRepresentationName",
               u"NewWindow"},
              {}) {}

ProxyPtrT<cadCommandC> DisplayDocumentCommand::onClone() {
    return newCommand<DisplayDocumentCommand>();
}

uint32_t DisplayDocumentCommand::onExecute() {
    return KV_TRACED_HOOK("onExecute()", [this] {
        const ProxyPtrT<cadDocumentC> document = variantToDocument(parameter(u"CadDocument"));
        const ProxyPtrT<cadModelDefinitionC> definition =
            variantToModelDefinition(parameter(u"CadModelDefinition"));
        const ProxyPtrT<cadModelRepresentationC> representation =
            variantToModelRepresentation(parameter(u"CadModelRepresentation"));
        const mzComStringC fileName = textParameter(u"CadDocumentFileName");
        displayChoiceS choice{{},
                              textParameter(u"CadModelDefinitionName"),
                              textParameter(u"CadModelRepresentationName"),
                              document};
        if (representation && representation->IsValid()) {
            choice.m_representation = representation;
        } else if (definition && definition->IsValid()) {
            chooseFromDefinition(choice, definition);
        } else if (document && document->IsValid()) {
            chooseFromDocument(choice, document);
        } else {
            choice.m_document = documentOpenedToDisplay(fileName);
            chooseFromDocument(choice, choice.m_document);
        }
        NXOpen::PartLoadStatus* status =
            sessionParts()->SetDisplay(partToDisplay(choice), true, false);
        if (status != nullptr) {
            status->Dispose();
        }
        return 1U;
    }());
}

} // namespace KivoCadProxies::UGNX
