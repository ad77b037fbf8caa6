// The views of a part (BasePart::Views, BasePart::ModelingViews).
#pragma once

#include "../uf_defs.h"
#include "NXString.h"

#include <vector>

namespace NXOpen {

class ModelingView;
class View;

// Owned by its part's proxy; every call resolves the part (a closed part throws).
class ViewCollection {
public:
    explicit ViewCollection(tag_t part) : m_part(part) {}

    View* WorkView();
    /* The view of that name; an unknown name throws NX_ERR_VIEW_NOT_FOUND. */
    View* FindObject(const NXString& name);
    /* Iteration in the standard order over a copy taken by begin() and end(); begin() and end()
       give iterators of one copy in either order while the collection holds the same objects. */
    std::vector<View*>::iterator begin();
    std::vector<View*>::iterator end();

protected:
    tag_t m_part;

private:
    std::vector<View*> m_items;
};

class ModelingViewCollection : public ViewCollection {
public:
    using ViewCollection::ViewCollection;

    ModelingView* WorkView();
    ModelingView* FindObject(const NXString& name);
};

} // namespace NXOpen
