// metaObjectRefC, the object reference record "MOREF": a pointer from one node of a tree to
// another that survives saving and loading. Registered as a custom-storage record.
#pragma once

#include "model/meta/metaObjectCustomStorageC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// A reference record façade (owns bit and copy rule as metaObjectC). Default-constructed it
/// views no node; the registry's prototypes are made that way.
class metaObjectRefC : public metaObjectCustomStorageC {
public:
    metaObjectRefC() = default;
    ~metaObjectRefC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<metaObjectRefC> = "MOREF";
