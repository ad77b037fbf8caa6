// The NX root's OpenDocument with options: the target folder and file name of the options, the
// SynchroniseOnLoad preference under Teamcenter, neutral model files through the LoadKV3
// command over a private temporary copy, foreign files imported into a part, parts opened.

#include "proxy/ScriptingRoot.h"

#include "proxy/internal/rootDocuments.h"
#include "proxy/model/nxModelObjects.h"
#include "proxy/nxDocumentSeam.h"

#include "proxies/cadCommandC.h"

#include "buildercommon/nxText.h"
#include "buildercommon/readCreationOptions.h"
#include "vormlib/ugimport.h"
#include "vormlib/ugpart.h"

#include "link/creationWarning.h"
#include "link/linkState.h"
#include "link/typedCalls.h"

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/m3d/m3dDocumentC.h"
#include "model/meta/metaObjectC.h"

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzLogChannel.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf_obj.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace KivoCadProxies::UGNX {

namespace {

// The item key of the options dictionary; empty when there is none or the call fails.
mzComVariantC optionItem(const KivoComApi::DictionaryObj& options, const char* key) {
    mzComVariantC value;
    if (options.isEmpty()) {
        return value;
    }
    (void)KivoCadComm::invokeItem(options.dispatch(), value, mzComVariantC(key));
    return value;
}

// An item that is no text counts as empty.
mzComStringC textOption(const KivoComApi::DictionaryObj& options, const char* key) {
    mzComStringC text;
    return optionItem(options, key).getString(&text) == 0 ? text : mzComStringC();
}

// The wanted SynchroniseOnLoad value: only an integer item is one.
std::optional<int32_t> synchroniseOption(const KivoComApi::DictionaryObj& options) {
    int32_t value = 0;
    if (optionItem(options, "SynchronizeStructureOnLoad").getInt(&value) != 0) {
        return std::nullopt;
    }
    return value;
}

// The folder without "." and ".." steps and without a trailing separator (a root stays).
mzComStringC normalisedFolder(const mzComStringC& folder) {
    std::filesystem::path normal = std::filesystem::path(folder.toUtf8()).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();
    }
    return mzComStringC::fromUtf8(normal.generic_string().c_str());
}

// The options' target folder and file name. A file name that is not a plain name (a separator,
// "." or "..") would put the part somewhere else than the target folder: it is refused.
struct targetS {
    mzComStringC m_directory;
    mzComStringC m_fileName;
};

targetS readTarget(const mzComStringC& fileName, const KivoComApi::DictionaryObj& options) {
    targetS target{textOption(options, "TargetDirectory"), textOption(options, "TargetFileName")};
    if (target.m_directory.isEmpty()) {
        target.m_directory = mzComPathC(fileName).parentPath().toString();
    }
    target.m_directory = normalisedFolder(target.m_directory);
    const mzComStringC& name = target.m_fileName;
    if (name.contains('/') || name.contains('\\') || name == mzComStringC(u".") ||
        name == mzComStringC(u"..")) {
        throw cadExceptionC(mzComStringC("Opening Document \"") + fileName +
                            "\" FAILED: TargetFileName \"" + name + "\" is no plain file name");
    }
    return target;
}

mzComStringC joined(const mzComStringC& folder, const mzComStringC& name) {
    return folder.isEmpty() ? name : folder + "/" + name;
}

struct loadStatusDeleterS {
    void operator()(NXOpen::PartLoadStatus* status) const { delete status; }
};
using loadStatusPtrT = std::unique_ptr<NXOpen::PartLoadStatus, loadStatusDeleterS>;

NXOpen::BasePart* partOf(tag_t tag) {
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(tag));
}

// ---- foreign files and parts --------------------------------------------------------------------

bool isImportedType(const mzComStringC& ext) {
    for (const char* type : {"stp", "step", "stl", "igs", "iges"}) {
        if (ext == mzComStringC(type)) {
            return true;
        }
    }
    return false;
}

// The part file an import makes: the target file name (the source's name without its extension
// when none is given) in the target folder, ending in ".prt". The STEP import adds ".prt" to the
// path it is given, so it gets the path without it.
mzComStringC importedPartPath(const mzComStringC& fileName, const targetS& target) {
    mzComStringC name =
        target.m_fileName.isEmpty() ? mzComPathC(fileName).stem() : target.m_fileName;
    if (!name.endsWith(mzComStringC(u".prt"), 0)) {
        name += ".prt";
    }
    return joined(target.m_directory, name);
}

void importForeignFile(const mzComStringC& ext, const mzComStringC& fileName,
                       const mzComStringC& partPath) {
    const bool isStep = ext == mzComStringC(u"stp") || ext == mzComStringC(u"step");
    const mzComStringC output =
        isStep ? partPath.left(partPath.length() - 4) : partPath; // without ".prt"
    if (importPart(ext, mzComPathC(fileName), mzComPathC(output)) != 1) {
        throw cadExceptionC(-1, mzComStringC(u"UGNXScriptingRoot::ImportDocument"),
                            mzComStringC(u"Import Failed."));
    }
}

ProxyPtrT<cadDocumentC> openOrImport(const documentSeamS& seam, const mzComStringC& ext,
                                     const mzComStringC& fileName, const targetS& target,
                                     synchroniseOnLoadScopeC& synchronise) {
    mzComStringC opened = fileName;
    if (isImportedType(ext)) {
        opened = importedPartPath(fileName, target);
        importForeignFile(ext, fileName, opened);
    } else if (ext != mzComStringC(u"prt")) {
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Proxy engine",
                            mzComStringC("Unsupported import file format '") + ext +
                                "'. Attempting to open the source file directly...");
    }
    const tag_t tag = [&] {
        // The preference goes back once the open is over, whether it gave a part or not.
        const tag_t answer = openPartOrThrow(opened);
        synchronise.restore();
        return answer;
    }();
    if (sessionParts()->BaseWork() == nullptr && sessionParts()->BaseDisplay() == nullptr) {
        const loadStatusPtrT status(sessionParts()->SetDisplay(partOf(tag), false, false));
    }
    return seam.m_newDocument(tag);
}

// ---- neutral model files ------------------------------------------------------------------------

// A new private file in the temporary folder, removed with the value.
class temporaryFileC {
public:
    temporaryFileC() { m_path.makeTempFileName(mzComStringC(u"quentar"), mzComStringC(u"tmp")); }
    ~temporaryFileC() {
        if (!path().isEmpty()) {
            (void)m_path.remove();
        }
    }
    temporaryFileC(const temporaryFileC&) = delete;
    temporaryFileC& operator=(const temporaryFileC&) = delete;

    mzComStringC path() const { return m_path.toString(); }

private:
    mzComPathC m_path;
};

mzComStringC failedOpenText(const mzComStringC& fileName) {
    return mzComStringC("Opening Document \"") + fileName + "\" FAILED!\n";
}

// The copy of the model that LoadKV3 builds: every document's "PoolPath" is the target folder,
// and the root's "FileName" the target file name when one is given.
void retarget(m3dDocumentC& document, const targetS& target) {
    if (!target.m_fileName.isEmpty()) {
        mDocumentCreationOptionsC options = readCreationOptions(document.object());
        mDocumentCreationOptionSettingsC::getSettingIn(options, mzComStringC(u"FileName"), 1)
            .setValue(target.m_fileName);
    }
    setPoolPath(document, target.m_directory);
}

void writeRetargetedCopy(const mzComStringC& fileName, const targetS& target,
                         const mzComStringC& copyPath) {
    const metaObjectC loaded = metaObjectC::loadFromFile(fileName, 0, 1);
    m3dDocumentC document(loaded.getNodeHandle(), 1);
    if (document.getNodeHandle() == 0) {
        throw cadExceptionC(failedOpenText(fileName) +
                            "The file could not be read: " + metaApi::lastError().message);
    }
    retarget(document, target);
    if (copyPath.isEmpty() || document.object().saveToFile(copyPath, 1, 0) != 1) {
        throw cadExceptionC(failedOpenText(fileName) + "The temporary copy could not be written");
    }
}

// The loaded part of the document LoadKV3 answered; null unless it is an NX document of this
// module whose part is still loaded (NX is never handed a null part).
NXOpen::BasePart* builtPart(const documentSeamS& seam, const ProxyPtrT<cadDocumentC>& document) {
    const tag_t tag = document ? seam.m_partOf(document) : NULL_TAG;
    if (tag == NULL_TAG || UF_OBJ_ask_status(tag) != UF_OBJ_ALIVE) {
        return nullptr; // none, or its part was closed
    }
    return partOf(tag);
}

ProxyPtrT<cadDocumentC> openNeutralModel(cadScriptingRootC& root, const documentSeamS& seam,
                                         const mzComStringC& fileName, const targetS& target) {
    const temporaryFileC copy;
    writeRetargetedCopy(fileName, target, copy.path());
    const ProxyPtrT<cadCommandManagerC> manager = root.GetCommandManager();
    const ProxyPtrT<cadCommandC> command =
        manager ? manager->GetCommand(ProxyPtrT<cadScriptingRootC>(&root), mzComStringC(u"LoadKV3"))
                : ProxyPtrT<cadCommandC>();
    if (!command) {
        throw cadExceptionC(failedOpenText(fileName) + "No LoadKV3 command");
    }
    (void)command->SetParameter(mzComStringC(u"FileName"), mzComVariantC(copy.path()));
    (void)command->Execute();
    const ProxyPtrT<cadDocumentC> document =
        variantToDocument(command->GetResult(mzComStringC(u"CadDocument")));
    NXOpen::BasePart* built = builtPart(seam, document);
    if (built == nullptr) {
        // What the command's run left as the thread's error, when it left one.
        mzComStringC buildMessage;
        (void)mzIDispatchC::lastExceptionText(&buildMessage);
        throw cadExceptionC(failedOpenText(fileName) + buildMessage);
    }
    const loadStatusPtrT status(sessionParts()->SetActiveDisplay(built, 0, 0));
    return document;
}

ProxyPtrT<cadDocumentC> openWithOptions(cadScriptingRootC& root, const mzComStringC& fileName,
                                        const KivoComApi::DictionaryObj& options) {
    const documentSeamS seam = requireDocumentSeam("OpenDocument");
    const targetS target = readTarget(fileName, options);
    synchroniseOnLoadScopeC synchronise(synchroniseOption(options));
    const mzComStringC ext = mzComPathC(fileName).extension().toLower();
    if (ext == mzComStringC(u"kv3")) {
        ProxyPtrT<cadDocumentC> document = openNeutralModel(root, seam, fileName, target);
        synchronise.restore();
        return document;
    }
    return openOrImport(seam, ext, fileName, target, synchronise);
}

} // namespace

ProxyPtrT<cadDocumentC> ScriptingRoot::onOpenDocument(mzComStringC fileName,
                                                      KivoComApi::DictionaryObj options) {
    return KV_TRACED_HOOK("onOpenDocument(mFileName, pParamsDictionary)",
                          openWithOptions(*this, fileName, options));
}

} // namespace KivoCadProxies::UGNX
