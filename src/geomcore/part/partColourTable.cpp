// The part's colour and translucency on every face of its bodies. The colour is the closest
// entry of NX's colour table, or, unless the default colours are asked for, an entry defined for
// the exact colour and marked "used" so that later parts of the session share it. Parts with an
// imported body feature ("BREP") keep the colours they came with.
#include "geomcore/meta3dCommands.h"

#include "buildercommon/nxText.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "runtime/com/mzLogChannel.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/Body.h"
#include "NXOpen/DisplayManager.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/Features/FeatureCollection.h"
#include "NXOpen/Session.h"
#include "NXOpen/TaggedObject.h"
#include "uf.h"
#include "uf_disp.h"
#include "uf_part.h"

#include <cmath>
#include <vector>

namespace {

// Colours closer than this are the same colour; farther ones differ.
constexpr double kSameColour = 1e-6;

struct colourEntryS {
    mzComStringC name;
    vectorC3d<double> rgb;
};

double distance(const vectorC3d<double>& a, const vectorC3d<double>& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

bool isUsed(const colourEntryS& entry) {
    return entry.name.endsWith(mzComStringC("used"), 0);
}

colourEntryS tableEntry(int index) {
    char* name = nullptr;
    double rgb[3] = {0.0, 0.0, 0.0};
    (void)UF_CALL_CARE(UF_DISP_ask_color(index, UF_DISP_rgb_model, &name, rgb));
    colourEntryS entry{utf8ToString(name), {rgb[0], rgb[1], rgb[2]}};
    UF_free(name);
    return entry;
}

int closestEntry(const vectorC3d<double>& colour) {
    const double rgb[3] = {colour.x, colour.y, colour.z};
    int index = -1;
    (void)UF_CALL_CARE(
        UF_DISP_ask_closest_color(UF_DISP_rgb_model, rgb, UF_DISP_CCM_EUCLIDEAN_DISTANCE, &index),
        "Error while trying to get color from Colortable.");
    return index;
}

void defineEntry(int index, const mzComStringC& name, const vectorC3d<double>& colour) {
    const double rgb[3] = {colour.x, colour.y, colour.z};
    (void)UF_CALL_LOSS(UF_DISP_set_color(index, UF_DISP_rgb_model, name.toUtf8().c_str(), rgb),
                       "The part's colour is not defined in NX's colour table: its faces take "
                       "entry " +
                           mzComStringC::number(index) + " as it stands");
}

mzComStringC partFileName(tag_t part) {
    char name[3469] = {};
    (void)UF_CALL_CARE(UF_PART_ask_part_name(part, name));
    return trimRight(mzComStringC::fromLocal8Bit(name));
}

// Step 3.4: entry c is another exact colour's; the wanted one is searched, or defined in the
// first free entry, or, in a full table, the closest colour taken with a warning.
int searchTable(const vectorC3d<double>& colour, const colourEntryS& closest, int count,
                const mzComStringC& fileName) {
    for (int index = 1; index < count; ++index) {
        const colourEntryS entry = tableEntry(index);
        if (!isUsed(entry)) {
            defineEntry(index, closest.name + "used", colour);
            mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__,
                       __LINE__, "new index color applied in " + fileName);
            return index;
        }
        if (distance(entry.rgb, colour) < kSameColour) {
            return index;
        }
        if (index == count - 1) {
            MZ_CREATION_WARNING(KivoCadXchg::warnLevelLost, "Geometry engine",
                                "too many colors in part" + fileName);
            return closestEntry(colour);
        }
    }
    return closestEntry(colour);
}

// Step 3: the colour index for the wanted colour.
int colourIndex(tag_t partTag, const vectorC3d<double>& colour, bool useDefaultColors) {
    const int closest = closestEntry(colour);
    if (useDefaultColors || closest < 0) {
        return closest;
    }
    const mzComStringC fileName = partFileName(partTag);
    int count = 0;
    (void)UF_CALL_CARE(UF_DISP_ask_color_count(&count));
    const colourEntryS entry = tableEntry(closest);
    const double gap = distance(entry.rgb, colour);
    if (isUsed(entry) && gap > kSameColour) {
        return searchTable(colour, entry, count, fileName);
    }
    if (!isUsed(entry) && gap > kSameColour) {
        defineEntry(closest, entry.name + "used", colour);
    }
    return closest;
}

bool hasImportedBody(NXOpen::BasePart* part) {
    for (NXOpen::Features::Feature* feature : part->Features()->GetFeatures()) {
        if (NXStr2Str(feature->FeatureType()) == mzComStringC("BREP")) {
            return true;
        }
    }
    return false;
}

// Step 5: one modification over all bodies of the part.
void applyToBodies(NXOpen::BasePart* part, int colour, double translucency) {
    NXOpen::DisplayModification* modification =
        NXOpen::Session::GetSession()->DisplayManager()->NewDisplayModification();
    modification->SetApplyToAllFaces(true);
    modification->SetApplyToOwningParts(false);
    if (colour >= 0) {
        modification->SetNewColor(colour);
    }
    if (translucency >= 0.0) {
        modification->SetNewTranslucency(static_cast<int>(translucency * 100.0));
    }
    std::vector<NXOpen::DisplayableObject*> bodies;
    if (auto* modelPart = dynamic_cast<NXOpen::Part*>(part)) {
        for (NXOpen::Body* body : *modelPart->Bodies()) {
            bodies.push_back(body);
        }
    }
    try {
        modification->Apply(bodies);
    } catch (...) {
        modification->Dispose();
        throw;
    }
    modification->Dispose();
}

int32_t setPartColorBody(uint32_t& partTag, const vectorC3d<double>& color, double translucency,
                         bool useDefaultColors) {
    auto* part = dynamic_cast<NXOpen::BasePart*>(NXOpen::NXObjectManager::Get(partTag));
    if (part == nullptr || hasImportedBody(part)) {
        return -1;
    }
    const bool colourGiven = color.x > -1.0;
    const int index = colourGiven ? colourIndex(partTag, color, useDefaultColors) : -1;
    if (!colourGiven && translucency < 0.0) {
        return -1;
    }
    applyToBodies(part, index, translucency);
    return index;
}

} // namespace

int32_t meta3dComPartC::setPartColorAndTranslucency(uint32_t& partTag,
                                                    const vectorC3d<double>& color,
                                                    double translucency, bool useDefaultColors) {
    return UG_PUBLIC_FUNCTION(
        "setPartColorAndTranslucency(partTag, color, translucency, useDefaultColors)",
        setPartColorBody(partTag, color, translucency, useDefaultColors));
}
