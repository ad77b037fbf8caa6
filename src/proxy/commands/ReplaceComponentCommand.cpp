// The command "ReplaceComponents" (see ReplaceComponentCommand.h): the replacement resolved,
// NX's replace builder fed and committed, the constraints solved again.

#include "proxy/commands/ReplaceComponentCommand.h"

#include "proxy/commands/internal/commandSupport.h"
#include "proxy/model/Document.h"
#include "proxy/model/FeatureDefinition.h"
#include "proxy/model/ModelRepresentation.h"
#include "proxy/model/nxModelObjects.h"

#include "buildercommon/nxText.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/resourceText.h"

#include "proxies/cadFeatureDefinitionC.h"
#include "proxies/cadModelDefinitionC.h"
#include "proxies/cadSelectionC.h"

#include "runtime/com/mzLogChannel.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/Assemblies/ComponentPattern.h"
#include "NXOpen/Assemblies/ReplaceComponentBuilder.h"
#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Positioning/ComponentPositioner.h"
#include "NXOpen/Session.h"
#include "NXOpen/Update.h"
#include "uf.h"
#include "uf_ugmgr.h"

#include <utility>
#include <vector>

namespace KivoCadProxies::UGNX {

namespace {

// One NX call of the replacement traced with the text the trace shows for it.
#define KV_REPLACE_CALL(callText, ...)                                                             \
    traceOperationT(traceSiteS{__FILE__, __PRETTY_FUNCTION__, __LINE__}, callText,                 \
                    [&]() { return __VA_ARGS__; })

// Swaps components of the work assembly for another part through NX's replace builder. onExecute
// first resolves the replacement to a representation and its live part, then creates the builder
// and passes it with the part, the file name and the components to replaceComponents in one
// replaceRunS. Errors met there are collected in that struct instead of ending the command, so the
// builder is destroyed and the constraints are solved in either case. The collected texts become
// the result "Errors" and decide the answer.
constexpr const char* kReplaceModelNotFound = zTRLiteral("Konnte Modell im Dokument nicht finden.");

// Rule of the named representation: the default one when the name is empty or unknown.
ProxyPtrT<cadModelRepresentationC>
representationOfDefinition(const ProxyPtrT<cadModelDefinitionC>& definition,
                           const mzComStringC& name) {
    // The pointer stays null both for an empty name and for an unknown one, so both reach the
    // default representation below. Only a definition without a default one ends in the exception.
    ProxyPtrT<cadModelRepresentationC> representation;
    if (!name.isEmpty()) {
        representation = definition->GetRepresentationByName(name);
        if (!representation) {
            MZ_LOG_TRACE("Switching Back To Default Model Representation, Since Requested "
                         "Representation Is Not Present.");
        }
    }
    if (!representation) {
        representation = definition->GetDefaultRepresentation();
    }
    if (!representation) {
        throw familyInstanceNotFound();
    }
    return representation;
}

ProxyPtrT<cadDocumentC> openedReplacement(const mzComStringC& fileName) {
    // The tag decides success, as the status of condOpenPart is dropped; it must start as NULL_TAG
    // for the test below to notice a file that did not open.
    tag_t part = NULL_TAG;
    (void)condOpenPart(fileName, mzComStringC(), metaTreePtrT{}, part);
    if (part == NULL_TAG) {
        throw nxCommandError("Konnte Dokumentendatei nicht öffnen.");
    }
    return newDocument(part);
}

// The component behind a valid selection: its object when that is one of the plug-in's own
// component objects; null for any other (a script's object holds no NX tag to trust).
NXOpen::Assemblies::Component* selectedComponent(const mzComVariantC& element) {
    const ProxyPtrT<cadSelectionC> selection = variantToSelection(element);
    if (!selection || !selection->IsValid()) {
        return nullptr;
    }
    const ProxyPtrT<cadObjectC> object = selection->GetObject();
    // The cast gives null for a null object as well as for one of another class. The caller leaves
    // out an element whose component comes back null.
    const auto* feature = dynamic_cast<const cadFeatureDefinitionC*>(object.get());
    return liveComponent(tagOfFeatureDefinition(feature));
}

// The name SetReplacementPart gets under Teamcenter: the command-line form of file; an empty
// text with the message added to errors when NX cannot convert it.
mzComStringC commandLineName(const mzComStringC& file, std::vector<mzComStringC>& errors) {
    // NX allocates this buffer, so it has to go back through UF_free, and only after the text has
    // been taken into name. It starts as null so that a failed call leaves nothing to free.
    char* cli_name = nullptr;
    const int code =
        UF_CALL_CARE(UF_UGMGR_convert_file_name_to_cli(Str2NXStr(file).GetUTF8Text(), &cli_name));
    const mzComStringC name = code == 0 ? utf8ToString(cli_name) : mzComStringC();
    if (cli_name != nullptr) {
        UF_free(cli_name);
    }
    // Two failures meet here: a non-zero code is reported with NX's message, a zero code with an
    // empty name gets a text of its own. An empty return value therefore comes with an entry in
    // errors, which replaceComponents relies on when it just returns.
    if (code != 0 || name.isEmpty()) {
        errors.push_back(code != 0 ? nxFailMessage(code)
                                   : mzComStringC("Teamcenter gives no name for '") + file + "'");
    }
    return name;
}

// Destroys the builder when the run leaves, also on an error no one catches here.
class replaceBuilderGuardC {
public:
    explicit replaceBuilderGuardC(NXOpen::Assemblies::ReplaceComponentBuilder* builder)
        : m_builder(builder) {}
    // Copying is barred because two guards holding the same builder would both call Destroy on it.
    replaceBuilderGuardC(const replaceBuilderGuardC&) = delete;
    replaceBuilderGuardC& operator=(const replaceBuilderGuardC&) = delete;
    ~replaceBuilderGuardC() { destroy(); }

    // Can be called early and again by the destructor: the second call finds null and returns. All
    // exceptions stop here, since one leaving the destructor would end the process.
    void destroy() {
        if (m_builder == nullptr) {
            return;
        }
        try {
            // The member is cleared before Destroy runs, so a Destroy that throws is not tried a
            // second time by the destructor.
            std::exchange(m_builder, nullptr)->Destroy();
        } catch (...) {
            MZ_LOG_ERROR("ReplaceComponents: the replace builder could not be destroyed");
        }
    }

private:
    NXOpen::Assemblies::ReplaceComponentBuilder* m_builder;
};

// Working state of one run, filled by position in onExecute, so the order of the fields must match
// the initialiser there. The builder is only borrowed; replaceBuilderGuardC destroys it.
struct replaceRunS {
    NXOpen::Assemblies::ReplaceComponentBuilder* m_builder;
    NXOpen::BasePart* m_part;
    mzComStringC m_documentFile;
    mzComVariantArrayC m_components;
    std::vector<mzComStringC> m_errors;
};

// The replacement part, the components and the commit; NX's errors are collected.
void replaceComponents(replaceRunS& run) {
    try {
        NXOpen::Assemblies::ReplaceComponentBuilder* repBuilder = run.m_builder;
        if (isTCActive() != 0) {
            // The file name is empty when the replacement was given as a representation or model
            // definition, because resolveReplacement then returns no document. The path of the
            // part itself is used in that case.
            const mzComStringC file =
                run.m_documentFile.isEmpty() ? fullPathOf(run.m_part) : run.m_documentFile;
            const mzComStringC name = commandLineName(file, run.m_errors);
            // Without a name nothing is added or committed. The reason is already in m_errors, so
            // onExecute still solves the constraints and then answers 0.
            if (name.isEmpty()) {
                return;
            }
            repBuilder->SetReplacementPart(Str2NXStr(name));
        } else {
            repBuilder->SetReplacementPart(run.m_part->FullPath());
        }
        for (int32_t i = 0; i < run.m_components.count(); ++i) {
            // Elements that yield no component are passed over without an entry in m_errors. Of
            // three selections with one invalid, two are added and the commit goes on with those.
            if (auto* component = selectedComponent(run.m_components[i])) {
                (void)repBuilder->ComponentsToReplace()->Add(component);
            }
        }
        (void)KV_REPLACE_CALL("repBuilder->Commit()", repBuilder->Commit());
    } catch (const NXOpen::NXException& error) {
        // One NX exception ends the whole sequence: if the second Add throws, the later components
        // and the commit are skipped and a single message is stored. Other exception types are not
        // caught here and leave through the guard in onExecute.
        const mzComStringC message = utf8ToString(error.Message());
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "Replace", message);
        run.m_errors.push_back(message);
    }
}

// The work assembly's constraints solved again inside the undo mark "Create Constraints".
void solveConstraints(NXOpen::BasePart& workPart) {
    NXOpen::Session* theSession = NXOpen::Session::GetSession();
    NXOpen::Assemblies::ComponentAssembly* assembly = workPart.ComponentAssembly();
    // The geometry behind the patterns is loaded before the constraint network is established and
    // solved.
    for (NXOpen::Assemblies::ComponentPattern* pattern : assembly->ComponentPatterns()) {
        pattern->LoadRelatedGeometry();
    }
    MZ_LOG_TRACE("Checkpoint");
    // The mark serves twice: it is the visible undo step during the solve, and DoUpdate takes it
    // as the point from which to update. It can be deleted only after that update.
    const NXOpen::Session::UndoMarkId updateUndo = theSession->SetUndoMark(
        NXOpen::Session::MarkVisibilityVisible, NXOpen::NXString("Create Constraints"));
    // Work on the network has to stay between BeginAssemblyConstraints and EndAssemblyConstraints.
    // An exception on the way skips the rest of the sequence and leaves onExecute before "Errors"
    // is set.
    NXOpen::Positioning::ComponentPositioner* positioner = assembly->Positioner();
    KV_REPLACE_CALL("positioner->BeginAssemblyConstraints()",
                    positioner->BeginAssemblyConstraints());
    // The network pointer is used only up to ClearNetwork. The answers of Solve and DoUpdate are
    // dropped and do not enter "Errors".
    NXOpen::Positioning::Network* network = positioner->EstablishNetwork();
    (void)KV_REPLACE_CALL("network->Solve()", static_cast<int32_t>(network->Solve()));
    positioner->ClearNetwork();
    (void)KV_REPLACE_CALL("theSession->UpdateManager()->DoUpdate(updateUndo)",
                          static_cast<int32_t>(theSession->UpdateManager()->DoUpdate(updateUndo)));
    theSession->DeleteUndoMark(updateUndo, NXOpen::NXString(""));
    KV_REPLACE_CALL("positioner->EndAssemblyConstraints()", positioner->EndAssemblyConstraints());
}

mzComVariantArrayC textArray(const std::vector<mzComStringC>& texts) {
    mzComVariantArrayC array;
    for (const mzComStringC& text : texts) {
        (void)array.append(mzComVariantC(text));
    }
    return array;
}

} // namespace

ReplaceComponentCommand::ReplaceComponentCommand()
    : Command(u"ReplaceComponents",
              {u"MetaDocument", u"Components", u"Replacement", u"ReplacementFileName",
               u"ReplacementModelDefinition", u"ReplacementModelDefinitionName",
               u"ReplacementModelRepresentation", u"ReplacementModelRepresentationName"},
              {u"Errors"}) {}

ProxyPtrT<cadCommandC> ReplaceComponentCommand::onClone() {
    return newCommand<ReplaceComponentCommand>();
}

// Goes from the most specific parameter to the least and stops at the first hit. A given
// representation wins over everything, even over a representation name passed with it; a given
// definition still honours that name. Only the last road, through a document, returns the document
// too, whose file name serves under Teamcenter.
ReplaceComponentCommand::replacementS ReplaceComponentCommand::resolveReplacement() {
    const ProxyPtrT<cadDocumentC> document = variantToDocument(parameter(u"Replacement"));
    const ProxyPtrT<cadModelDefinitionC> definition =
        variantToModelDefinition(parameter(u"ReplacementModelDefinition"));
    const ProxyPtrT<cadModelRepresentationC> representation =
        variantToModelRepresentation(parameter(u"ReplacementModelRepresentation"));
    const mzComStringC representationName = textParameter(u"ReplacementModelRepresentationName");
    if (representation) {
        return {representation, {}};
    }
    if (definition) {
        return {representationOfDefinition(definition, representationName), {}};
    }
    // The part file is opened only when neither a representation, a definition nor a document was
    // given.
    const ProxyPtrT<cadDocumentC> found =
        document ? document : openedReplacement(textParameter(u"ReplacementFileName"));
    const mzComStringC definitionName = textParameter(u"ReplacementModelDefinitionName");
    // An empty name selects the root definition. An unknown name is not replaced by the root: a
    // null result is refused below, unlike an unknown representation name, which falls back to the
    // default.
    const ProxyPtrT<cadModelDefinitionC> named =
        definitionName.isEmpty() ? found->GetRootModelDefinition()
                                 : found->GetModelDefinitionByName(definitionName);
    if (!named) {
        throw nxCommandError(kReplaceModelNotFound);
    }
    return {representationOfDefinition(named, representationName), found};
}

uint32_t ReplaceComponentCommand::onExecute() {
    return KV_TRACED_HOOK("onExecute()", [this] {
        // Resolved before the components are looked at, so a replacement that cannot be found is
        // refused even when "Components" is empty.
        const replacementS replacement = resolveReplacement();
        mzComVariantArrayC components;
        // A non-zero status from getArray is treated like an empty array: there is nothing to
        // replace, and the command ends before a builder exists.
        if (parameter(u"Components").getArray(&components) != 0 || components.count() == 0) {
            return 1U;
        }
        NXOpen::Part* workPart = NXOpen::Session::GetSession()->Parts()->Work();
        // A representation that is not the plug-in's own throws here, before its tag is read. The
        // null checks below also come before the builder is created, so these refusals leave
        // nothing to destroy.
        NXOpen::BasePart* part =
            livePart(requireNativeRepresentation(replacement.m_representation).strategy().tag());
        if (workPart == nullptr || part == nullptr) {
            throw nxCommandError(kReplaceModelNotFound);
        }
        replaceRunS run{
            KV_REPLACE_CALL("workPart->AssemblyManager()->"
                            "CreateReplaceComponentBuilder()",
                            workPart->AssemblyManager()->CreateReplaceComponentBuilder()),
            part,
            replacement.m_document ? replacement.m_document->GetFileName() : mzComStringC(),
            components,
            {}};
        // From here on the builder is destroyed on each way out, including exceptions from the
        // setters below.
        replaceBuilderGuardC guard(run.m_builder);
        run.m_builder->SetComponentNameType(1);
        // With false, the commit is confined to the components added to the builder and does not
        // reach other occurrences of the same part.
        run.m_builder->SetReplaceAllOccurrences(false);
        replaceComponents(run);
        // Destroyed explicitly so that the builder is gone before the constraints are solved; the
        // guard's destructor then finds null and does nothing.
        guard.destroy();
        solveConstraints(*workPart);
        setResult(u"Errors", mzComVariantC(textArray(run.m_errors)));
        // One stored message is enough for 0. That is still an ordinary answer and not an
        // exception, so the caller finds the details in "Errors".
        return run.m_errors.empty() ? 1U : 0U;
    }());
}

} // namespace KivoCadProxies::UGNX
