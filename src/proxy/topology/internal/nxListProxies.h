// The proxies of the objects of an NX list, as the faces of an edge and the edges of a face are
// made, and their tags: in NX's order, the list freed afterwards.
#pragma once

#include "proxies/proxyList.h"

#include "uf_defs.h"
#include "uf_modl.h"

#include <vector>

namespace KivoCadProxies::UGNX {

/// The tags of every item of list, in order (a count or item NX cannot give counts 0 or gives
/// tag 0); the list is deleted. Empty for no list.
inline std::vector<tag_t> tagsOfNxList(uf_list_p_t list) {
    std::vector<tag_t> tags;
    if (list == NULL_TAG) {
        return tags;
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
        tags.push_back(item);
    }
    (void)UF_MODL_delete_list(&list); // a list NX gave is freed; its status changes nothing
    return tags;
}

/// make(tag) of every item of list, in order, as tagsOfNxList reads them; the list is deleted.
template <class X, class Make> proxyListT<X> proxiesOfNxList(uf_list_p_t list, Make&& make) {
    proxyListT<X> proxies;
    for (const tag_t item : tagsOfNxList(list)) {
        appendProxyList(proxies, make(item));
    }
    return proxies;
}

} // namespace KivoCadProxies::UGNX
