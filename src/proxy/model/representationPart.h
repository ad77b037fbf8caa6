// The part a representation's content and changes live in, the scope that makes it NX's
// work part quietly for one operation, and the feature proxies a representation hands out.
#pragma once

#include "proxy/model/featureMakers.h"
#include "proxy/model/nxModelObjects.h"

#include "uf_defs.h"

namespace KivoCadProxies::UGNX {

/// The part of a representation's tag: the part itself, a component's owning part (the
/// assembly it is built into), an object's owning part; 0 for a tag that leads to no live part.
tag_t representationPartOf(tag_t tag);

/// Makes the part NX's work part without notification while it lives (nothing for 0 or the
/// work part itself) and makes the previous work part current again when it ends, on every
/// path. Never copied; NX's thread.
class quietWorkPartC {
public:
    explicit quietWorkPartC(tag_t part);
    ~quietWorkPartC();
    quietWorkPartC(const quietWorkPartC&) = delete;
    quietWorkPartC& operator=(const quietWorkPartC&) = delete;

private:
    tag_t m_previous = NULL_TAG;
    bool m_switched = false;
};

/// The proxy of the kind over (owner, tag) under its interface I; "Not built: " + what when
/// the kind's maker row makes none of that interface (a row a test left empty).
template <class I>
ProxyPtrT<I> kindProxy(featureKindE kind, tag_t owner, tag_t tag, const char* what) {
    const ProxyPtrT<cadFeatureDefinitionC> made = makeFeatureProxy(kind, owner, tag);
    I* typed = dynamic_cast<I*>(made.get());
    if (typed == nullptr) {
        throwNotBuilt(what);
    }
    return ProxyPtrT<I>(typed);
}

} // namespace KivoCadProxies::UGNX
