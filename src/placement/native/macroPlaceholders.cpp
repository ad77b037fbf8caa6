// The values of a placement macro's placeholders (see macroPlacement.h): the file-system names
// of a part file and the Teamcenter names of an encoded part name.

#include "placement/native/macroPlacement.h"

#include "placement/nxPlacementManager.h"

#include "buildercommon/readCreationOptions.h"

#include "vormlib/ugtools.h"

#include "link/creationWarning.h"
#include "link/linkState.h"

#include "uf.h"
#include "uf_ugmgr.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds the placeholder-value pairs for a placement macro and puts them into the template text.
// One builder works from a file path alone; the other has NX decode a Teamcenter name, then asks
// NX for the revision rules, the item's revisions and their data sets. Either list goes to
// substitutePlaceholders, which checks the values before it changes the text. Memory that the UF
// calls allocate is freed by the function that asked for it.
bool sameIgnoringCase(const char* a, const char* b) {
    return mzComStringC::fromUtf8(a).compare(mzComStringC::fromUtf8(b), 0) == 0;
}

// The Windows short form exists only for a file that exists; a missing file answers the system's
// "file not found" code.
constexpr int32_t kShortNameFileNotFound = 2;

mzComStringC shortFileName(const mzComStringC& fullName) {
    if (mzComPathC(fullName).exists()) {
        return fullName;
    }
    MZ_CREATION_WARNING(
        KivoCadXchg::warnLevelNote, mzComStringC("Placement; document '") + fullName + "'",
        mzComStringC("convert short name error: ") + mzComStringC::number(kShortNameFileNotFound));
    return fullName;
}

// What the decoding of an encoded part name gave.
struct decodedNameS {
    // Zero-filled, so a part of the name that the decoder leaves unwritten reads as an empty
    // string. The sizes are the UF buffer constants, since the decoder is given bare pointers and
    // no lengths.
    char number[UF_UGMGR_PARTNO_BUFSIZE] = {};
    char revision[UF_UGMGR_PARTREV_BUFSIZE] = {};
    char fileType[UF_UGMGR_FTYPE_BUFSIZE] = {};
    char fileName[UF_UGMGR_FNAME_BUFSIZE] = {};
};

// The current revision rule and its 0-based place in NX's list; both empty when it is not there.
void findRevisionRule(mzComStringC* rule, mzComStringC* index) {
    int count = 0;
    char** rules = nullptr;
    char* current = nullptr;
    // The calls are chained, so the current rule is asked for only after the list was obtained. If
    // a call fails or the list lacks the rule, the outputs keep the empty strings the caller
    // passed in. With rules "Latest" and "Released" and "released" as the current one, the index
    // is "1" and the rule text is "released", as the current rule spells it.
    if (UF_CALL(UF_UGMGR_list_config_rules(&count, &rules)) == 0 &&
        UF_CALL(UF_UGMGR_ask_config_rule(&current)) == 0 && current != nullptr) {
        for (int i = 0; i < count; ++i) {
            if (sameIgnoringCase(rules[i], current)) {
                *rule = mzComStringC::fromUtf8(current);
                *index = mzComStringC::number(i);
                break;
            }
        }
    }
    if (rules != nullptr) {
        UF_free_string_array(count, rules);
    }
    if (current != nullptr) {
        UF_free(current);
    }
}

// The creation option "TC_ItemAltRepIdx" of the document the place manager is placing.
mzComStringC placedAltRepIndex() {
    const mzComObjPtrT<nxPlacementManager> manager = nxPlacementManager::Instance();
    // Stays 0 when no place manager exists or its document has no node; the defaults passed for
    // the option are 0 too. The answer is then "0" and not an empty text.
    int32_t index = 0;
    if (manager) {
        m3dDocumentC placed = manager->GetM3dDocument();
        if (placed.object().hasNode() != 0) {
            index = readCreationOptions(placed.object())
                        .getSettings()
                        .getSetting(mzComStringC("TC_ItemAltRepIdx"), 0)
                        .getValueInt(0);
        }
    }
    return mzComStringC::number(index);
}

// Whether the revision holds an "altrep" data set of that name (both ignoring case).
bool holdsAltRep(tag_t revision, const char* name) {
    int count = 0;
    char** types = nullptr;
    char** names = nullptr;
    bool found = false;
    if (UF_CALL(UF_UGMGR_list_part_rev_files(revision, &count, &types, &names)) == 0) {
        for (int i = 0; i < count && !found; ++i) {
            // Type and name must match at the same index, as the two arrays run in parallel.
            found = sameIgnoringCase(types[i], "altrep") && sameIgnoringCase(names[i], name);
        }
        UF_free_string_array(count, types);
        UF_free_string_array(count, names);
    }
    return found;
}

// The revision index and the alternative representation's index of the decoded name.
void findRevisionIndices(const decodedNameS& decoded, mzComStringC* revisionIndex,
                         mzComStringC* altRepIndex) {
    *revisionIndex = mzComStringC("1");
    tag_t item = NULL_TAG;
    int count = 0;
    tag_t* revisions = nullptr;
    // A failure here leaves the revision index at "1" and altRepIndex as the caller passed it.
    if (UF_CALL(UF_UGMGR_ask_part_tag(decoded.number, &item)) != 0 || item == NULL_TAG ||
        UF_CALL(UF_UGMGR_list_part_revisions(item, &count, &revisions)) != 0) {
        return;
    }
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
        char id[UF_UGMGR_PARTREV_BUFSIZE] = {};
        // A revision whose id cannot be read is left out and so does not count in the index.
        if (UF_CALL(UF_UGMGR_ask_part_revision_id(revisions[i], id)) != 0) {
            continue;
        }
        ids.emplace_back(id);
        // The empty check lets this happen at most once: placedAltRepIndex answers a number, so
        // altRepIndex is no longer empty after the first hit.
        if (decoded.fileName[0] != '\0' && altRepIndex->isEmpty() &&
            sameIgnoringCase(id, decoded.revision) && holdsAltRep(revisions[i], decoded.fileName)) {
            *altRepIndex = placedAltRepIndex();
        }
    }
    if (revisions != nullptr) {
        UF_free(revisions);
    }
    // The index is the place in sorted order, not in NX's order: ids "C", "A", "B" sort to "A",
    // "B", "C", and a decoded revision "B" has offset 1 and index "2". Byte order puts "10" before
    // "2".
    std::sort(ids.begin(), ids.end());
    const auto at = std::find(ids.begin(), ids.end(), std::string(decoded.revision));
    if (at != ids.end()) {
        *revisionIndex = mzComStringC::number(static_cast<int32_t>(at - ids.begin()) + 1);
    }
}

// Characters below blank, DEL and the C1 controls.
bool holdsControlCharacter(const mzComStringC& value) {
    for (int32_t i = 0; i < value.length(); ++i) {
        const char16_t unit = value[static_cast<uint32_t>(i)].unicode();
        // Single UTF-16 units are tested: tab (0x09) and line feed (0x0A) are caught, blank (0x20)
        // and letters such as 0xE4 pass.
        if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) {
            return true;
        }
    }
    return false;
}

} // namespace

macroPlaceholdersT fileSystemPlaceholders(const mzComPathC& document) {
    const mzComPathC folder = document.parentPath();
    const mzComStringC fullName = folder.appended(document.fileName()).toString();
    return {{"<<QTR_FILENAME>>", fullName},
            {"<<QTR_DIRNAME>>", folder.toString()},
            {"<<QTR_SHORTFILENAME>>", shortFileName(fullName)}};
}

mzComStringC teamcenterDataSetName(const char* partNumber, const char* fileType,
                                   const char* fileName) {
    const bool altRep = sameIgnoringCase(fileType, "altrep") && fileName[0] != '\0';
    return mzComStringC::fromUtf8(altRep ? fileName : partNumber);
}

bool teamcenterPlaceholders(const mzComStringC& documentName, macroPlaceholdersT* values,
                            mzComStringC& errors) {
    decodedNameS decoded;
    // The cut is made on the string before its conversion to UTF-8. The variable encoded must stay
    // alive through the decode call, because docNameFSpec points into it.
    const std::string encoded = documentName.left(3468).toUtf8();
    const char* docNameFSpec = encoded.c_str();
    char* partNumber = decoded.number;
    char* partRevision = decoded.revision;
    char* partFileType = decoded.fileType;
    char* partFileName = decoded.fileName;
    if (UF_CALL(UF_UGMGR_decode_part_file_name(docNameFSpec, partNumber, partRevision, partFileType,
                                               partFileName)) != 0) {
        errors += mzComStringC("The Teamcenter name '") + documentName +
                  "' cannot be decoded: the part is not placed. ";
        return false;
    }
    mzComStringC rule;
    mzComStringC ruleIndex;
    findRevisionRule(&rule, &ruleIndex);
    mzComStringC revisionIndex;
    mzComStringC altRepIndex;
    findRevisionIndices(decoded, &revisionIndex, &altRepIndex);
    *values = {{"<<QTR_ITEM_NUMBER>>", mzComStringC::fromUtf8(decoded.number)},
               {"<<QTR_ITEM_REV>>", mzComStringC::fromUtf8(decoded.revision)},
               {"<<QTR_DSET_NAME>>",
                teamcenterDataSetName(decoded.number, decoded.fileType, decoded.fileName)},
               {"<<QTR_ITEMREVINDEX>>", revisionIndex},
               {"<<QTR_ALTREPINDEX>>", altRepIndex},
               {"<<QTR_REVISIONRULEINDEX>>", ruleIndex},
               {"<<QTR_REVISIONRULE>>", rule}};
    return true;
}

bool substitutePlaceholders(mzComStringC& text, const macroPlaceholdersT& values,
                            mzComStringC& errors) {
    // A full pass before the first replacement, since a refusal met while replacing would leave
    // the text half changed.
    for (const auto& [placeholder, value] : values) {
        if (holdsControlCharacter(value)) {
            errors += mzComStringC("The value of ") + placeholder +
                      " holds a control character: the placement macro is not played. ";
            return false;
        }
    }
    for (const auto& [placeholder, value] : values) {
        const mzComStringC pattern(placeholder);
        // The search goes on behind the inserted value, so a value that contains its own
        // placeholder cannot keep the loop running forever. With a hit at 10 and a value of 5
        // characters, the next search starts at 15.
        for (int32_t at = text.indexOf(pattern, 0, 1); at >= 0;
             at = text.indexOf(pattern, at + value.length(), 1)) {
            text.replace(static_cast<uint32_t>(at), static_cast<uint32_t>(pattern.length()), value);
        }
    }
    return true;
}
