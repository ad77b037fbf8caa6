// The boolean of a feature builder: create a body, or unite, subtract or intersect with targets.
#pragma once

#include <vector>

namespace NXOpen {

class Body;

namespace GeometricUtilities {

class BooleanOperation {
public:
    enum BooleanType {
        BooleanTypeCreate = 0,
        BooleanTypeUnite = 1,
        BooleanTypeSubtract = 2,
        BooleanTypeIntersect = 3
    };

    BooleanType Type() const { return m_type; }
    void SetType(BooleanType type) { m_type = type; }
    /* No targets: the part's first body. */
    void SetTargetBodies(const std::vector<Body*>& bodies) { m_targets = bodies; }
    std::vector<Body*> GetTargetBodies() const { return m_targets; }

private:
    BooleanType m_type = BooleanTypeCreate;
    std::vector<Body*> m_targets;
};

} // namespace GeometricUtilities
} // namespace NXOpen
