// metaObjectCRCC, the checksum record "MOCRC": a checksum of the subtree it covers, refreshed
// before every save. Registered as a custom-storage record.
#pragma once

#include "model/meta/metaObjectCustomStorageC.h"
#include "model/meta/metaObjectInterfaceHlpC.h"

/// A checksum record façade (owns bit and copy rule as metaObjectC). Default-constructed it
/// views no node; the registry's prototypes are made that way.
class metaObjectCRCC : public metaObjectCustomStorageC {
public:
    metaObjectCRCC() = default;
    ~metaObjectCRCC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<metaObjectCRCC> = "MOCRC";
