// The pattern feature builder: copies of the base features in its feature list at the places
// its pattern definition lays out. The committed "Pattern Feature" holds one "Instance
// Feature" per copy place (named "Instance[x][y]"), each holding one copy of every base.
#pragma once

#include "../GeometricUtilities/PatternDefinition.h"
#include "FeatureBuilder.h"
#include "SelectFeatureList.h"

#include <vector>

namespace NXOpen {
namespace Features {

class PatternFeatureBuilder : public FeatureBuilder {
public:
    enum PatternMethodOptions {
        PatternMethodOptionsVariational = 1,
        PatternMethodOptionsSimple = 2
    };

    explicit PatternFeatureBuilder(tag_t part);
    /* A builder of an existing pattern (FeatureCollection::CreatePatternFeatureBuilder with
       the pattern) lists the pattern's base features; it commits nothing. */

    GeometricUtilities::PatternService* PatternService() { return &m_service; }
    SelectFeatureList* FeatureList() { return &m_features; }
    void SetPatternMethod(PatternMethodOptions method) { m_method = method; }
    void SetCreateReferencePattern(bool create) { m_referencePattern = create; }
    void SetParentFeatureInternal(bool internal) { m_internal = internal; }

protected:
    /* A base that makes no tool (a datum, a sketch, a blend), a count below 1 or a missing
       direction, axis or point refuses the commit. A symbolic thread among the bases is
       repeated as a record and is no parent of the pattern. */
    tag_t Build() override;
    void Release() override;

private:
    GeometricUtilities::PatternService m_service;
    SelectFeatureList m_features;
    PatternMethodOptions m_method = PatternMethodOptionsSimple;
    bool m_referencePattern = false;
    bool m_internal = false;
    bool m_editing = false;

    friend class FeatureCollection;
};

} // namespace Features
} // namespace NXOpen
