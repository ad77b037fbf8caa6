// A file written whole or not at all: the content goes to a new file with an unpredictable name
// in the target's folder, which replaces the target by a rename once it is complete. Every file
// NX writes (part files, exports, pictures) is written this way.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace nxstandin {

/* The temporary file of one write. It is created with O_CREAT | O_EXCL | O_NOFOLLOW under a
   random name beside the target (os/osFile.h's osCreateNewFile, which tells the process's
   creation watcher its name first), so it is never an existing file and never a link that
   points elsewhere. commit() renames it over the target: a link at the target is replaced itself,
   its destination is never written. A temporary file not committed is removed when the object ends.
   A temporary file that cannot be made throws the given error code naming the target. */
class replacedFileC {
public:
    replacedFileC(std::string target, int errorCode);
    ~replacedFileC();
    replacedFileC(const replacedFileC&) = delete;
    replacedFileC& operator=(const replacedFileC&) = delete;

    const std::string& temporaryPath() const { return m_temporary; }
    /* The temporary file opened for writing ("wb"), owned by this object until commit(). */
    std::FILE* stream();
    /* Flushes and closes the stream and renames the temporary file over the target; a failed
       write or rename throws the error code (the target stays as it was). */
    void commit();

private:
    std::string m_target;
    std::string m_temporary;
    int m_errorCode;
    int m_descriptor = -1;
    std::FILE* m_stream = nullptr;
    bool m_committed = false;
};

/* Writes bytes as the whole content of target through a replacedFileC. */
void replaceFileContent(const std::string& target, const std::string& bytes, int errorCode);

/* Writes target through a writer that gets the temporary file's path and writes it by name
   (a translator that opens the file itself); false from the writer, or an exception, leaves the
   target as it was (false throws the error code). */
void replaceFileByName(const std::string& target, int errorCode,
                       const std::function<bool(const std::string& temporaryPath)>& writer);

} // namespace nxstandin
