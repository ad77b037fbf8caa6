// One selected object a builder takes (a leader's face ...): the object, the view it was
// picked in and the picked point. Belongs to its builder.
#pragma once

#include "NXMathTypes.h"

namespace NXOpen {

class DisplayableObject;
class NXObject;

class SelectDisplayableObject {
public:
    /* A null object throws NX_ERR_INVALID_ARGUMENT; view may be null (no view). */
    void SetValue(DisplayableObject* object, NXObject* view, const Point3d& point);
    DisplayableObject* Value() const { return m_object; }
    NXObject* View() const { return m_view; }
    Point3d PickPoint() const { return m_point; }

private:
    DisplayableObject* m_object = nullptr;
    NXObject* m_view = nullptr;
    Point3d m_point{};
};

} // namespace NXOpen
