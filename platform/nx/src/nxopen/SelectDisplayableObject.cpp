// The selected-object record of builders.
#include "NXOpen/SelectDisplayableObject.h"

#include "session/entryGuard.h"

using namespace nxstandin;

namespace NXOpen {

// Records a chosen object with its view and pick point. The object is checked before a member
// changes, while the view is stored unchecked.
void SelectDisplayableObject::SetValue(DisplayableObject* object, NXObject* view,
                                       const Point3d& point) {
    openCall("SelectDisplayableObject::SetValue", [&](sessionC&) {
        required(object, "object");
        m_object = object;
        m_view = view;
        m_point = point;
    });
}

} // namespace NXOpen
