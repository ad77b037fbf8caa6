// Part-file codecs of the geometry layer's payloads: curves, matrices, coordinate systems,
// datums, smart objects, sketches, sections and collectors, features, bodies (as BREP text)
// and the face and edge records. The rows that use them are in recordCodecs.cpp.
#pragma once

#include "partfile/recordCodecs.h"
#include "session/partStateC.h"

#include <memory>
#include <string>

namespace nxstandin {

using payloadReadT = std::shared_ptr<const objectPayloadC>;

void writeCurve(const objectPayloadC& payload, jsonT& data);
payloadReadT readCurve(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeMatrix(const objectPayloadC& payload, jsonT& data);
payloadReadT readMatrix(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeCsys(const objectPayloadC& payload, jsonT& data);
payloadReadT readCsys(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeDatum(const objectPayloadC& payload, jsonT& data);
payloadReadT readDatum(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeSmart(const objectPayloadC& payload, jsonT& data);
payloadReadT readSmart(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeSketch(const objectPayloadC& payload, jsonT& data);
payloadReadT readSketch(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeRuleSet(const objectPayloadC& payload, jsonT& data);
payloadReadT readRuleSet(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeFeature(const objectPayloadC& payload, jsonT& data);
payloadReadT readFeature(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeBody(const objectPayloadC& payload, jsonT& data);
payloadReadT readBody(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeFacets(const objectPayloadC& payload, jsonT& data);
payloadReadT readFacets(const jsonT& data, const jsonReaderC& reader, const std::string& where);
void writeTopology(const objectPayloadC& payload, jsonT& data);
payloadReadT readTopology(const jsonT& data, const jsonReaderC& reader, const std::string& where);

/* Checks that bodies and their face and edge records name each other; anything else throws
   NX_ERR_NOT_A_PART_FILE naming the record. */
void checkTopologyRecords(const partStateC& state, const jsonReaderC& reader);

} // namespace nxstandin
