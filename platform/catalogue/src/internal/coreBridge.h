// The catalogue's access to the core library it shares with the plug-in: the one KivoCore.so
// file opened by path, its string, variant and variant-array services, the engine, and the
// conversions between the services' handles and the catalogue's values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kivocat/Variant.h"
#include "kivocore/mzIComEngine.h"
#include "kivocore/mzIDispatch.h"
#include "kivocore/mzIStringService.h"
#include "kivocore/mzIVariantService.h"

namespace kivocat::internal {

/// Opens the core library at path (once per process; a later call with another path keeps the
/// first library). Empty text when it is open, else why not.
std::string openCore(const std::string& path);
/// True once openCore succeeded.
bool coreOpen();

/// A symbol of the opened core library (its test controls), null when it has none.
void* coreSymbol(const char* name);

mzIStringService* strings();
mzIVariantService* variants();
mzIVariantArrayService* arrays();
/// The engine with one reference into out; false when it cannot be had.
bool engine(mzComCellS& out);

/// The units of a text handle (0 reads as the empty text).
std::u16string readText(mzStringHandle text);
/// A new text handle the caller frees with freeText.
mzStringHandle makeText(const std::u16string& units);
void freeText(mzStringHandle* text);

/// A copy of a variant handle's value (0 reads as empty).
variantC readVariant(mzVariantHandle variant);
/// Stores value into the variant cell (a new variant when it holds 0); false on failure.
bool writeVariant(const variantC& value, mzVariantHandle* cell);
/// Copies of an argument array's elements (0 reads as none).
std::vector<variantC> readArray(mzVariantArrayHandle array);
/// A new array handle with copies of the values, freed with freeArray.
mzVariantArrayHandle makeArray(const std::vector<variantC>& values);
void freeArray(mzVariantArrayHandle* array);

/// A new error object {code, source, description} into the cell.
void putError(const errorS& error, mzComCellS& cell);
/// The error object's record (code 1 and empty texts for something else).
errorS readError(mzIUnknown* error);

/// Calls member of object by name through the core library's handles: the call's status, the
/// answer in *result and the error object's record (when one came) in *error.
uint32_t invokeObject(mzIUnknown* object, std::u16string_view member, uint32_t flags,
                      const std::vector<variantC>& args, variantC* result,
                      std::optional<errorS>* error);

} // namespace kivocat::internal
