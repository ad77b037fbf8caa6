// The parts a conversion loaded.

#include "host/conversionSteps.h"

#include "NXOpen/PartCollection.h"
#include "NXOpen/PartLoadStatus.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"

#include <memory>

namespace {

NXOpen::PartCollection* parts() {
    return NXOpen::Session::GetSession()->Parts();
}

} // namespace

std::set<tag_t> loadedParts() {
    std::set<tag_t> tags;
    for (NXOpen::BasePart* part : *parts()) {
        tags.insert(part->Tag());
    }
    return tags;
}

void closeNewParts(const std::set<tag_t>& before, tag_t displayBefore) {
    for (NXOpen::BasePart* part : *parts()) {
        if (before.count(part->Tag()) == 0) {
            part->Close(false, true);
        }
    }
    if (displayBefore == NULL_TAG || loadedParts().count(displayBefore) == 0) {
        return;
    }
    auto* display = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(displayBefore));
    if (display != nullptr) {
        std::unique_ptr<NXOpen::PartLoadStatus> status(parts()->SetDisplay(display, true, false));
    }
}

tag_t displayPartTag() {
    NXOpen::BasePart* display = parts()->BaseDisplay();
    return display != nullptr ? display->Tag() : NULL_TAG;
}
