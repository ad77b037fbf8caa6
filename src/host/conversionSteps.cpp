// The parts a conversion loaded, the model's root and the further documents after it, the tree
// service's load error, the part file a build named and its line in the trace log.

#include "host/conversionSteps.h"

#include "vormlib/ugpart.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "model/meta/metaDocumentKeywords.h"
#include "model/meta/metaTreeApi.h"

#include "KivoCadSystem/KivoCadSystem.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"

#include <memory>
#include <string>
#include <vector>

namespace {

NXOpen::PartCollection* parts() {
    return NXOpen::Session::GetSession()->Parts();
}

// The loaded part whose full path is the file, null when none.
NXOpen::BasePart* loadedPartAt(const mzComStringC& file) {
    const std::string wanted = file.toUtf8();
    for (NXOpen::BasePart* part : *parts()) {
        if (std::string(part->FullPath().GetUTF8Text()) == wanted) {
            return part;
        }
    }
    return nullptr;
}

mzComStringC lineText(metaTreePtrT node) {
    return mzComStringC::number(static_cast<int32_t>(metaApi::getLocation(node)));
}

bool isFurtherDocument(metaTreePtrT node) {
    const mzComStringC tag = metaApi::getTag(node);
    return metaApi::isNameNode(node) &&
           (tag == mzComStringC("PART") || tag == mzComStringC("ASSEMBLY"));
}

} // namespace

void closeNewParts(const std::set<tag_t>& before, tag_t displayBefore) {
    for (NXOpen::BasePart* part : *parts()) {
        if (before.count(part->Tag()) == 0) {
            part->Close(false, true);
        }
    }
    if (displayBefore == NULL_TAG || loadedPartTags().count(displayBefore) == 0) {
        return;
    }
    auto* display = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(displayBefore));
    if (display != nullptr) {
        std::unique_ptr<NXOpen::PartLoadStatus> status(parts()->SetDisplay(display, true, false));
    }
}

void dropFurtherDocuments(metaTreePtrT root, const mzComStringC& source) {
    std::vector<metaTreePtrT> further;
    for (metaTreePtrT node = metaApi::getNext(root); node != 0; node = metaApi::getNext(node)) {
        if (isFurtherDocument(node)) {
            further.push_back(node);
        }
    }
    for (const metaTreePtrT node : further) {
        // Left in the chain, the reader would run it too: a part of no target folder, built
        // into the working folder or taken for the first document's part of the same name.
        MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "File conversion",
                            mzComStringC("'") + source + "' line " + lineText(node) +
                                ": a further top-level " + metaApi::getTag(node) +
                                " is not converted; a model file converts its first document");
        metaApi::releaseNode(metaApi::detach(node));
    }
}

void traceModelPartFile(const mzComStringC& partFile) {
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               "File conversion: part file '" + partFile + "'");
}

tag_t displayPartTag() {
    NXOpen::BasePart* display = parts()->BaseDisplay();
    return display != nullptr ? display->Tag() : NULL_TAG;
}

mzComStringC modelRootProblem(metaTreePtrT root) {
    if (isPart(root) || isAssembly(root)) {
        return mzComStringC();
    }
    const mzComStringC keyword = nameOf(root);
    if (keyword.isEmpty()) {
        return "not a neutral model: no root keyword at line " + lineText(root);
    }
    const bool otherDocument = isDrawing(root) || isFigure(root) || isParamDocument(root);
    return mzComStringC(otherDocument ? "not a 3D part or assembly" : "not a neutral model") +
           ": root keyword " + keyword + " at line " + lineText(root);
}

modelLoadProblemS modelLoadProblem(const mzComStringC& source) {
    const metaTreeLastErrorC error = metaApi::lastError();
    if (error.message.isEmpty()) {
        // A text that parses to nothing: empty, or comments and blanks only.
        return {true, source + ": the file holds no node"};
    }
    if (error.line == 0) {
        // No place in the text: the file itself could not be read.
        return {false, source + ": " + error.message};
    }
    return {true, "the model does not parse: " + source + ":" +
                      mzComStringC::number(static_cast<int32_t>(error.line)) + ":" +
                      mzComStringC::number(static_cast<int32_t>(error.column)) + ": " +
                      error.message};
}

mzComStringC unsavedPartProblem(const mzComStringC& partFile) {
    if (isTCActive() != 0) {
        return mzComStringC();
    }
    NXOpen::BasePart* part = loadedPartAt(partFile);
    if (part != nullptr && part->IsModified()) {
        return "the part '" + partFile + "' is loaded with changes that were not saved";
    }
    if (!KivoCadSystem::fileExists(partFile)) {
        return "no part file was written: '" + partFile + "' is not on disk";
    }
    return mzComStringC();
}
