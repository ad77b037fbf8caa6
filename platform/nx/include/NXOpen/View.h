// The views of a part: the standard views "TOP", "BOTTOM", "FRONT", "BACK", "RIGHT", "LEFT",
// "TFR-ISO" and "TFR-TRI" (the work view), each with its standard orientation (the stand-in
// never turns a view). They are objects of the part (UF_stand_in_view_type), made when the
// part's views are first asked for.
#pragma once

#include "NXMathTypes.h"
#include "NXObject.h"

#include <vector>

namespace NXOpen {

class View : public NXObject {
public:
    using NXObject::NXObject;

    /* Rows X, Y, Z of the view in absolute coordinates. */
    Matrix3x3 Matrix() const;
};

class ViewCollection {
public:
    explicit ViewCollection(tag_t part) : m_part(part) {}

    /* The view of that name; an unknown name throws NX_ERR_VIEW_NOT_FOUND. */
    View* FindObject(const NXString& name);
    View* WorkView();
    /* Iteration in the order above over a copy taken when begin() is called. */
    std::vector<View*>::iterator begin();
    std::vector<View*>::iterator end();

private:
    tag_t m_part;
    std::vector<View*> m_items;
};

} // namespace NXOpen
