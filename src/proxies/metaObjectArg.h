// The meta-object argument of script rows: the node of a neutral model behind the catalogue
// meta object a script passes, read through the object's "prxMetaBaseI" face.
#pragma once

#include "proxies/proxyConversions.h"

#include "link/metaObjectDispatch.h"

#include "runtime/com/proxyAutoTypeCastExceptionC.h"
#include "runtime/com/proxyMethodStubT.h"

#include "metatree/IMetaTreeApi.h"

#include <cstdint>

namespace KivoCadProxies {

/// A row parameter that must be a catalogue meta object; the row receives its node.
struct metaObjectArgS {
    metaTreePtrT m_node = 0;
};

} // namespace KivoCadProxies

/// The node behind the argument's catalogue meta object. A value that holds no object, or one
/// that does not answer "prxMetaBaseI", is refused as an argument that does not fit, so that no
/// node is ever read through a missing interface.
template <> struct proxyArgT<KivoCadProxies::metaObjectArgS> {
    using signatureType = mzComVariantC;
    static KivoCadProxies::metaObjectArgS read(proxyAutoParaListC& list, int32_t i,
                                               bool /*relaxed*/) {
        const mzIDispatchC object = KivoCadProxies::variantToDispatch(list.at(i).m_value);
        mzComCellS cell;
        if (!object.isValid() || object->QueryInterface(mzComIIDs::prxMetaBaseI, cell) != 0 ||
            cell.pointer == nullptr) {
            mzComCellReset(cell);
            throwTypeCastError();
        }
        KivoCadProxies::metaObjectArgS meta;
        (void)static_cast<KivoCadXchg::prxMetaBaseI*>(cell.pointer)->getNode(&meta.m_node, 0);
        mzComCellReset(cell);
        return meta;
    }
};
