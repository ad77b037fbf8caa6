// The creation options the 3D driver and the PART command read, with how each is read and its
// default, and the creation hooks with the text a build stops with when one fails.
#pragma once

#include "model/doc/mDocumentCreationOptionSettingsC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>
#include <span>

/// How a setting's value is read.
enum class optionKindE {
    HookCode,            // script code; empty: no hook
    Text,                // as stored
    TextTrimmedRight,    // trailing blanks and tabs cut
    TextExpanded,        // environment references expanded
    TextExpandedTrimmed, // references expanded, then white space cut at both ends
    TextFirst131,        // the first 131 characters
    Switch,              // an integer text; only 1 is on
    Integer,             // getValueInt with the row's default
    IntegerAsInt,        // getValueAsInt: empty or not a number is 0
};

/// One row of the option table. Keys compare ignoring case ("poolPath" and "poolpath" are one
/// option).
struct creationOptionS {
    const char* key;
    optionKindE kind;
    int32_t defaultValue; // of the integer kinds
    // A switch its readers take apart: one command reads it on when not 0, another only at 1,
    // so a value other than 0 and 1 would switch one on and the other off; it is refused.
    bool zeroOrOneOnly;
};

/// The options of the driver and the PART command, in the table's order (29 rows).
std::span<const creationOptionS> creationOptionTable();
/// The row of the key ignoring case; null when the table has none.
const creationOptionS* findCreationOption(const mzComStringC& key);

/// The setting of the row's key read as text by the row's kind (nothing is created); the
/// integer kinds give their number as decimal text.
mzComStringC readCreationOptionText(mDocumentCreationOptionSettingsC& settings,
                                    const creationOptionS& option);
/// The same for a key of the table; a key the table lacks reads as plain text.
mzComStringC readCreationOptionText(mDocumentCreationOptionSettingsC& settings, const char* key);
/// The setting of the row's key as a number by the row's kind: Switch 1 or 0, Integer with the
/// row's default, the other kinds as getValueAsInt.
int32_t readCreationOptionInt(mDocumentCreationOptionSettingsC& settings,
                              const creationOptionS& option);
int32_t readCreationOptionInt(mDocumentCreationOptionSettingsC& settings, const char* key);

/// A creation hook: its option key, who runs it and the stop text of a hook that failed
/// without an error of its own (%1: the full path of NX's work part, filled by the caller).
struct creationHookS {
    const char* key;
    const char* runBy;
    const char* stopText;
};

/// The hooks in the table's order (7 rows: AppBeforeCreate, AppAfterCreate, DocBeforeCreate,
/// DocAfterCreate, DocBeforeSave, DocOnSave, DocAfterSave).
std::span<const creationHookS> creationHookTable();
/// The row of the hook key (exact); null when none.
const creationHookS* findCreationHook(const char* key);
