// m3dFeatForeignC, the foreign feature ("FOEFEAT"): the bytes of a file in another exchange format
// kept in the model, with the file's name and its format; and the test a consumer applies to
// that name before it makes a path of it.
#pragma once

#include "model/features/m3dFeatForeignDataC.h"
#include "model/features/m3dFeatForeignInfoC.h"
#include "model/features/m3dFeatGenC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A foreign feature: FEATINFO describes the file (m3dFeatForeignInfoC), FEATDATA holds its bytes
/// (m3dFeatForeignDataC). No class is registered for its tag among the features, so every feature
/// operation is the generic default. FILENAME comes from the model, that is from outside: a
/// consumer that writes the bytes into a file of that name must first check it with
/// isPlainFileName and refuse the feature when it fails, so that no name reaches outside the
/// folder it is written to. Owns bit and copy rule as metaObjectC; default-constructed it views
/// no node and owns none.
class m3dFeatForeignC : public m3dFeatGenC {
public:
    m3dFeatForeignC() = default;
    /// Views (owns 0) or owns the node.
    m3dFeatForeignC(metaTreePtrT node, int32_t owns) : m3dFeatGenC(node, owns) {}
    ~m3dFeatForeignC() override = default;

    /// "FOEFEAT", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("FOEFEAT", -1); }

    /// Views (not owning) of FEATDATA and FEATINFO, each appended empty when missing; empty views
    /// for an empty façade.
    m3dFeatForeignDataC getForeignData();
    m3dFeatForeignInfoC getForeignInfo();

    /// Reads the whole file at the path into a new payload first; only when all of it was read
    /// are FMTNAME, FMTVERSION and FILENAME (the path's bare name, foreignBareName) written and
    /// every FEATDATA child replaced by the one new payload, appended as the last child. A file
    /// that is missing, unreadable, a folder or 2 GiB or more changes nothing and gives false.
    bool setForeignFile(const mzComStringC& formatName, const mzComStringC& formatVersion,
                        const mzComStringC& path);
    /// Writes the payload's bytes into the file at the path (created or truncated; an empty
    /// payload, FEATDATA appended when missing, writes an empty file) and answers the payload's
    /// CODE; -1 when the file cannot be opened, not all bytes are written or the payload is
    /// unreadable.
    int32_t saveForeignData(const mzComStringC& path);
    /// The payload's bytes as 8-bit text, each byte the code point of its value; "" when SIZE is
    /// not above 0 or the payload is unreadable (FEATDATA appended when missing).
    mzComStringC getForeignDataText();
};

/// The name of the path without folder part: the text after the last "/", else after the last
/// "\\", else the whole path ("" for a path ending in its separator).
mzComStringC foreignBareName(const mzComStringC& path);
/// Whether the text can serve as a file name inside a folder and nothing else: not empty, no
/// "/", "\\" or ":", neither "." nor "..", and no control character (below U+0020, or U+007F).
bool isPlainFileName(const mzComStringC& text);
