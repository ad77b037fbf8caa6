// The placement of a catalogue part by an NX macro: a macro template (a text file) whose
// placeholders are replaced by the part's file-system or Teamcenter names, written under
// QUENTAR_USER and handed to NX's macro player; and the two whole-file helpers it uses.
#pragma once

#include "runtime/com/mzComPathC.h"
#include "runtime/com/mzComStringC.h"

#include <utility>
#include <vector>

/// 0 when the file does not exist or cannot be opened for reading; otherwise its whole text
/// (default decoding) in text and 1. Traced as "swDumpFileToString( fileName, output )".
int swDumpFileToString(const mzComPathC& file, mzComStringC& text);
/// The text written as the whole file (created or emptied; no folders made) in UTF-8: 1, or 0
/// when the file cannot be opened for writing or the text not written out. Traced as
/// "swDumpStringToFile( fileName, input )".
int swDumpStringToFile(const mzComPathC& file, const mzComStringC& text);

/// One placeholder of a macro template and the text put in place of each of its occurrences.
using macroPlaceholdersT = std::vector<std::pair<const char*, mzComStringC>>;

/// The three file-system placeholders of the document's file: "<<QTR_FILENAME>>" (the full
/// name), "<<QTR_DIRNAME>>" (its folder) and "<<QTR_SHORTFILENAME>>" (its short form, which
/// only an existing file has: a missing one is a level-90 creation warning "convert short name
/// error: <code>" and the full name).
macroPlaceholdersT fileSystemPlaceholders(const mzComPathC& document);
/// The seven Teamcenter placeholders of an encoded document name: item number and revision,
/// data-set name, the revision's 1-based index among the item's revisions in byte order ("1"
/// when it is not found), the alternative representation's index (the creation option
/// "TC_ItemAltRepIdx" of the document the place manager is placing, only when the revision
/// holds an "altrep" of the decoded name), and the current revision rule with its 0-based index
/// in NX's list (both empty when the list lacks it). False, with the reason appended to errors,
/// when NX cannot decode the name (nothing is replaced then).
bool teamcenterPlaceholders(const mzComStringC& documentName, macroPlaceholdersT* values,
                            mzComStringC& errors);
/// The data-set name of a decoded Teamcenter name: the file name when the file type is "altrep"
/// (ignoring case) and the name is not empty, otherwise the part number.
mzComStringC teamcenterDataSetName(const char* partNumber, const char* fileType,
                                   const char* fileName);
/// Every occurrence (case-sensitive) of each placeholder replaced by its value. A value with a
/// control character (a line break would start a macro line of its own) is refused: false,
/// with the placeholder named in errors, and the text is left as it was.
bool substitutePlaceholders(mzComStringC& text, const macroPlaceholdersT& values,
                            mzComStringC& errors);

/// The macro of the template for the document written to "$QUENTAR_USER/qtr_place.macro"
/// (through a temporary file in that folder, renamed over it) and played by NX's macro player
/// (NX's "libugui.dll" under $UGII_BASE_DIR/NXBIN, an absolute path): 1 when the player was
/// called. Otherwise 0
/// with the reason appended to errors: the template is missing or unreadable, the name cannot
/// be decoded (Teamcenter mode), a value holds a control character, the macro cannot be
/// written, the library (also a level-25 creation warning) or its player is missing. In
/// file-system mode a document NX has not loaded is opened first (a failure is a level-25
/// creation warning and the work goes on). Traced as
/// "placeDocumentWithMacro(docName,macroName,TCActive)".
int placeDocumentWithMacro(const mzComPathC& document, const mzComPathC& macroTemplate,
                           const int& teamcenter, mzComStringC& errors);
