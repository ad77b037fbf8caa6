// The application object's file conversion: "ConvertFile" with its two converters, the
// neutral-model build and the native check-in, and "nativeCheckIn".

#include "host/myAppProxy.h"

#include "host/buildCall.h"
#include "host/conversionSteps.h"

#include "geomcore/creationOptionTable.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"
#include "proxies/cadExceptionC.h"
#include "proxies/cadNativeCheckinC.h"
#include "proxy/OnlineScriptingRoot.h"
#include "vormlib/ugpart.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/resourceText.h"
#include "link/typedCalls.h"

#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaDocumentKeywords.h"
#include "model/meta/metaTreeApi.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/traceFrameC.h"

#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_undo.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// The request's values, read the way the catalogue's dictionary answers "Item".
struct requestS {
    mzIDispatchC dictionary;
    mzIDispatchC watchdog;
    bool batched = false;
    mzComStringC source;
    mzComStringC target;
};

mzComVariantC item(const mzIDispatchC& dictionary, const char* key) {
    mzComVariantC value;
    (void)KivoCadComm::invoke(dictionary, mzComStringC("Item"), kDispatchMethod, &value,
                              mzComStringC(key));
    return value;
}

mzComStringC textItem(const mzIDispatchC& dictionary, const char* key) {
    mzComStringC text;
    (void)KivoCadComm::readCallResult(item(dictionary, key), &text);
    return text;
}

// A boolean, also when the catalogue stores it as an integer; false when missing.
bool flagItem(const mzIDispatchC& dictionary, const char* key) {
    const mzComVariantC value = item(dictionary, key);
    bool flag = false;
    if (KivoCadComm::readCallResult(value, &flag)) {
        return flag;
    }
    int32_t number = 0;
    return KivoCadComm::readCallResult(value, &number) && number != 0;
}

requestS readRequest(const mzComVariantC& request) {
    requestS values;
    values.dictionary = KivoCadProxies::variantToDispatch(request);
    (void)KivoCadComm::readCallResult(item(values.dictionary, "watchdog"), &values.watchdog);
    values.batched = flagItem(values.dictionary, "batched");
    values.source = textItem(values.dictionary, "source");
    values.target = textItem(values.dictionary, "target");
    return values;
}

// The warning of a source that cannot be loaded: the catalogue's text and the quoted source.
mzComStringC unloadableText(const mzComStringC& source) {
    return KivoCadComm::translateResourceText(mzComStringC("Msg_offline_003")) + mzComStringC("'") +
           source + mzComStringC("'");
}

// The error of a source that cannot be loaded with the reason given for it; the source is
// named once, so a reason that names it again ("<source>: ...") is given without it.
mzComStringC unloadableText(const mzComStringC& source, const mzComStringC& reason) {
    if (reason.isEmpty()) {
        return unloadableText(source);
    }
    std::string because = reason.toUtf8();
    const std::string named = source.toUtf8() + ": ";
    if (const size_t at = because.find(named); !source.isEmpty() && at != std::string::npos) {
        because.erase(at, named.size());
    }
    return unloadableText(source) + ": " + mzComStringC::fromUtf8(because.c_str());
}

void warnUnloadable(const mzComStringC& source) {
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "File conversion", unloadableText(source));
}

// "" when the source names an existing file (and, when asked, a non-empty target an existing
// folder); else the text naming the path.
mzComStringC pathProblem(const requestS& values, bool targetIsFolder) {
    if (!KivoCadSystem::fileExists(values.source)) {
        // What stands there is told: a folder, or a pipe or device, which is never read.
        if (KivoCadSystem::pathExists(values.source)) {
            return zTR("Quelle \"%1\" ist ein Ordner, keine Datei").arg(values.source);
        }
        if (mzComPathC(values.source).exists()) {
            return zTR("Quelle \"%1\" ist keine gewöhnliche Datei (eine Pipe, ein Gerät oder ein "
                       "Socket)")
                .arg(values.source);
        }
        return zTR("Quelldatei \"%1\" nicht gefunden").arg(values.source);
    }
    if (targetIsFolder && !values.target.isEmpty() && !KivoCadSystem::pathExists(values.target)) {
        return zTR("Zielordner \"%1\" nicht gefunden").arg(values.target);
    }
    return mzComStringC();
}

mzComStringC buildFailedText(const mzComStringC& source, const mzComStringC& reason) {
    const mzComStringC text = zTR("Erstellung von \"%1\" fehlgeschlagen").arg(source);
    return reason.isEmpty() ? text : text + ": " + reason;
}

// With simplifyAssemblies a PART's content goes into NX's work part, which is not saved. (A
// simplified ASSEMBLY makes and saves its one part, as any assembly does.)
bool buildsIntoTheWorkPart(m3dDocumentC& document) {
    mDocumentCreationOptionSettingsC settings =
        readCreationOptions(document.object()).getSettings();
    return isPart(document.getNodeHandle()) &&
           readCreationOptionInt(settings, "simplifyAssemblies") != 0;
}

bool hasPrtExtension(const mzComStringC& path) {
    const std::string text = path.toUtf8();
    const size_t dot = text.find_last_of('.');
    const size_t slash = text.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return false;
    }
    return mzComStringC::fromUtf8(text.substr(dot + 1).c_str()).compare(mzComStringC("prt"), 0) ==
           0;
}

} // namespace

int32_t myAppProxy::ConvertFile(mzComVariantC request) {
    return traceOperationT(MZ_TRACE_SITE, "ConvertFile(mVarArguments)", [&]() -> int32_t {
        mzComStringC errorText;
        const mzIDispatchC dictionary = KivoCadProxies::variantToDispatch(request);
        mzComStringC format;
        int32_t result = 0;
        if (KivoCadComm::invoke(dictionary, mzComStringC("Item"), kDispatchMethod, &format,
                                mzComStringC("command")) != 0 ||
            format.isEmpty()) {
            errorText = zTR("Formatangabe konnte nicht gelesen werden.");
        } else if (format == mzComStringC("META3DV2")) {
            result = ConvertMeta(request, errorText);
        } else if (format == mzComStringC("NATIVE")) {
            result = ConvertNative(request, errorText);
        } else {
            errorText =
                zTR("Angefordertes Ausgabeformat \"%1\" wird nicht unterstützt").arg(format);
        }
        if (result == 0) {
            mzComVariantC ignored;
            (void)KivoCadComm::invoke(dictionary, mzComStringC("Add"), kDispatchMethod, &ignored,
                                      mzComStringC("errors"), errorText);
        }
        return result;
    });
}

int32_t myAppProxy::ConvertMeta(const mzComVariantC& request, mzComStringC& errorText) {
    const tag_t displayBefore = displayPartTag();
    const requestS values = readRequest(request);
    (void)flagItem(values.dictionary, "newwindow");
    if (errorText = pathProblem(values, true); !errorText.isEmpty()) {
        return 0;
    }
    // The document owns the loaded tree (the loading façade hands it on).
    const metaObjectC loaded = metaObjectC::loadFromFile(values.source, 0, 1);
    m3dDocumentC document(loaded.getNodeHandle(), 1);
    if (document.getNodeHandle() == 0) {
        // Read before anything else can parse: the tree service keeps the thread's last error.
        const modelLoadProblemS problem = modelLoadProblem(values.source);
        if (!values.batched) {
            warnUnloadable(values.source);
        }
        // A file that opened but does not parse says so and where; only one that could not be
        // read is said not to open.
        errorText =
            problem.readNotParsed ? problem.text : unloadableText(values.source, problem.text);
        return 0;
    }
    // A text that parses but holds no part or assembly would build nothing and answer success.
    if (errorText = modelRootProblem(document.getNodeHandle()); !errorText.isEmpty()) {
        return 0;
    }
    dropFurtherDocuments(document.getNodeHandle(), values.source);
    if (!values.target.isEmpty()) {
        setPoolPath(document, values.target);
    }
    const std::set<tag_t> before = loadedPartTags();
    const neutralBuildS build = buildNeutralDocument(document.getNodeHandle(), values.source);
    if (build.result != 1) {
        // The driver's reason, when it gave one, follows the text that names the model.
        errorText = buildFailedText(values.source, build.reason);
        return 0;
    }
    // Success means a part file on disk: built and saved now, or found saved before. (Built into
    // NX's work part, nothing is saved by design; the options are read as the build set them up.)
    if (!buildsIntoTheWorkPart(document)) {
        if (const mzComStringC problem = unsavedPartProblem(build.partFile); !problem.isEmpty()) {
            errorText = buildFailedText(values.source, problem);
            return 0;
        }
    }
    traceModelPartFile(build.partFile);
    if (values.batched) {
        closeNewParts(before, displayBefore);
    }
    return 1;
}

namespace {

// ": " and the text of the exception being handled (a script error's source and description,
// NX's message, a builder error's message); "" for an exception that carries no text.
mzComStringC checkInExceptionText() {
    try {
        throw;
    } catch (const mzComPtrT<mzIException>& error) {
        mzComTextC source;
        mzComTextC description;
        if (error.isValid()) {
            (void)error->source(source);
            (void)error->description(description);
        }
        return ": " + mzComStringC(source.c_str()) + ", " + mzComStringC(description.c_str());
    } catch (const KivoCadProxies::cadExceptionC& error) {
        return ": " + error.getDescription();
    } catch (const NXOpen::NXException& error) {
        return ": " + utf8ToString(error.Message());
    } catch (const errorC& error) {
        return ": " + error.userText();
    } catch (const std::exception& error) {
        return ": " + utf8ToString(error.what());
    } catch (...) {
        return mzComStringC();
    }
}

} // namespace

int32_t myAppProxy::ConvertNative(const mzComVariantC& request, mzComStringC& errorText) {
    const requestS values = readRequest(request);
    if (errorText = pathProblem(values, false); !errorText.isEmpty()) {
        return 0;
    }
    const tag_t displayBefore = displayPartTag();
    const std::set<tag_t> before = loadedPartTags();
    const bool wasLoaded = isPartLoaded(values.source);
    tag_t part = NULL_TAG;
    mzComStringC reason;
    if (condOpenPart(values.source, mzComStringC(), 0, part, &reason) < 1) {
        if (!values.batched) {
            warnUnloadable(values.source);
        }
        // NX's reason follows, as the model road gives the tree service's.
        errorText = unloadableText(values.source, reason);
        return 0;
    }
    if (!hasPrtExtension(values.source)) {
        // The part just opened is saved, never whatever else NX shows.
        auto* opened = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(part));
        if (opened != nullptr) {
            std::unique_ptr<NXOpen::PartSaveStatus> status(opened->Save(true, false));
        }
    }
    int32_t result = 0;
    try {
        const ProxyPtrT<KivoCadProxies::cadNativeCheckinC> checkin(
            new KivoCadProxies::cadNativeCheckinC);
        mzIDispatchC root;
        (void)getObject(mzComStringC("iface.cadapplication"), root);
        (void)checkin->BindToScriptingRoot(
            KivoCadProxies::wrapScriptObject<KivoCadProxies::cadScriptingRootC>(root));
        (void)checkin->SetCadDocumentName(values.source);
        (void)checkin->SetOutputFileName(values.target);
        (void)checkin->SetCustomParameters(values.dictionary);
        if (checkin->Execute(false) != 0) {
            result = 1;
        } else {
            errorText = zTR("Verarbeitung des Native Checkin von Dokument %1 fehlgeschlagen")
                            .arg(values.source);
            const KivoCadProxies::textListT errors = checkin->GetErrorTexts();
            for (uint64_t i = 0; i < errors.count(); ++i) {
                errorText = errorText + errors.at(i);
            }
        }
    } catch (...) {
        // The check-in's error list is not read; the exception's own text says why.
        errorText = zTR("Verarbeitung des Native Checkin von Dokument %1 fehlgeschlagen")
                        .arg(values.source) +
                    checkInExceptionText();
        result = 0;
    }
    if (!wasLoaded && values.batched) {
        closeNewParts(before, displayBefore);
    }
    return result;
}

int32_t myAppProxy::nativeCheckIn() {
    return traceOperationT(MZ_TRACE_SITE, "nativeCheckIn()", [&]() -> int32_t {
        UF_UNDO_mark_id_t mark = 0;
        const bool marked = UF_UNDO_set_mark(UF_UNDO_visible, nullptr, &mark) == 0;
        // Every NX change of the check-in is taken back, also when an exception leaves it: the
        // exception goes on to the caller (its "Exception in" line written by the trace).
        const auto undo = [&]() {
            if (marked) {
                (void)UF_UNDO_undo_to_mark(mark, nullptr);
                (void)UF_UNDO_delete_mark(mark, nullptr);
            }
        };
        bool succeeded = false;
        mzComStringC errors;
        try {
            const ProxyPtrT<KivoCadProxies::cadNativeCheckinC> checkin(
                new KivoCadProxies::cadNativeCheckinC);
            (void)checkin->BindToCad(mzComStringC("iface.ugnx"));
            succeeded = checkin->Execute(true) != 0;
            const KivoCadProxies::textListT list = checkin->GetErrorTexts();
            for (uint64_t i = 0; i < list.count(); ++i) {
                errors = errors + list.at(i) + "\n";
            }
        } catch (...) {
            undo();
            throw;
        }
        if (!errors.isEmpty()) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelNotMade, "File conversion", errors);
        }
        undo();
        return succeeded && errors.isEmpty() ? 1 : 0;
    });
}
