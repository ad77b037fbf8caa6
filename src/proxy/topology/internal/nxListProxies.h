// The proxies of the objects of an NX list, as the faces of an edge and the edges of a face are
// made: in NX's order, the list freed afterwards.
#pragma once

#include "proxies/proxyList.h"

#include "uf_defs.h"
#include "uf_modl.h"

namespace KivoCadProxies::UGNX {

/// make(tag) of every item of list, in order (a count or item NX cannot give counts 0 or gives
/// tag 0); the list is deleted. Empty for no list.
template <class X, class Make> proxyListT<X> proxiesOfNxList(uf_list_p_t list, Make&& make) {
    proxyListT<X> proxies;
    if (list == NULL_TAG) {
        return proxies;
    }
    int count = 0;
    if (UF_MODL_ask_list_count(list, &count) != 0) {
        count = 0;
    }
    for (int i = 0; i < count; ++i) {
        tag_t item = NULL_TAG;
        if (UF_MODL_ask_list_item(list, i, &item) != 0) {
            item = NULL_TAG;
        }
        appendProxyList(proxies, make(item));
    }
    (void)UF_MODL_delete_list(&list); // a list NX gave is freed; its status changes nothing
    return proxies;
}

} // namespace KivoCadProxies::UGNX
