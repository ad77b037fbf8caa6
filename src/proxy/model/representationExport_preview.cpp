// The preview images of a representation's part: NX's picture of the part's fitted view, made
// under an unpredictable temporary name beside the target and moved over it only once NX made
// it, with NX's display part and work occurrence given back on every path.

#include "proxy/model/representationExport.h"

#include "proxies/cadExceptionC.h"

#include "link/creationWarning.h"
#include "link/globalOptionsC.h"
#include "link/linkState.h"
#include "vormlib/exportTargetC.h"

#include "uf_assem.h"
#include "uf_disp.h"
#include "uf_legacy.h"
#include "uf_part.h"

#include <exception>
#include <string>
#include <system_error>

namespace KivoCadProxies::UGNX {

namespace fs = std::filesystem;

namespace {

// Remembers NX's display part, work occurrence and work part, and gives them back when it ends.
class previewDisplayScopeC {
public:
    previewDisplayScopeC()
        : m_display(UF_PART_ask_display_part()), m_occurrence(UF_ASSEM_ask_work_occurrence()),
          m_workPart(UF_ASSEM_ask_work_part()) {}
    ~previewDisplayScopeC() {
        if (m_display != NULL_TAG && UF_PART_ask_display_part() != m_display) {
            (void)UF_PART_set_display_part(m_display);
        }
        if (m_occurrence != NULL_TAG) {
            (void)UF_ASSEM_set_work_occurrence(m_occurrence);
        } else if (m_workPart != NULL_TAG && UF_ASSEM_ask_work_part() != m_workPart) {
            (void)UF_ASSEM_set_work_part(m_workPart);
        }
    }
    previewDisplayScopeC(const previewDisplayScopeC&) = delete;
    previewDisplayScopeC& operator=(const previewDisplayScopeC&) = delete;

private:
    tag_t m_display;
    tag_t m_occurrence;
    tag_t m_workPart;
};

bool previewsWanted() {
    int32_t wanted = 1;
    (void)KivoCadComm::getGlobalOptions(mzComStringC("vormnx"))
        .getOption(mzComStringC("Interface"), mzComStringC("Create2DPreviews"),
                   mzComVariantC(mzComStringC("1")))
        .toInt(&wanted);
    return wanted != 0;
}

bool isAnyFile(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// NX's image of the part under the name (NX adds the extension); true when NX made it.
bool createImage(tag_t part, const fs::path& name, bool asBitmap) {
    previewDisplayScopeC restore;
    if (UF_PART_set_display_part(part) != 0) {
        return false;
    }
    (void)uc6432("", 1);
    return UF_DISP_create_image(name.string().c_str(), asBitmap ? UF_DISP_BMP : UF_DISP_JPEG,
                                UF_DISP_ORIGINAL) == 0;
}

// Makes the image under a temporary name beside the image file and moves it over that file.
bool makePreview(tag_t part, const fs::path& imageFile, bool asBitmap) {
    exportTargetC file(imageFile);
    const fs::path made = file.isWritableTarget() ? file.temporaryPath() : fs::path();
    if (made.empty()) {
        return false;
    }
    (void)file.temporaryName(); // closed: NX writes the file by its name
    // NX adds the extension itself: it is given the name without it.
    return createImage(part, made.parent_path() / made.stem(), asBitmap) && file.replaceTarget();
}

void warnPreview(KivoCadXchg::warnLevel level, const mzComStringC& message) {
    MZ_CREATION_WARNING(level, kExportEngine, message);
}

} // namespace

int32_t exportPreview(tag_t part, const fs::path& target, bool asBitmap) {
    if (!previewsWanted()) {
        warnPreview(KivoCadXchg::warnLevelNote,
                    "Creation of 2D preview files aborted due to user setting.");
        return 1;
    }
    // NX names the file: the target's folder and stem with the extension of the format.
    const fs::path folder = target.parent_path();
    const std::string extension = asBitmap ? ".bmp" : ".jpg";
    const std::string stem = target.stem().string();
    const fs::path imageFile = exportFileInFolder(folder, stem, extension);
    const mzComStringC shown = pathText(imageFile);
    if (isAnyFile(imageFile)) {
        warnPreview(KivoCadXchg::warnLevelSubstituted, mzComStringC("Preview file '") + shown +
                                                           "' already exists. It will be " +
                                                           "overwritten.");
    }
    bool made = false;
    try {
        made = makePreview(part, imageFile, asBitmap);
    } catch (const std::exception&) {
        // NX's exceptions and those of the file system alike.
        made = false;
    }
    if (!made) {
        warnPreview(KivoCadXchg::warnLevelLost,
                    mzComStringC("Failed to create preview file '") + shown + "'!");
        return 0;
    }
    return 1;
}

} // namespace KivoCadProxies::UGNX
