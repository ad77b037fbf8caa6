// mRCBaseC, the base of every runtime-class façade (class definitions, class instances and their
// records), and mRCClassPropertyBaseC, the base of definition and instance properties.
#pragma once

#include "model/meta/metaObjectC.h"

#include <cstdint>

/// A façade over one runtime-class record of the meta tree; it holds nothing but the node handle
/// and the owns bit (copy rule as metaObjectC). Every read on a façade without node gives the
/// empty text or 0 and creates nothing. One thread at a time uses one façade.
class mRCBaseC : public metaObjectC {
public:
    mRCBaseC() = default;
    /// Views (owns 0) or owns the node.
    mRCBaseC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the copied owns bit).
    mRCBaseC(const metaObjectC& other, int32_t ownsOverride) : metaObjectC(other, ownsOverride) {}
    ~mRCBaseC() override = default;
};

/// The base of the properties of class definitions and class instances: a record with a NAME.
class mRCClassPropertyBaseC : public mRCBaseC {
public:
    mRCClassPropertyBaseC() = default;
    mRCClassPropertyBaseC(metaTreePtrT node, int32_t owns) : mRCBaseC(node, owns) {}
    mRCClassPropertyBaseC(const metaObjectC& other, int32_t ownsOverride)
        : mRCBaseC(other, ownsOverride) {}
    ~mRCClassPropertyBaseC() override = default;
};
