// FOEFEAT: a geometry file carried inside the model, written into a folder of its own under the
// temporary folder, opened as a part and its bodies copied into the part being built; under
// Teamcenter the file goes through NX's import first and the part the import makes is opened and
// copied the same way. The file name comes from the model, so only a plain file name is
// accepted; the folder is removed and the opened part closed however the command ends.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/errorC.h"
#include "buildercommon/nxText.h"
#include "geomcore/features/featureBuilderUtils.h"
#include "geomcore/features/featureCommandFrame.h"
#include "geomcore/internal/buildSupport.h"

#include "vormlib/ugPartC.h"
#include "vormlib/ugbodies.h"
#include "vormlib/ugimport.h"
#include "vormlib/uglayer.h"
#include "vormlib/ugpart.h"
#include "vormlib/ugpaths.h"
#include "vormlib/ugtools.h"

#include "link/resourceText.h"

#include "model/features/m3dFeatForeignC.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_obj.h"
#include "uf_part.h"

#include "os/osFile.h"
#include "os/osThread.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

// UF_PART_close: the part with its components, closed also when modified.
constexpr int kCloseWholeTree = 1;
constexpr int kCloseUnloadModified = 1;
// The folders a run tries before it gives up finding a free name.
constexpr int32_t kFolderAttempts = 1000;

void displayOn() {
    (void)UF_CALL(UF_DISP_set_display(kDisplayOn));
}

mzComStringC pathText(const fs::path& path) {
    return mzComStringC::fromUtf8(path.string().c_str());
}

constexpr const char* kRunFolderPrefix = "nxTemp";

// The process of a run folder's name "nxTemp<process>_<n>"; 0 for any other name.
uint32_t processOfRunFolder(const std::string& name) {
    const size_t prefix = std::strlen(kRunFolderPrefix);
    const size_t underscore = name.find('_', prefix);
    const auto allDigits = [&](size_t from, size_t to) {
        return to > from && to - from <= 9 &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(from),
                           name.begin() + static_cast<std::ptrdiff_t>(to),
                           [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    if (name.rfind(kRunFolderPrefix, 0) != 0 || underscore == std::string::npos ||
        !allDigits(prefix, underscore) || !allDigits(underscore + 1, name.size())) {
        return 0;
    }
    return static_cast<uint32_t>(std::stoul(name.substr(prefix, underscore - prefix)));
}

// The run folders a process left when it was killed before it could remove them, removed: a
// folder "nxTemp<process>_<n>" of this user whose process has ended. A folder of a process that
// lives (whoever it is), of another user, and a link, file or anything else of such a name
// stay. Once a process, when its first foreign file is written.
void sweepFoldersOfEndedRuns(const fs::path& base) {
    static std::once_flag swept;
    std::call_once(swept, [&base]() {
        std::error_code error;
        for (fs::directory_iterator it(base, error), end; !error && it != end;
             it.increment(error)) {
            const fs::path folder = it->path();
            const uint32_t process = processOfRunFolder(folder.filename().string());
            std::error_code ignored;
            osFileInfoS info{};
            if (process == 0 || process == osCurrentProcessId() || osIsProcessAlive(process) ||
                !fs::is_directory(fs::symlink_status(folder, ignored)) ||
                !osDescribePath(folder.c_str(), &info) || info.m_ownerId != osCurrentUserId()) {
                continue;
            }
            (void)fs::remove_all(folder, ignored); // a link inside is removed, never followed
        }
    });
}

// A folder of this run under the temporary folder, prefix "nxTemp"; removed with its contents
// when the command ends, whatever way. A folder an earlier run left is removed only when that
// run's process has ended (sweepFoldersOfEndedRuns).
class runFolderC {
public:
    runFolderC() {
        const fs::path base(KivoCadSystem::resolveEnvironment(mzComStringC("%temp%")).toUtf8());
        std::error_code error;
        if (!fs::is_directory(base, error)) {
            failWithDisplayOn(makeErrorLocationText("The temporary folder '" + pathText(base) +
                                                        "' does not exist",
                                                    __FILE__, __LINE__));
        }
        sweepFoldersOfEndedRuns(base);
        const std::string stem = kRunFolderPrefix + std::to_string(osCurrentProcessId()) + "_";
        for (int32_t i = 0; i < kFolderAttempts; ++i) {
            const fs::path candidate = base / (stem + std::to_string(i));
            if (fs::create_directory(candidate, error)) {
                m_folder = candidate;
                return;
            }
        }
        failWithDisplayOn(makeErrorLocationText(
            "No folder for the foreign file could be made in '" + pathText(base) + "'", __FILE__,
            __LINE__));
    }
    ~runFolderC() {
        std::error_code error;
        (void)fs::remove_all(m_folder, error);
    }
    runFolderC(const runFolderC&) = delete;
    runFolderC& operator=(const runFolderC&) = delete;

    const fs::path& path() const { return m_folder; }

private:
    fs::path m_folder;
};

// The part opened from the foreign file, closed when the command ends, whatever way.
class openedPartC {
public:
    explicit openedPartC(tag_t part) : m_part(part) {}
    ~openedPartC() {
        if (m_part != NULL_TAG) {
            (void)UF_CALL_CARE(UF_PART_close(m_part, kCloseWholeTree, kCloseUnloadModified));
        }
    }
    openedPartC(const openedPartC&) = delete;
    openedPartC& operator=(const openedPartC&) = delete;

    tag_t tag() const { return m_part; }

private:
    tag_t m_part;
};

// FILENAME as it may be used: not empty (else the catalogue's message) and a plain file name
// that stays in the folder (else an error naming it).
void checkFileName(const mzComStringC& fileName) {
    if (fileName.isEmpty()) {
        displayOn();
        throw errorC(KivoCadComm::translateResourceText(mzComStringC("Msg_offline_005")));
    }
    if (!isPlainFileName(fileName)) {
        failWithDisplayOn(makeErrorLocationText(
            "FILENAME '" + fileName + "' of the foreign feature is no plain file name", __FILE__,
            __LINE__));
    }
}

fs::path foreignFilePath(const fs::path& folder, const mzComStringC& fileName) {
    const std::optional<fs::path> joined =
        joinInsideFolder(folder, fileName.toUtf8(), modelPathDepthE::fileInFolder);
    if (!joined.has_value()) {
        failWithDisplayOn(makeErrorLocationText(
            mzComStringC::fromUtf8(
                leavesFolderMessage("FILENAME", fileName.toUtf8(), "temporary", folder).c_str()),
            __FILE__, __LINE__));
    }
    return *joined;
}

// A STEP file needs NX's STEP translator folder.
void checkStepTranslator(const mzComStringC& formatName) {
    if (formatName.toUpper() != mzComStringC("STP")) {
        return;
    }
    char* value = nullptr;
    (void)UF_CALL_CARE(UF_translate_variable("STEP214UG_DIR", &value));
    const mzComStringC folder = utf8ToString(value != nullptr ? value : "");
    std::error_code error;
    if (folder.isEmpty() || !fs::is_directory(fs::path(folder.toUtf8()), error)) {
        throw makeErrorLocationText("The STEP214 directory " + folder +
                                        " does not exist. Please install the optional "
                                        "TRANSLATOR feature.",
                                    __FILE__, __LINE__);
    }
}

// NX's reason for refusing the foreign file with the file named as the model names it: the
// folder it was written to is the run's own and tells the user nothing.
mzComStringC namedAsInModel(mzComStringC reason, const mzComStringC& path,
                            const mzComStringC& fileName) {
    return reason.replace(path, fileName);
}

// Opens the file as a part: none ends the build with NX's reason, which says what its reader
// found wrong with the file and where; a warning is logged.
tag_t openForeignPart(const mzComStringC& path, const mzComStringC& fileName) {
    int32_t status = 0;
    mzComStringC reason;
    const tag_t opened = loadPart(path, status, reason);
    if (status == 0) {
        return opened;
    }
    displayOn();
    if (opened == NULL_TAG) {
        throw makeErrorLocationText(zTR("Datei %1 konnte nicht geladen werden. ").arg(fileName) +
                                        namedAsInModel(reason, path, fileName),
                                    __FILE__, __LINE__);
    }
    MZ_LOG_TRACE("Part '" + path +
                 "' generated a warning on load: " + (status > 1 ? reason : mzComStringC()));
    return opened;
}

// A payload that cannot be read is refused saying why, before a file is written from it.
void checkPayload(m3dFeatForeignC& foreign) {
    const std::string problem = foreign.getForeignData().problem();
    if (!problem.empty()) {
        displayOn();
        throw errorC("The FEATDATA payload of the foreign feature cannot be read: " +
                     mzComStringC::fromUtf8(problem.c_str()));
    }
}

// The part file the STEP import makes: its target with ".prt" added. The other imports put
// their bodies into the work part, which is the part being built.
bool importMakesPartFile(const mzComStringC& type) {
    return type.compare(mzComStringC("stp"), 0) == 0 || type.compare(mzComStringC("step"), 0) == 0;
}

// Opens a part file the import wrote in the run's folder. Under Teamcenter the file is no
// item of the vault, so it is opened by its path; none ends the build with NX's reason.
tag_t openImportedPart(const mzComStringC& path, const mzComStringC& fileName) {
    NXOpen::PartLoadStatus* status = nullptr;
    tag_t opened = NULL_TAG;
    mzComStringC reason;
    try {
        NXOpen::BasePart* part =
            NXOpen::Session::GetSession()->Parts()->OpenBase(Str2NXStr(path), &status);
        opened = part != nullptr ? part->Tag() : NULL_TAG;
    } catch (const NXOpen::NXException& error) {
        reason = utf8ToString(error.Message());
    }
    if (status != nullptr) {
        status->Dispose();
    }
    if (opened == NULL_TAG) {
        displayOn();
        throw makeErrorLocationText(zTR("Datei %1 konnte nicht geladen werden. ").arg(fileName) +
                                        namedAsInModel(reason, path, fileName),
                                    __FILE__, __LINE__);
    }
    return opened;
}

// Under Teamcenter: NX's import of the file into the run's folder, under a name no component of
// the work part bears. The part a STEP import makes is opened and its bodies copied into the
// displayed part as a part file's are; a file NX does not import ends the build, so no geometry
// is lost without a word.
void importUnderTeamcenter(const fs::path& folder, const fs::path& file,
                           const mzComStringC& fileName, tag_t displayed) {
    const mzComStringC targetName = createUniqueName(fileName, UF_component_type);
    const mzComStringC target = pathText(folder / fs::path(targetName.toUtf8()));
    const mzComStringC filePath = pathText(file);
    const mzComStringC type = mzComPathC(filePath).extension();
    if (importPart(type, mzComPathC(filePath), mzComPathC(target)) != 1) {
        failWithDisplayOn(makeErrorLocationText("The foreign file '" + fileName +
                                                    "' could not be imported under Teamcenter",
                                                __FILE__, __LINE__));
    }
    if (!importMakesPartFile(type)) {
        return;
    }
    const openedPartC source(openImportedPart(target + ".prt", fileName));
    meta3dComFeatForeignC::copyBodyFeatures(source.tag(), displayed);
}

// The solids the foreign feature brought into the part, recorded under it, so that a cut that
// passes through one names the model's feature.
void recordForeignSolids(ugPartC& part, const m3dFeatForeignC& foreign, tag_t displayed,
                         const std::vector<tag_t>& before) {
    for (const tag_t body : getAllBodiesfromPart(displayed)) {
        if (std::find(before.begin(), before.end(), body) == before.end()) {
            part.addForeignSolid(body, foreign);
        }
    }
}

void buildForeignNode(metaTreePtrT firstChild, void* data) {
    ugPartC& part = featurePart(data, "FOEFEAT");
    mDocumentCreationOptionSettingsC settings = partCreationSettings(part);
    const ugSaveLayerC solidLayer(mzComStringC("solid"), settings);
    m3dFeatForeignC foreign(commandNode(firstChild), 0);
    m3dFeatForeignInfoC info = foreign.getForeignInfo();
    const mzComStringC fileName = info.getFileName();
    checkFileName(fileName);
    checkPayload(foreign);

    const runFolderC folder;
    const fs::path file = foreignFilePath(folder.path(), fileName);
    const mzComStringC filePath = pathText(file);
    (void)foreign.saveForeignData(filePath);
    std::error_code error;
    if (!fs::exists(file, error)) {
        displayOn();
        throw errorC(zTR("%1 wurde nicht gefunden").arg(filePath));
    }
    checkStepTranslator(info.getFormatName());
    const tag_t displayed = UF_PART_ask_display_part();
    const std::vector<tag_t> bodiesBefore = getAllBodiesfromPart(displayed);
    if (isTCActive() != 0) {
        importUnderTeamcenter(folder.path(), file, fileName, displayed);
    } else {
        const openedPartC source(openForeignPart(filePath, fileName));
        meta3dComFeatForeignC::copyBodyFeatures(source.tag(), displayed);
    }
    (void)UF_CALL_CARE(UF_PART_set_display_part(displayed));
    recordForeignSolids(part, foreign, displayed, bodiesBefore);
}

} // namespace

void meta3dComFeatForeignC::execute(metaReaderC&, metaTreePtrT node, void* data) {
    FEATURE_COMMAND_FRAME(buildForeignNode(node, data));
}
