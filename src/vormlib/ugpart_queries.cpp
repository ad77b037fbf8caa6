// What NX is asked about parts: file existence on disk or in Teamcenter, the Teamcenter switch,
// load state, the read-only display part, piece parts, full loads, and the undisplay of an
// assembly's children.
#include "vormlib/ugpart.h"

#include "vormlib/ugteamcenter.h"
#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "runtime/com/mzComPathC.h"

#include "NXOpen/Assemblies/Component.h"
#include "NXOpen/Assemblies/ComponentAssembly.h"
#include "NXOpen/NXException.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "uf.h"
#include "uf_attr.h"
#include "uf_part.h"
#include "uf_ugmgr.h"
#include "uf_undo.h"

#include <string>

namespace {

// NX's answers of UF_PART_is_loaded below its error codes.
constexpr int32_t kPartPartiallyLoaded = 2;

int32_t teamcenterFileExists(const mzComStringC& fileName) {
    const std::string name = fileName.left(kMaxFileSpecSize).toUtf8();
    char number[UF_UGMGR_PARTNO_BUFSIZE] = {};
    char revision[UF_UGMGR_PARTREV_BUFSIZE] = {};
    char fileType[UF_UGMGR_FTYPE_BUFSIZE] = {};
    char datasetName[UF_UGMGR_FNAME_BUFSIZE] = {};
    const int32_t decoded = UF_CALL(
        UF_UGMGR_decode_part_file_name(name.c_str(), number, revision, fileType, datasetName));
    if (decoded != 0) {
        const std::string report =
            "Invalid encoded file name for this operation: " + fileName.toUtf8();
        (void)reportUfError(__FILE__, __PRETTY_FUNCTION__, __LINE__, report.c_str(), decoded, 1);
        return 0;
    }
    const int32_t item =
        tcItemExists(utf8ToString(number), utf8ToString(revision), utf8ToString(datasetName));
    if (item != 1) {
        return item;
    }
    int count = 0;
    UF_ATTR_part_attr_t* attributes = nullptr;
    const int32_t asked =
        UF_CALL(UF_ATTR_ask_part_attrs_in_file(name.c_str(), &count, &attributes));
    if (attributes != nullptr) {
        UF_free(attributes);
    }
    return asked == 0 && count > 0 ? 1 : -1;
}

int32_t ugFileExistsBody(const mzComStringC& fileName, int32_t ugManagerActive) {
    if (ugManagerActive == 0) {
        return mzComPathC(fileName).exists() ? 1 : 0;
    }
    return teamcenterFileExists(fileName);
}

bool isPartLoadedBody(const mzComStringC& name) {
    const int32_t loaded = UF_PART_is_loaded(Str2NXStr(name).GetUTF8Text());
    MZ_LOG_TRACE(mzComStringC("isPartLoaded: ") + name);
    if (loaded == UF_PART_FULLY_LOADED || loaded == kPartPartiallyLoaded) {
        return true;
    }
    if (loaded > kPartPartiallyLoaded) {
        // An NX error code: asked once more through the check so that it is reported (the
        // call text is NX's report text, spaces included).
        // clang-format off
        (void)UF_CALL_CARE(UF_PART_is_loaded( Str2NXStr( name ).GetUTF8Text() ));
        // clang-format on
    }
    return false;
}

bool isDispReadOnlyBody() {
    NXOpen::BasePart* display = NXOpen::Session::GetSession()->Parts()->BaseDisplay();
    return display == nullptr || display->IsReadOnly();
}

NXOpen::BasePart* partOrDisplay(tag_t targetPart) {
    if (targetPart == NULL_TAG) {
        return NXOpen::Session::GetSession()->Parts()->BaseDisplay();
    }
    return dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(targetPart));
}

void undisplayChildren(NXOpen::BasePart& part) {
    NXOpen::Assemblies::ComponentAssembly* assembly = part.ComponentAssembly();
    NXOpen::Assemblies::Component* root = assembly != nullptr ? assembly->RootComponent() : nullptr;
    if (root == nullptr) {
        return;
    }
    for (NXOpen::Assemblies::Component* child : root->GetChildren()) {
        auto* prototype = dynamic_cast<NXOpen::BasePart*>(child->Prototype());
        if (prototype != nullptr) {
            prototype->Undisplay();
        }
    }
}

int32_t closeAllChildrenBody(tag_t targetPart) {
    NXOpen::BasePart* part = partOrDisplay(targetPart);
    if (part == nullptr) {
        return 1;
    }
    UF_UNDO_mark_id_t mark = 0;
    (void)UF_CALL_CARE(UF_UNDO_set_mark(UF_UNDO_invisible, "blitzDings", &mark));
    const bool wasModified = UF_PART_is_modified(part->Tag());
    undisplayChildren(*part);
    // Undisplaying must not leave the assembly changed; when NX marked it modified anyway, the
    // mark takes it back.
    if (UF_PART_is_modified(part->Tag()) != wasModified) {
        (void)UF_CALL_CARE(UF_UNDO_undo_to_mark(mark, nullptr));
    }
    (void)UF_CALL_CARE(UF_UNDO_delete_mark(mark, nullptr));
    return 1;
}

void disposeLoadStatus(NXOpen::PartLoadStatus* status) {
    if (status != nullptr) {
        status->Dispose();
    }
}

NXOpen::Assemblies::Component* rootComponent(NXOpen::BasePart& part) {
    NXOpen::Assemblies::ComponentAssembly* assembly = part.ComponentAssembly();
    return assembly != nullptr ? assembly->RootComponent() : nullptr;
}

} // namespace

int32_t ugFileExists(const mzComStringC& fileName, const int32_t& ugManagerActive) {
    return UG_PUBLIC_FUNCTION("ugFileExists( fileName, ugManagerActive)",
                              ugFileExistsBody(fileName, ugManagerActive));
}

int32_t isTCActive() {
    logical ugManagerActive = false;
    if (UF_CALL(UF_is_ugmanager_active(&ugManagerActive)) != 0) {
        return 0;
    }
    return ugManagerActive ? 1 : 0;
}

bool isPartLoaded(const mzComStringC& name) {
    return UG_PUBLIC_FUNCTION("isPartLoaded( name )", isPartLoadedBody(name));
}

bool isDispReadOnly() {
    return UG_PUBLIC_FUNCTION("isDispReadOnly()", isDispReadOnlyBody());
}

bool isPiecePart(NXOpen::BasePart* part) {
    if (part->ComponentAssembly() == nullptr) {
        return true;
    }
    try {
        return rootComponent(*part) == nullptr;
    } catch (const NXOpen::NXException&) {
        // A partially loaded part may not know its components yet: load it and ask again.
        disposeLoadStatus(part->LoadFully());
    }
    return rootComponent(*part) == nullptr;
}

void fullyLoadPart(tag_t part) {
    auto* nxPart = dynamic_cast<NXOpen::Part*>(NXOpen::NXObjectManager::Get(part));
    if (nxPart != nullptr && !nxPart->IsFullyLoaded()) {
        disposeLoadStatus(nxPart->LoadFully());
    }
}

int32_t closeAllChildren(tag_t targetPart) {
    return UG_PUBLIC_FUNCTION("closeAllChildren(targetPart)", closeAllChildrenBody(targetPart));
}

std::set<tag_t> loadedPartTags() {
    std::set<tag_t> tags;
    for (NXOpen::BasePart* part : *NXOpen::Session::GetSession()->Parts()) {
        tags.insert(part->Tag());
    }
    return tags;
}

void closePartAloneIfLoaded(tag_t part) {
    // UF_PART_close: the part alone, also when modified.
    constexpr int kPartAlone = 0;
    constexpr int kEvenModified = 1;
    if (loadedPartTags().count(part) != 0) {
        (void)UF_CALL_CARE(UF_PART_close(part, kPartAlone, kEvenModified));
    }
}
