// The colour feature builder: a "FACE_COLOR" feature that gives the faces of the selected
// features a palette colour. The faces keep it through later rebuilds (the colour is applied
// again after each one, in feature-list order); suppressing or deleting the colour feature
// leaves the faces as they are.
#pragma once

#include "FeatureBuilder.h"
#include "SelectFeatureList.h"

namespace NXOpen {

class NXColor;

namespace Features {

class ColorFeatureBuilder : public FeatureBuilder {
public:
    explicit ColorFeatureBuilder(tag_t part) : FeatureBuilder(part) {}
    /* 0: the colour of SetColor (the only way the stand-in offers). */
    void SetSpecifyColor(int option) { m_specify = option; }
    void SetColor(NXColor* color) { m_color = color; }
    /* The features whose faces take the colour (of the builder's part). */
    SelectFeatureList* SelectFeature() { return &m_features; }

protected:
    /* No colour, no feature, a feature of another part or another option throws
       NX_ERR_FEATURE_PARAMETER. */
    tag_t Build() override;

private:
    int m_specify = 0;
    NXColor* m_color = nullptr;
    SelectFeatureList m_features;
};

} // namespace Features
} // namespace NXOpen
