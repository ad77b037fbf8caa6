// m3dPartItemsC, the feature list of a part ("ITEMS").
#pragma once

#include "model/features/m3dFeatureBaseCollectionC.h"

#include "model/meta/metaObjectInterfaceHlpC.h"

/// The features of a part. Owns bit and copy rule as metaObjectC; default-constructed it views no
/// node and owns none, as the registry makes its prototypes.
class m3dPartItemsC : public m3dFeatureBaseCollectionC {
public:
    m3dPartItemsC() = default;
    ~m3dPartItemsC() override = default;
};

template <> inline constexpr const char* metaObjectClassKeyword<m3dPartItemsC> = "ITEMS";
