// The walk that hands an operation to a node's children through the classes registered for their
// tags in one family: each selected child gets the calling thread's prototype of its class, bound
// to the child for the call.
#pragma once

#include "model/meta/facadeBindingGuard.h"
#include "model/meta/metaObjEnumC.h"
#include "model/meta/metaObjectC.h"
#include "model/meta/metaObjectInterfaceHlpGlbC.h"
#include "model/meta/metaTreeApi.h"
#include "model/meta/nodeReadRecord.h"

/// Calls call(prototype) for every child of the façade's node, in order, that is a name node
/// accepted by select(child) and whose tag has a class registered in Family (a family base with
/// kFamilyName and familyIndex): the calling thread's prototype of that class, bound to the child
/// without ownership for the call and bound back afterwards, also when the call throws. Other
/// children are skipped without notice. The enumerator is frozen: the operations may add children
/// and rewrite values below the walked chain (which moves the tree's modification stamp), and the
/// walk still goes on along the same siblings. Nothing for a façade without node.
template <class Family, class Select, class Call>
void forEachChildByTag(const metaObjectC& parent, Select select, Call call) {
    const int32_t family = Family::familyIndex(Family::kFamilyName);
    metaObjEnumC walk = metaObjEnumC::begin(parent, true);
    for (bool more = walk.isValid(); more; more = walk.next()) {
        const metaTreePtrT child = walk.current();
        if (child == 0) {
            break;
        }
        if (!metaApi::isNameNode(child) || !select(child)) {
            continue;
        }
        const metaObjectPrototypeLeaseC lease(family, metaApi::getTag(child));
        Family* prototype = lease.template as<Family>();
        if (prototype == nullptr) {
            continue;
        }
        nodeReads::markRead(child);
        const facadeBindingGuard binding(prototype, child);
        call(*prototype);
    }
}
