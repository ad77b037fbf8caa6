// The interface of objects that are surfaces a sketch or frame can be placed on: faces, datum
// planes and smart planes. Callers tell them apart by casting.
#pragma once

namespace NXOpen {

class ISurface {
public:
    virtual ~ISurface() = default;
};

} // namespace NXOpen
