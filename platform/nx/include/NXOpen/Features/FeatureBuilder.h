// The base of feature builders: CommitFeature builds the feature into the part (a refused
// commit throws NXException and leaves no feature), GetFeature answers the committed one.
#pragma once

#include "../Builder.h"

namespace NXOpen {
namespace Features {

class Feature;

class FeatureBuilder : public Builder {
public:
    using Builder::Builder;

    Feature* CommitFeature();
    /* The same as CommitFeature. */
    NXObject* Commit() override;
    Feature* GetFeature() const;

protected:
    /* Builds the feature and answers its tag (the engine's commit). */
    virtual tag_t Build() = 0;

private:
    tag_t m_feature = 0;
};

} // namespace Features
} // namespace NXOpen
