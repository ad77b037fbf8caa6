// m3dFeatureBaseCollectionC, an ordered collection of features.
#pragma once

#include "model/features/m3dFeatGenC.h"

#include "model/m3d/m3dGeomOpBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

/// A feature collection; its list part and its geometry part view one node. Owns bit and copy rule
/// as metaObjectC; default-constructed it views no node and owns none.
class m3dFeatureBaseCollectionC : public metaObjListObjectCommonBaseTemplateC<m3dFeatGenC>,
                                  public m3dGeomOpBaseC {
public:
    m3dFeatureBaseCollectionC() = default;
    ~m3dFeatureBaseCollectionC() override = default;
};
