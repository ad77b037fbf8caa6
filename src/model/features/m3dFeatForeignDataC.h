// m3dFeatForeignDataC, the embedded file of a foreign feature ("FEATDATA"): its bytes as a binary
// payload.
#pragma once

#include "model/m3d/m3dBaseObjC.h"

#include "model/meta/metaObjBinDataC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// The bytes of a foreign feature's file, byte for byte, as a payload (CODE, SIZE, DATA; see
/// metaObjBinDataC). Its payload part and its model part view one node. Owns bit and copy rule
/// as metaObjectC; default-constructed it views no node and owns none.
class m3dFeatForeignDataC : public metaObjBinDataC, public m3dBaseObjC {
public:
    m3dFeatForeignDataC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatForeignDataC(metaTreePtrT node, int32_t owns)
        : metaObjectVirtualDataBaseC(node, owns), metaObjBinDataC(node, owns),
          m3dBaseObjC(node, owns) {}
    ~m3dFeatForeignDataC() override = default;

    /// "FEATDATA", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FEATDATA", -1); }
};
