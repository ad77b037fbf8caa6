// Palette colours found by name, and the colour feature builder.
#include "NXOpen/Features/ColorFeatureBuilder.h"
#include "NXOpen/Features/Feature.h"
#include "NXOpen/NXColor.h"
#include "geom/featureEngine.h"
#include "geom/geomObjects.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

// Finds palette colours by name and records a feature that colours other features. NXColor holds
// nothing but a palette index, and its label is read from the session's palette on request. Build
// checks its inputs, stores the chosen features and the colour index as parameters, commits the
// feature and then applies the part's colour features.
NXString NXColor::Label() const {
    return openCall("NXColor::Label", [&](sessionC& session) {
        return NXString(session.palette.entry(m_index).name);
    });
}

ColorManager::~ColorManager() = default;

NXColor* ColorManager::Find(const NXString& name) {
    return openCall("ColorManager::Find", [&](sessionC& session) {
        session.part(m_part);
        // The name must match exactly, and the lowest index wins among equal names.
        for (int i = 0; i < session.palette.count(); ++i) {
            if (session.palette.entry(i).name == name.str()) {
                // Made on first request and kept, so repeated searches return the same pointer.
                // The manager owns it; callers must not delete it.
                std::unique_ptr<NXColor>& color = m_colors[i];
                if (!color) {
                    color.reset(new NXColor(i));
                }
                return color.get();
            }
        }
        fail(NX_ERR_COLOR_NOT_FOUND, "'" + name.str() + "'");
    });
}

namespace Features {

tag_t ColorFeatureBuilder::Build() {
    sessionC& session = sessionC::instance();
    tag_t part = Part();
    // Option 0 is the one supported; the checks come before anything is committed, so a refusal
    // leaves the part unchanged.
    if (m_specify != 0) {
        fail(NX_ERR_FEATURE_PARAMETER, "colour option " + std::to_string(m_specify));
    }
    if (!m_color) {
        fail(NX_ERR_FEATURE_PARAMETER, "a colour feature needs a colour");
    }
    if (m_features.Size() == 0) {
        fail(NX_ERR_FEATURE_PARAMETER, "a colour feature needs a feature to colour");
    }
    featureDataC feature;
    feature.type = "FACE_COLOR";
    std::vector<uint32_t> selected;
    for (Feature* chosen : m_features.GetArray()) {
        // Stores ids local to the part instead of session tags.
        selected.push_back(
            localIdIn(session, part, tagOf(chosen, "feature"), "a coloured feature"));
        featureOf(session, chosen->Tag());
    }
    feature.params["features"] = paramC::ofIds(selected);
    session.palette.entry(m_color->m_index); // still in the palette
    feature.params["color"] = paramC::ofInteger(m_color->m_index);
    // Must come before applyColorFeatures, so that the new feature is in the part when the colours
    // are applied.
    tag_t made = commitFeature(session, part, feature);
    applyColorFeatures(session, part);
    return made;
}

} // namespace Features
} // namespace NXOpen
