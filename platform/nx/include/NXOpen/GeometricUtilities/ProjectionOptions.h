// How a feature that is placed at points finds its direction: along a vector (method 2), or
// into the face nearest each point (the other methods).
#pragma once

namespace NXOpen {

class Direction;

namespace GeometricUtilities {

class ProjectionOptions {
public:
    enum DirectionType { DirectionTypeFaceNormal = 0, DirectionTypeAlongVector = 2 };

    DirectionType ProjectDirectionMethod() const { return m_method; }
    void SetProjectDirectionMethod(DirectionType method) { m_method = method; }
    Direction* ProjectVector() const { return m_vector; }
    void SetProjectVector(Direction* vector) { m_vector = vector; }

private:
    DirectionType m_method = DirectionTypeFaceNormal;
    Direction* m_vector = nullptr;
};

} // namespace GeometricUtilities
} // namespace NXOpen
