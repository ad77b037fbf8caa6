// The extract builder: a copy of a body as it is at the commit, kept by its own feature
// ("EXTRACT_BODY") and not updated when the source body changes later.
#pragma once

#include "FeatureBuilder.h"

namespace NXOpen {

class ScCollector;

namespace Features {

class ExtractFaceBuilder : public FeatureBuilder {
public:
    enum ExtractType { ExtractTypeFace = 0, ExtractTypeRegionOfFaces = 1, ExtractTypeBody = 2 };

    explicit ExtractFaceBuilder(tag_t part);
    void SetType(ExtractType type) { m_type = type; }
    ExtractType Type() const { return m_type; }
    /* Recorded: the copy is always taken at the commit and never follows its source. */
    void SetFixAtCurrentTimestamp(bool fix) { m_fixed = fix; }
    void SetAssociative(bool associative) { m_associative = associative; }
    void SetInheritDisplayProperties(bool inherit) { m_inherit = inherit; }
    /* The body to copy (one body-dumb rule). */
    ScCollector* BodyToExtract() const { return m_bodies; }

protected:
    /* Only ExtractTypeBody; the collector must select one solid or sheet body. */
    tag_t Build() override;
    void Release() override;

private:
    ExtractType m_type = ExtractTypeFace;
    bool m_fixed = false;
    bool m_associative = true;
    bool m_inherit = false;
    ScCollector* m_bodies;
};

} // namespace Features
} // namespace NXOpen
