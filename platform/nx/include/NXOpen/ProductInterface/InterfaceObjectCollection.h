// A part's product interface: the objects the part offers to the assemblies using it, kept in
// the part file in the order they were added (each object once).
#pragma once

#include "../Builder.h"

#include <vector>

namespace NXOpen {
namespace ProductInterface {

class ObjectBuilder : public Builder {
public:
    explicit ObjectBuilder(tag_t part) : Builder(part) {}

    /* Kept for Commit; an object of another part throws NX_ERR_INVALID_ARGUMENT. */
    void AddProductInterfaceObject(NXObject* object);
    /* Adds the objects not in the interface yet; answers the last entry (nullptr when none
       was added). */
    NXObject* Commit() override;

private:
    std::vector<tag_t> m_objects;
};

class InterfaceObjectCollection {
public:
    explicit InterfaceObjectCollection(tag_t part) : m_part(part) {}

    /* Version 0 is the only one (another throws NX_ERR_INVALID_ARGUMENT). */
    ObjectBuilder* CreateObjectBuilderWithBuilderVersion(int version);

private:
    tag_t m_part;
};

} // namespace ProductInterface
} // namespace NXOpen
