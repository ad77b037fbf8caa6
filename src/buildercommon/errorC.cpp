// The builders' error and its location text.
#include "buildercommon/errorC.h"

#include "buildercommon/nxText.h"

// Builds the two texts side by side: the log's with the translated location line, the user's with
// the message alone; a null file name leaves an empty name there.
errorC::errorC(const mzComStringC& message, const char* sourceFile, uint32_t line)
    : m_message(zTR("Fehler in ") + mzComStringC(sourceFile != nullptr ? sourceFile : "") + " ," +
                zTR("Zeile ") + mzComStringC::number(line) + ":\n" + message + "\n"),
      m_userText(message + "\n") {}

errorC makeErrorLocationText(const mzComStringC& message, const char* sourceFile, uint32_t line) {
    return errorC(message, sourceFile, line);
}
