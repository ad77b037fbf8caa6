// The fixture of the NX attribute objects' tests: the model fixture (root, NX documents, block
// part, family) with parts of a given block and unit system, the owners the attributes are made
// over, and the value kinds of the variants they answer.
#pragma once

#include "proxy/attributes/attributeImplT.h"
#include "proxy/model/Document.h"
#include "proxy/model/ModelDefinition.h"
#include "proxy/model/ModelRepresentation.h"

#include "uf_defs.h"

#include <string>

#include "modelFixture.h"

namespace proxyTest {

class attributeFixtureC : public modelFixtureC {
protected:
    /// A part "<name>.prt" in the units (metric unless inch) holding a block lx x ly x lz at
    /// the origin, saved and left loaded.
    tag_t blockPartOf(const std::string& name, double lx, double ly, double lz, bool inch = false);
    /// The first solid body of the part.
    static tag_t firstBody(tag_t part);

    static ProxyPtrT<KivoCadProxies::UGNX::Document> documentOf(tag_t part);
    static ProxyPtrT<KivoCadProxies::UGNX::ModelDefinition> modelOf(tag_t part);
    static ProxyPtrT<KivoCadProxies::UGNX::ModelRepresentation> representationOf(tag_t tag);
};

/// "int", "double", "bool", "string" or "other" by the variant's strict reads.
std::string kindOf(const mzComVariantC& value);
/// The attribute type constant's name ("SINT", "DOUBLE" ...) of a value; "?" for none.
std::string typeNameOf(int32_t attributeType);

} // namespace proxyTest
