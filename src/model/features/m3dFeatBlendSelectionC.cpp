// m3dFeatBlendSelectionC: the face sets of a blend's selection (see m3dFeatBlendSelectionC.h).

#include "model/features/m3dFeatBlendSelectionC.h"

int32_t m3dFeatBlendSelectionC::count() const {
    return static_cast<const m3dGeomOpBaseC&>(*this).childCount();
}

metaTreePtrT m3dFeatBlendSelectionC::childAt(int32_t index) const {
    return index < 0 ? 0 : anyChildAt(index);
}
