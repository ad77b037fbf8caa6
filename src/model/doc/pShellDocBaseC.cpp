// pShellDocBaseC: the default number and its resolution, the document's containers and the file
// lookup (see pShellDocBaseC.h).

#include "model/doc/pShellDocBaseC.h"

#include "runtime/com/mzLogChannel.h"

namespace {

// The text with every "\" turned into "/".
mzComStringC forwardSlashes(const mzComStringC& text) {
    mzComStringC out = text;
    return out.replace(mzComStringC("\\"), mzComStringC("/"));
}

// The first entry of the list that names the query (already with "/"), in its own case.
bool findIn(const metaObjListStrContainerC& list, const mzComStringC& query, mzComStringC* out) {
    const pageMemC<mzComStringC> entries = list.allStrings();
    for (uint64_t i = 0; i < entries.count(); ++i) {
        const mzComStringC normalised = forwardSlashes(entries.at(i));
        // A second argument of 0 makes the comparison ignore case: query "parts/bolt.prt" finds
        // entry "Parts\Bolt.PRT" and gives "Parts/Bolt.PRT".
        if (normalised.compare(query, 0) == 0) {
            *out = normalised;
            return true;
        }
    }
    return false;
}

} // namespace

mzComStringC pShellDocBaseC::getDefaultNb() {
    return readText("DEFAULTNB");
}

mzComStringC pShellDocBaseC::resolveDefaultNb() {
    mzComStringC text = getDefaultNb();
    const pShellCurVarSetC variables = getCurVarSet();
    const mzComStringC dollar("$");
    const mzComStringC dot(".");
    // The loop ends only through its two breaks. With D = 8 and L = 20, "M$D.x$L." becomes
    // "M8x$L." and then "M8x20".
    for (int32_t done = 0;; ++done) {
        const int32_t p = text.indexOf(dollar);
        // The name runs to the next dot whatever lies between, so "$A$B." asks for a variable
        // called "A$B".
        const int32_t q = p < 0 ? -1 : text.indexOf(dot, p + 1);
        if (q < 0) {
            break;
        }
        // Tested only once another reference is found, so a text that needs exactly
        // kMaxSubstitutions replacements still resolves without a log line.
        if (done >= kMaxSubstitutions || text.length() > kMaxResolvedLength) {
            MZ_LOG_ERROR(mzComStringC("warning: resolveDefaultNb: the default number of '") +
                         getCadIdent() + "' still refers to variables after " +
                         mzComStringC::number(done) +
                         " replacements (a value refers to itself?); expansion stopped");
            break;
        }
        const mzComStringC name = text.mid(p + 1, q - p - 1);
        // The replaced length counts the "$" and the dot. An unknown name gives an empty view
        // whose value is "", so "M$X.8" becomes "M8".
        text.replace(uint32_t(p), uint32_t(q - p + 1), variables.getVar(name).getValue());
    }
    return text;
}

pShellCurVarSetC pShellDocBaseC::getCurVarSet() {
    return pShellCurVarSetC(childByKey(pShellCurVarSetC::keyword()), 0);
}

pShellMemberSetC pShellDocBaseC::getMembers() {
    return pShellMemberSetC(childByKey(pShellMemberSetC::keyword()), 0);
}

pShellDocUsedFilesC pShellDocBaseC::getUsedFiles() {
    return pShellDocUsedFilesC(childByKey(pShellDocUsedFilesC::keyword()), 0);
}

pShellDocWantFilesC pShellDocBaseC::getWantFiles() {
    return pShellDocWantFilesC(childByKey(pShellDocWantFilesC::keyword()), 0);
}

mzComStringC pShellDocBaseC::findFile(const mzComStringC& fileName) {
    // Leaving here keeps an empty name from matching an empty entry and from appending the file
    // lists to the document.
    if (fileName.isEmpty()) {
        return mzComStringC();
    }
    const mzComStringC query = forwardSlashes(fileName);
    mzComStringC found;
    // The wanted files are fetched, and their list appended when missing, only if the used files
    // hold no match.
    if (findIn(getUsedFiles(), query, &found) || findIn(getWantFiles(), query, &found)) {
        return found;
    }
    return mzComStringC();
}
