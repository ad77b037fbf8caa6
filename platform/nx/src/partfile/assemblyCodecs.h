// Part-file codecs of the assembly payloads: instances (the "components" section), reference
// sets, positioning constraints and their references, component patterns and clearance
// datasets. The rows that use them are in recordCodecs.cpp.
#pragma once

#include "partfile/recordCodecs.h"

#include <memory>
#include <string>

namespace nxstandin {

using assemblyReadT = std::shared_ptr<const objectPayloadC>;

void writeInstance(const objectPayloadC& payload, jsonT& data);
assemblyReadT readInstance(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeRefset(const objectPayloadC& payload, jsonT& data);
assemblyReadT readRefset(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeConstraint(const objectPayloadC& payload, jsonT& data);
assemblyReadT readConstraint(const jsonT& data, const jsonReaderC& reader,
                             const std::string& where);
void writeConstraintReference(const objectPayloadC& payload, jsonT& data);
assemblyReadT readConstraintReference(const jsonT& data, const jsonReaderC& reader,
                                      const std::string& where);
void writeComponentPattern(const objectPayloadC& payload, jsonT& data);
assemblyReadT readComponentPattern(const jsonT& data, const jsonReaderC& reader,
                                   const std::string& where);
void writeDataset(const objectPayloadC& payload, jsonT& data);
assemblyReadT readDataset(const jsonT& data, const jsonReaderC& reader, const std::string& where);

} // namespace nxstandin
