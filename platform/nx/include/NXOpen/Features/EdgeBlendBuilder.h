// Builders of features that change the edges of a body: an edge blend rounds the edges of its
// chain sets with each set's radius; a chamfer cuts its edges back by one offset, two offsets
// (the first measured on the edge's first face) or an offset and an angle. Radii and offsets
// are expression texts ("2", "R", "p3*2") evaluated in the part.
#pragma once

#include "../NXString.h"
#include "FeatureBuilder.h"

#include <utility>
#include <vector>

namespace NXOpen {

class Expression;
class ScCollector;

namespace Features {

class EdgeBlendBuilder : public FeatureBuilder {
public:
    using FeatureBuilder::FeatureBuilder;

    /* Adds the edges the collector selects with a radius; answers the chain set's index. */
    int AddChainset(ScCollector* collector, const NXString& radius);
    void SetMoveSharpEdge(bool move) { m_moveSharpEdge = move; }
    void SetTolerance(double tolerance) { m_tolerance = tolerance; }
    double Tolerance() const { return m_tolerance; }

protected:
    /* Edges of several bodies, no edge or a radius the kernel cannot make refuse the commit. */
    tag_t Build() override;
    void Release() override;

private:
    std::vector<std::pair<ScCollector*, Expression*>> m_chainsets;
    bool m_moveSharpEdge = false;
    double m_tolerance = 0.0;
};

class ChamferBuilder : public FeatureBuilder {
public:
    enum ChamferOption {
        ChamferOptionSymmetricOffsets = 0,
        ChamferOptionTwoOffsets = 1,
        ChamferOptionOffsetAndAngle = 2
    };
    enum OffsetMethod { OffsetMethodEdgesAlongFaces = 0, OffsetMethodOffsetFaces = 1 };

    using FeatureBuilder::FeatureBuilder;

    void SetOption(ChamferOption option) { m_option = option; }
    void SetMethod(OffsetMethod method) { m_method = method; }
    void SetFirstOffset(const NXString& offset) { m_first = offset; }
    void SetSecondOffset(const NXString& offset) { m_second = offset; }
    /* Degrees, with ChamferOptionOffsetAndAngle. */
    void SetAngle(const NXString& angle) { m_angle = angle; }
    /* The edges to chamfer. */
    void SetSmartCollector(ScCollector* collector) { m_collector = collector; }
    void SetTolerance(double tolerance) { m_tolerance = tolerance; }

protected:
    tag_t Build() override;
    void Release() override;

private:
    ChamferOption m_option = ChamferOptionSymmetricOffsets;
    OffsetMethod m_method = OffsetMethodEdgesAlongFaces;
    NXString m_first{"1"};
    NXString m_second{"1"};
    NXString m_angle{"45"};
    ScCollector* m_collector = nullptr;
    double m_tolerance = 0.0;
    std::vector<Expression*> m_made; // expressions of the offsets, made by each commit
};

} // namespace Features
} // namespace NXOpen
