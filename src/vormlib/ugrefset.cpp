// Reference sets of a built part from the creation options, and reference sets found by name.
#include "vormlib/ugrefset.h"

#include "vormlib/ugbodies.h"
#include "vormlib/ugtools.h"

#include "buildercommon/modelPlace.h"
#include "buildercommon/nxText.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/NXException.h"
#include "NXOpen/ReferenceSet.h"
#include "uf.h"
#include "uf_obj.h"

#include <vector>

namespace {

using namespace NXOpen;

constexpr int kNameExists = 650030;

struct refSetEntryS {
    mzComStringC kind;
    mzComStringC name; // upper-cased, not trimmed
};

// An option whose KEY begins with "REFSET": its VAL and the node it is read from.
struct refSetOptionS {
    mzComStringC value;
    metaTreePtrT node = 0;
};

// The options whose KEY begins with "REFSET", in option order.
std::vector<refSetOptionS> refSetOptions(mDocumentCreationOptionSettingsC& settings) {
    std::vector<refSetOptionS> options;
    const mzComStringC prefix("REFSET");
    for (int32_t i = 0; i < settings.settingCount(); ++i) {
        mDocumentCreationOptionSettingC setting = settings.settingAt(i);
        if (setting.getKey().startsWith(prefix)) {
            options.push_back({setting.getValue(), setting.getNodeHandle()});
        }
    }
    return options;
}

// The option's place in the model, on a line of its own after a warning's text; the options
// node itself when the catalogue completed the option.
mzComStringC placeLine(const refSetOptionS& option, mDocumentCreationOptionSettingsC& settings) {
    const mzComStringC place = modelPlace::placeInText(option.node, settings.getNodeHandle());
    return place.isEmpty() ? place : "\n" + place;
}

// "kind:name[:...]": the kind before the first ":", the name up to the next one.
refSetEntryS splitEntry(mzComStringC value) {
    refSetEntryS entry;
    entry.kind = value.splitFirst(mzComStringC(":"));
    entry.name = value.splitFirst(mzComStringC(":")).toUpper();
    return entry;
}

mzComStringC referenceSetEngineOf(BasePart* part) {
    return "Geometry engine; part '" + NXStr2Str(part->Leaf()) + "'";
}

std::vector<NXObject*> objectsOf(const pageMemC<unsigned int>& tags) {
    std::vector<NXObject*> objects;
    for (uint64_t i = 0; i < tags.count(); ++i) {
        if (auto* object = dynamic_cast<NXObject*>(NXObjectManager::Get(tags.at(i)))) {
            objects.push_back(object);
        }
    }
    return objects;
}

void createSet(BasePart* part, const mzComStringC& name, const std::vector<NXObject*>& objects,
               const mzComStringC& place) {
    ReferenceSet* made = nullptr;
    try {
        made = part->CreateReferenceSet();
        made->SetName(makeNXObjectName(name));
        made->AddObjectsToReferenceSet(objects);
    } catch (const NXException& error) {
        if (made != nullptr) {
            part->DeleteReferenceSet(made);
        }
        if (error.ErrorCode() != kNameExists) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, referenceSetEngineOf(part),
                                "Failed to create Reference Set '" + name +
                                    "': " + mzComStringC::fromUtf8(error.Message(), -1) + place);
        }
    }
}

} // namespace

void nxRefSetC::createRefSets(mDocumentCreationOptionSettingsC& settings) {
    for (const refSetOptionS& option : refSetOptions(settings)) {
        const refSetEntryS entry = splitEntry(option.value);
        if (entry.kind.toLower() == mzComStringC("default")) {
            continue;
        }
        pageMemC<unsigned int> tags;
        (void)getObjectsByType(m_part->Tag(), entry.kind, tags);
        if (tags.count() == 0) {
            MZ_CREATION_LOSS(KivoCadXchg::warnLevelDegraded, referenceSetEngineOf(m_part),
                             "Failed to create Reference Set '" + entry.name.trimmed() +
                                 "': No objects of type '" + entry.kind + "' found to add." +
                                 placeLine(option, settings));
            continue;
        }
        const mzComStringC name = entry.name.trimmed();
        if (name.isEmpty()) {
            // "kind" or "kind:" names no set to make: told, since the model asked for one.
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, referenceSetEngineOf(m_part),
                                "The reference set option '" + option.value +
                                    "' names no reference set (kind:name); no set is made" +
                                    placeLine(option, settings));
            continue;
        }
        const std::vector<NXObject*> objects = objectsOf(tags);
        if (ReferenceSet* existing = getRefSetByName(name)) {
            existing->AddObjectsToReferenceSet(objects);
            continue;
        }
        createSet(m_part, name, objects, placeLine(option, settings));
    }
}

ReferenceSet* findReferenceSet(BasePart* part, const mzComStringC& name) {
    if (part == nullptr) {
        return nullptr;
    }
    for (ReferenceSet* set : part->GetAllReferenceSets()) {
        if (NXStr2Str(set->Name()).compare(name, 0) == 0) {
            return set;
        }
    }
    tag_t object = NULL_TAG;
    while (UF_OBJ_cycle_objs_in_part(part->Tag(), UF_reference_set_type, &object) == 0 &&
           object != NULL_TAG) {
        char objectName[NX_OBJECT_NAME_BUFSIZE] = {};
        if (UF_OBJ_ask_name(object, objectName) == 0 &&
            mzComStringC::fromUtf8(objectName, -1).compare(name, 0) == 0) {
            return dynamic_cast<ReferenceSet*>(NXObjectManager::Get(object));
        }
    }
    return nullptr;
}

ReferenceSet* nxRefSetC::getRefSetByName(const mzComStringC& name) {
    return findReferenceSet(m_part, name);
}

bool findDefaultRefSet(mDocumentCreationOptionSettingsC& settings, mzComStringC* name) {
    for (const refSetOptionS& option : refSetOptions(settings)) {
        const refSetEntryS entry = splitEntry(option.value);
        if (entry.kind == mzComStringC("default")) {
            *name = entry.name;
            return true;
        }
    }
    return false;
}

mzComStringC getDefaultRefSet(mDocumentCreationOptionSettingsC& settings) {
    mzComStringC name;
    if (findDefaultRefSet(settings, &name)) {
        return name;
    }
    MZ_CREATION_WARNING(KivoCadXchg::warnLevelSubstituted, "Geometry engine",
                        "Default Reference Set missing or invalid, replacing with 'Model'.");
    return mzComStringC("MODEL");
}
