// The trace line of each document's part file: which file the PART or ASSEMBLY at which line of
// the model came to, built or found there, and a digest of the document's text, so that a caller
// running many models into one folder can tell a file built from another document's text.
#include "geomcore/internal/build3dSteps.h"

#include "geomcore/creationOptionTable.h"

#include "buildercommon/readCreationOptions.h"

#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "runtime/com/mzLogChannel.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace build3dSteps {

namespace {

// FNV-1a over the bytes: equal texts give equal digests; it is no protection, only a name.
std::string textDigest(const std::string& text) {
    uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char digits[17];
    (void)std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// Whether the node is an empty name node the build appended while reading (no line in a text
// that has lines): a member's PART gets an empty MTYP when the assembly reads its type.
bool isAppendedEmptyNode(metaTreePtrT node, bool parsed) {
    return parsed && metaApi::getLocation(node) == 0 && metaApi::isNameNode(node) &&
           metaApi::writeText(node, 0, 0).endsWith(')');
}

// The document's text as its model wrote it: what the build appended empty while reading is
// left out, so that two documents of one text give one digest whatever was read of either
// before. Depth first with a stack of its own (0 closes the node opened before it): a model may
// nest deeper than a call stack goes.
std::string writtenText(metaTreePtrT document) {
    const bool parsed = metaApi::getLocation(document) != 0;
    std::string text;
    std::vector<metaTreePtrT> pending{document};
    while (!pending.empty()) {
        const metaTreePtrT node = pending.back();
        pending.pop_back();
        if (node == 0) {
            text += ") ";
            continue;
        }
        const metaTreePtrT first = metaApi::getFirstChild(node);
        if (first == 0) {
            if (!isAppendedEmptyNode(node, parsed)) {
                text += metaApi::writeText(node, 0, 0).toUtf8() + " ";
            }
            continue;
        }
        text += metaApi::getTag(node).toUtf8() + "(";
        pending.push_back(0);
        std::vector<metaTreePtrT> children;
        for (metaTreePtrT child = first; child != 0; child = metaApi::getNext(child)) {
            children.push_back(child);
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return text;
}

} // namespace

mzComStringC documentTextDigest(metaTreePtrT document) {
    // The text is written only for a trace that is read.
    if (!mzLogIsEnabled(mzLogChannelCodetrack, kLogLevelTrace) || document == 0) {
        return mzComStringC();
    }
    // The folder the document is built into is no part of what it says: a model built into
    // another folder (a rebuild beside the target) names the same part.
    metaObjectC object(document, 0);
    mDocumentCreationOptionSettingsC settings = readCreationOptions(object).getSettings();
    const std::string pool = readCreationOptionText(settings, "poolpath").toUtf8();
    std::string text = writtenText(document);
    for (size_t at = pool.empty() ? std::string::npos : text.find(pool); at != std::string::npos;
         at = text.find(pool, at)) {
        text.erase(at, pool.size());
    }
    return mzComStringC::fromUtf8(textDigest(text).c_str());
}

void traceDocumentPartFile(metaTreePtrT document, const mzComStringC& partFile,
                           const mzComStringC& digest, bool built) {
    if (digest.isEmpty()) {
        return;
    }
    const ugReader3dC::failedNodeS place = ugReader3dC::describe(document);
    mzLogWrite(mzLogChannelCodetrack, kLogLevelTrace, __FILE__, __PRETTY_FUNCTION__, __LINE__,
               "Document part file '" + partFile + "': " + place.keyword + " line " +
                   mzComStringC::number(place.line) + ", text " + digest +
                   (built ? ", built" : ", found"));
}

} // namespace build3dSteps
