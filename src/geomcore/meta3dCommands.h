// The fifteen commands of a 3D build, one per model keyword, and their registration with the
// reader in the order the driver hands them over.
//
// Built (features/): ITEMS, PLANE, SKETCH, BASE and CUT. NOT BUILT YET: the other commands'
// execute comes with the builders of the part, the further features, the annotations and the
// assembly. Until its builder lands, a command logs "<KEYWORD> command is not built yet" at level
// 40000 and builds nothing.
#pragma once

#include "model/meta/metaComC.h"
#include "model/meta/metaReaderC.h"

#include <cstdint>

// Every command: bound to its keyword, without members of its own; made on the heap and handed
// to the reader, which owns and deletes it. execute reports failure only by throwing and reaches
// the creation state through the reader (ugReader3dC::ctrl). The build's thread only.

/// "ASSEMBLY".
class meta3dComAsmC : public metaComC {
public:
    meta3dComAsmC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "PART".
class meta3dComPartC : public metaComC {
public:
    meta3dComPartC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "ITEMS".
class meta3dComPartItemsC : public metaComC {
public:
    meta3dComPartItemsC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "PLANE".
class meta3dComPlaneC : public metaComC {
public:
    meta3dComPlaneC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "SKETCH".
class meta3dComSketchC : public metaComC {
public:
    meta3dComSketchC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "BASE".
class meta3dComFeatBaseC : public metaComC {
public:
    meta3dComFeatBaseC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "CUT".
class meta3dComFeatCutC : public metaComC {
public:
    meta3dComFeatCutC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "SWEEP".
class meta3dComFeatSweepC : public metaComC {
public:
    meta3dComFeatSweepC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "FEATPATTERN".
class meta3dComFeatPatC : public metaComC {
public:
    meta3dComFeatPatC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "MATES".
class meta3dComMatesC : public metaComC {
public:
    meta3dComMatesC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "ANNOTATIONSETS".
class meta3dComAnnotationSetsC : public metaComC {
public:
    meta3dComAnnotationSetsC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "FOEFEAT".
class meta3dComFeatForeignC : public metaComC {
public:
    meta3dComFeatForeignC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "DRILLING".
class meta3dComFeatDrillingC : public metaComC {
public:
    meta3dComFeatDrillingC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "HISTORY".
class meta3dComFeatDrillingHistoryC : public metaComC {
public:
    meta3dComFeatDrillingHistoryC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// "BLEND".
class meta3dComFeatBlendC : public metaComC {
public:
    meta3dComFeatBlendC();
    void execute(metaReaderC& reader, metaTreePtrT node, void* data) override;
};

/// The number of commands a 3D build registers.
inline constexpr uint32_t kBuild3dCommandCount = 15;

/// Makes the fifteen commands and hands them to the reader in this order: ASSEMBLY, PART, ITEMS,
/// PLANE, SKETCH, BASE, CUT, SWEEP, FEATPATTERN, MATES, ANNOTATIONSETS, FOEFEAT, DRILLING,
/// HISTORY, BLEND.
void registerBuild3dCommands(metaReaderC& reader);
