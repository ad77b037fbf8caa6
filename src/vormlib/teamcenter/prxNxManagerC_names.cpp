// The Teamcenter object's name entries: encoded part names made and taken apart, and the
// catalogue tool objects it fills (an item's revisions, a name's dataset).
#include "vormlib/teamcenter/prxNxManagerC.h"

#include "vormlib/ugtools.h"

#include "buildercommon/nxText.h"

#include "link/typedCalls.h"

#include "runtime/com/proxyExecuteExceptionC.h"

#include "uf.h"
#include "uf_ugmgr.h"

#include <string>

namespace {

// An encoded name taken apart by NX.
struct decodedNameS {
    mzComStringC m_number;
    mzComStringC m_revision;
    mzComStringC m_fileType;
    mzComStringC m_fileName;
};

// False, with NX's message kept as the last error, when the name does not decode.
bool decodeName(const mzComStringC& name, decodedNameS& decoded) {
    const std::string encoded = name.toUtf8();
    char number[UF_UGMGR_PARTNO_BUFSIZE] = {};
    char revision[UF_UGMGR_PARTREV_BUFSIZE] = {};
    char fileType[UF_UGMGR_FTYPE_BUFSIZE] = {};
    char fileName[UF_UGMGR_FNAME_BUFSIZE] = {};
    mzComStringC message;
    if (UFMGR_CALL(
            UF_UGMGR_decode_part_file_name(encoded.c_str(), number, revision, fileType, fileName),
            message) != 0) {
        prxNxManagerC::setLastTeamcenterError(message);
        return false;
    }
    decoded = {utf8ToString(number), utf8ToString(revision), utf8ToString(fileType),
               utf8ToString(fileName)};
    return true;
}

// Calls a method of a catalogue tool object; its answer is not needed. A refused call leaves
// the object as it was, which the script sees in its content.
template <class... A>
void callTool(const mzIDispatchC& tool, const char16_t* name, uint32_t flags, const A&... args) {
    mzComVariantC ignored;
    (void)KivoCadComm::invoke(tool, mzComStringC(name), flags, &ignored, args...);
}

// The revision ids of an item into the array, in NX's order; failures are kept as the last
// error and skipped.
void addRevisions(const mzIDispatchC& array, tag_t item) {
    int count = 0;
    tag_t* revisions = nullptr;
    mzComStringC message;
    if (UFMGR_CALL(UF_UGMGR_list_part_revisions(item, &count, &revisions), message) != 0) {
        prxNxManagerC::setLastTeamcenterError(message);
        count = 0;
    }
    for (int i = 0; i < count; ++i) {
        char revisionId[UF_UGMGR_PARTREV_BUFSIZE] = {};
        mzComStringC failure;
        if (UFMGR_CALL(UF_UGMGR_ask_part_revision_id(revisions[i], revisionId), failure) != 0) {
            prxNxManagerC::setLastTeamcenterError(failure);
            continue;
        }
        callTool(array, u"Add", kDispatchMethod, utf8ToString(revisionId));
    }
    if (revisions != nullptr) {
        UF_free(revisions);
    }
}

} // namespace

mzComStringC prxNxManagerC::getEncodedPartName(const mzComStringC& number,
                                               const mzComStringC& revision) {
    const std::string partNumber = number.toUtf8();
    const std::string partRevision = revision.toUtf8();
    char encoded[NX_FILE_SPEC_BUFSIZE] = {};
    mzComStringC message;
    if (UFMGR_CALL(UF_UGMGR_encode_part_filename(partNumber.c_str(), partRevision.c_str(), nullptr,
                                                 nullptr, encoded),
                   message) != 0) {
        setLastTeamcenterError(message);
        throwExecuteError(message, mzComStringC("getEncodedPartName"), 1);
    }
    return trimRight(utf8ToString(encoded));
}

mzIDispatchC prxNxManagerC::getItemRevisions(const mzComStringC& number) {
    const mzIDispatchC array = mzIDispatchC::createObject("qtrtools.array");
    if (!array.isValid()) {
        return array;
    }
    const std::string partNumber = number.toUtf8();
    tag_t item = NULL_TAG;
    mzComStringC message;
    if (UFMGR_CALL(UF_UGMGR_ask_part_tag(partNumber.c_str(), &item), message) != 0) {
        setLastTeamcenterError(message);
    }
    if (item != NULL_TAG) {
        addRevisions(array, item);
    }
    return array;
}

mzComStringC prxNxManagerC::getDecodedPartName(const mzComStringC& name) {
    decodedNameS decoded;
    (void)decodeName(name, decoded);
    MZ_LOG_TRACE(mzComStringC("Decode :") + decoded.m_number);
    return decoded.m_number;
}

mzComStringC prxNxManagerC::getDecodedPartRevision(const mzComStringC& name) {
    decodedNameS decoded;
    (void)decodeName(name, decoded);
    MZ_LOG_TRACE(mzComStringC("Revision :") + decoded.m_revision);
    return decoded.m_revision;
}

mzIDispatchC prxNxManagerC::getDecodedPartDatasetName(const mzComStringC& name) {
    const mzIDispatchC dictionary = mzIDispatchC::createObject("scripting.dictionary");
    if (!dictionary.isValid()) {
        return dictionary;
    }
    callTool(dictionary, u"CompareMode", kDispatchPropertyPut, int32_t(1));
    decodedNameS decoded;
    if (decodeName(name, decoded)) {
        callTool(dictionary, u"Add", kDispatchMethod, mzComStringC("datasetType"),
                 decoded.m_fileType);
        callTool(dictionary, u"Add", kDispatchMethod, mzComStringC("datasetName"),
                 decoded.m_fileName);
    }
    MZ_LOG_TRACE(mzComStringC("Dataset type: ") + decoded.m_fileType);
    MZ_LOG_TRACE(mzComStringC("Dataset name: ") + decoded.m_fileName);
    return dictionary;
}
